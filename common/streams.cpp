/*
 * Moves bytes between the filters and descriptors or memory. The descriptor classes retry
 * interrupted calls, and FdSink also goes on after partial writes. OutBuffer gathers pieces and
 * hands them to its sink in order, through flush or, for large pieces, straight from spill; bytes
 * still in the buffer reach the sink only when flush runs.
 */
#include "common/streams.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/fatal.hpp"

namespace kova {

std::optional<FileIdentity> regularfile(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino)};
}

std::size_t FdSource::read(char* buf, std::size_t n) {
    for (;;) {
        const ssize_t got = ::read(fd_, buf, n);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) fatal(1, "read error on standard input: %s\n", std::strerror(errno));
    }
}

void FdSink::write(const char* buf, std::size_t n) {
    while (n > 0) {
        const ssize_t done = ::write(fd_, buf, n);
        if (done < 0) {
            if (errno == EINTR) continue;
            if (!report_) {
                failed_ = true;
                return;
            }
            fatal(1, "write error on %s: %s\n", name_, std::strerror(errno));
        }
        // A write may take fewer bytes than asked: if 100 of 300 went out, the next round offers
        // the remaining 200.
        buf += done;
        n -= static_cast<std::size_t>(done);
    }
}

std::size_t MemorySource::read(char* buf, std::size_t n) {
    const std::size_t got = data_.copy(buf, n);
    data_.remove_prefix(got);
    return got;
}

void OutBuffer::flush() {
    if (used_ == 0) return;
    const std::size_t n = used_;
    used_ = 0;  // a failing sink throws; what it could not take is gone either way
    if (!discarding_) sink_.write(buf_.get(), n);
}

void OutBuffer::copylarge(char* to, const char* from, std::size_t n) {
    std::memcpy(to, from, n);
}

void OutBuffer::spill(std::string_view s) {
    // Flushing first keeps the pieces in order. With 65000 of 65536 bytes used, a 600-byte piece
    // does not fit, so the 65000 go out and it lands at the start of the buffer.
    flush();
    if (s.size() >= capacity) {
        if (!discarding_) sink_.write(s.data(), s.size());
        return;
    }
    s.copy(buf_.get(), s.size());
    used_ = s.size();
}

void OutBuffer::format(const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    std::va_list again;
    // The measuring call uses up args, so the second pass needs a copy of its own.
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    if (size > 0) {
        std::vector<char> text(static_cast<std::size_t>(size) + 1);
        std::vsnprintf(text.data(), text.size(), fmt, again);
        put(std::string_view{text.data(), static_cast<std::size_t>(size)});
    }
    va_end(again);
}

}  // namespace kova
