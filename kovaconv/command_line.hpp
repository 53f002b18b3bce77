// kovaconv's command line: the direction, the layout and what to do with bad input.
#pragma once

#include <span>
#include <string_view>

#include "streams.hpp"

namespace kovaconv {

struct Settings {
    bool dosv = false;     // DOS/V layout of the gaiji; PC-98 otherwise
    bool reverse = false;  // UTF-8 to KOVA text
    bool replace = false;  // bad input becomes U+FFFD or "?" instead of stopping the run
};

// Walks the arguments after the program name. Help, --version and every refusal end the run
// through a ProgramExit.
Settings parsecommandline(std::span<const std::string_view> args, kova::OutBuffer& out,
                          kova::OutBuffer& err);

}  // namespace kovaconv
