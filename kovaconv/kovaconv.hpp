// kovaconv: KOVA text (Shift-JIS with KOVA-4 gaiji) to UTF-8 with real Hangul, and back.
#pragma once

#include <span>
#include <string_view>

#include "common/streams.hpp"
#include "kovaconv/files.hpp"

namespace kovaconv {

// One run of the program with the arguments after the program name, its files reached through
// files; returns the exit status. Nothing here touches the process, so tests call it on files
// and streams in memory.
int runkovaconv(std::span<const std::string_view> args, Files& files, kova::ByteSink& out,
                kova::ByteSink& err);

// The same with in as standard input and no other file to read or write.
int runkovaconv(std::span<const std::string_view> args, kova::ByteSource& in, kova::ByteSink& out,
                kova::ByteSink& err);

}  // namespace kovaconv
