// The frame around a filter run: whatever ends it (the end of input, help, a fatal message),
// what was written stays written, the message goes to standard error, and a status comes back.
#pragma once

#include <functional>
#include <new>

#include "common/streams.hpp"

namespace kova {

// Runs body; returns 0, or the status of the ProgramExit that ended it after writing its
// message to err. Output is flushed in every case; a failed flush is a write error, status 1.
// A failed allocation ends the run in the same way, with "out of memory\n".
int runprotected(OutBuffer& out, OutBuffer& err, const std::function<void()>& body);

// Writes "out of memory\n" straight to err and gives status 1.
int outofmemory(ByteSink& err);

// Runs a program whose setup may fail to allocate before runprotected takes over: then
// outofmemory ends it. The program is called as it is given, without an allocation.
template <typename Program>
int runallocating(ByteSink& err, Program&& program) {
    try {
        return program();
    } catch (const std::bad_alloc&) {
        return outofmemory(err);
    }
}

}  // namespace kova
