// veldra written plainly from its rules, piece by piece, to hold the program against: the same
// command line, option lines, line scan, frames and romanisation, with std::string everywhere
// and nothing precomputed. It shares no code with the program; of the shared library it reads
// only data (the slot table, the jamo tables), and it asks veldra::ambiguity, a rule about
// settings, whether to write the notice of ambiguous settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/reference/run.hpp"

namespace reference {

// One run: the arguments after the program name and all of standard input.
Run referenceveldra(const std::vector<std::string>& args, std::string_view input);

}  // namespace reference
