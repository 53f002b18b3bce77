// What every filter's main does: the process's arguments and standard streams, handed to the
// program's run routine.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "filter_run.hpp"
#include "streams.hpp"

namespace kova {

using RunRoutine = int (*)(std::span<const std::string_view>, ByteSource&, ByteSink&, ByteSink&);

inline int programmain(int argc, char** argv, RunRoutine run) {
    FdSource in(0);
    FdSink out(1, "standard output", true);
    FdSink err(2, "standard error", false);
    return runallocating(err, [&] {
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        return run(args, in, out, err);
    });
}

}  // namespace kova
