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

// Into a pipe, output is written in blocks of about a stretch, twice the pipe's default 64 KiB:
// a pipe of 256 KiB, where the kernel allows one, takes a block whole and wakes the reader less
// often (veldra | oskant on one CPU: 1 to 5% less time than with 64 KiB, the same as with 1 MiB).
// No more than that: the pipes of a user's processes share a quota, past which new pipes get a
// single page. Nothing changes where the kernel refuses.
inline void widenpipe(int fd) {
#if defined(F_SETPIPE_SZ)
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) {
        static_cast<void>(fcntl(fd, F_SETPIPE_SZ, 256 * 1024));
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
