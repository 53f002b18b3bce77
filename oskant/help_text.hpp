// oskant's help text, as "?" and "--help" print it, and the line that only --help adds.
#pragma once

#include <array>
#include <string_view>

namespace oskant {

extern const std::array<std::string_view, 19> HelpLines;
extern const std::string_view HelpTail;

}  // namespace oskant
