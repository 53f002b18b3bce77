// Where a program's run and its reference's run differ: the first of the exit status, standard
// output and standard error that differs, shown around its first differing byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "run.hpp"

namespace reference {

// Nothing when the two runs are the same byte for byte.
std::optional<std::string> difference(const Run& program, const Run& reference);

// Printable ASCII as it is, every other byte (and the backslash) as \xNN.
std::string shown(std::string_view bytes);

}  // namespace reference
