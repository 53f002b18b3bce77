// oskant written plainly from its rules, piece by piece, for the tests and a fuzz target to hold
// the program against: the same arguments and input must give the same status, standard output
// and standard error byte for byte. It shares no routine with the program; of the shared
// library it reads only data (the slot table, the KS syllables, the spelling lists and the jamo
// tables). It is meant to be read, not to be fast.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/reference/run.hpp"

namespace reference {

// The whole program: arguments as on its command line (no NUL byte in them), the input as the
// bytes of standard input.
Run referenceoskant(const std::vector<std::string>& args, std::string_view input);

}  // namespace reference
