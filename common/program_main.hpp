// What every filter's main does: the process's arguments and standard streams, handed to the
// program's run routine.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <span>
#include <string_view>
#include <vector>

#include "common/filter_run.hpp"
#include "common/streams.hpp"

namespace kova {

using RunRoutine = int (*)(std::span<const std::string_view>, ByteSource&, ByteSink&, ByteSink&);

// Into a pipe, output is written in blocks far larger than the pipe's default 64 KiB: a larger
// pipe, where the kernel allows one, wakes the reader less often. Nothing changes where it
// does not.
inline void widenpipe(int fd) {
#if defined(F_SETPIPE_SZ)
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) {
        static_cast<void>(fcntl(fd, F_SETPIPE_SZ, 1 << 20));
    }
#else
    static_cast<void>(fd);
#endif
}

inline int programmain(int argc, char** argv, RunRoutine run) {
    widenpipe(1);
    FdSource in(0);
    FdSink out(1, "standard output", true);
    FdSink err(2, "standard error", false);
    return runallocating(err, [&] {
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        return run(args, in, out, err);
    });
}

}  // namespace kova
