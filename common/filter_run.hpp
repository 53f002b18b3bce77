// The frame around a filter run: whatever ends it (the end of input, help, a fatal message),
// what was written stays written, the message goes to standard error, and a status comes back.
#pragma once

#include <functional>

#include "streams.hpp"

namespace kova {

// Runs body; returns 0, or the status of the ProgramExit that ended it after writing its
// message to err. Output is flushed in every case; a failed flush is a write error, status 1.
int runprotected(OutBuffer& out, OutBuffer& err, const std::function<void()>& body);

}  // namespace kova
