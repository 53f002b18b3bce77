/*
 * Cuts a byte source into lines that are views into one block buffer. getln looks for a newline
 * between begin_ and end_ and calls fill only when fewer than limit bytes are there without one.
 * fill moves the unread rest to the front, so views returned earlier no longer hold.
 */
#include "line_input.hpp"

#include <cstring>

#include "fatal.hpp"

namespace kova {

bool LineReader::fill() {
    if (eof_) return false;
    if (begin_ > 0) {
        std::memmove(buf_, buf_ + begin_, end_ - begin_);
        end_ -= begin_;
        if (nul_ != none) nul_ -= begin_;
        begin_ = 0;
    }
    const std::size_t got = source_.read(buf_ + end_, capacity - end_);
    if (got == 0) {
        eof_ = true;
        return false;
    }
    if (nul_ == none) {
        // Each block is searched once; the lines before the first NUL byte are good.
        if (const void* nul = std::memchr(buf_ + end_, '\0', got)) {
            nul_ = static_cast<std::size_t>(static_cast<const char*>(nul) - buf_);
        }
    }
    end_ += got;
    return true;
}

std::string_view LineReader::getln(long long line) {
    constexpr std::size_t limit = linesize - 1;  // the most bytes one read may take
    std::size_t searched = 0;
    for (;;) {
        const std::size_t avail = end_ - begin_;
        const std::size_t window = avail < limit ? avail : limit;
        const char* start = buf_ + begin_;
        const void* nl = std::memchr(start + searched, '\n', window - searched);
        std::size_t len = 0;
        if (nl != nullptr) {
            len = static_cast<std::size_t>(static_cast<const char*>(nl) - start) + 1;
        } else if (window == limit) {
            len = limit;
        } else {
            // Counted from the line's start, so it stays right after fill moves the line.
            searched = window;
            if (fill()) continue;
            len = end_ - begin_;  // last line without newline, or nothing
        }
        // fill may have moved the bytes even when it returned false, so start is stale here.
        const char* at = buf_ + begin_;
        if (nul_ < begin_ + len) fatal(1, "line #%lld holds a NUL byte\n", line);
        // A line of 7998 bytes, newline included, passes; 7999 is refused.
        if (len >= limit) fatal(1, "line #%lld too long\n", line);
        begin_ += len;
        return {at, len};
    }
}

}  // namespace kova
