// oskant's help text, as "?" and "--help" print it.
#pragma once

#include <array>
#include <string_view>

namespace oskant {

extern const std::array<std::string_view, 19> HelpLines;

}  // namespace oskant
