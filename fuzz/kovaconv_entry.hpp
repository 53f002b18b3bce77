// What fuzz_kovaconv does with its bytes, as a plain routine, so that a saved input replays
// through exactly the path on which fuzzing found it.
#pragma once

#include <optional>
#include <string>

#include "fuzz/entries.hpp"

namespace fuzzentry {

// A kovaconv run drawn from the bytes: the first gives the direction, -replace and the layout
// (given, or found by the guess), the second the size of the pieces the input comes in; the
// rest is the input. The run must end cleanly, give the same whatever the pieces, give what
// the plain reference gives, write valid UTF-8 towards Unicode, and write nothing that the
// other direction refuses. The fault found, or nothing.
std::optional<std::string> checkkovaconv(Bytes data);

}  // namespace fuzzentry
