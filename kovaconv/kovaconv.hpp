// kovaconv: KOVA text (Shift-JIS with KOVA-4 gaiji) to UTF-8 with real Hangul, and back.
#pragma once

#include <span>
#include <string_view>

#include "streams.hpp"

namespace kovaconv {

// One run of the program over in, with the arguments after the program name; returns the exit
// status. Nothing here touches the process, so tests call it on memory streams.
int runkovaconv(std::span<const std::string_view> args, kova::ByteSource& in, kova::ByteSink& out,
                kova::ByteSink& err);

}  // namespace kovaconv
