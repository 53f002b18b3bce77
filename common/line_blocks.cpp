#include "line_blocks.hpp"

#include <cstdint>
#include <cstring>

#include "bytes16.hpp"
#include "fatal.hpp"

namespace kova {

LineBlockReader::LineBlockReader(ByteSource& source)
    : source_(source), buf_(std::make_unique<char[]>(capacity + PaddedText::padding + 8)) {}

PaddedText LineBlockReader::next() {
    for (;;) {
        if (checked_ > begin_) {
            const PaddedText lines{buf_.get() + begin_, buf_.get() + checked_};
            begin_ = checked_;
            return lines;
        }
        if (fault_ != nullptr) fatal(1, fault_, lines_ + 1);
        if (eof_ && checked_ == end_) return {};
        fill();
        check();
    }
}

// Whether the line of length bytes (its newline counted) at checked_ may be handed on; if not,
// the fault is kept for the moment it would come next.
bool LineBlockReader::checkline(std::size_t length) {
    const std::size_t counted = length < limit ? length : limit;
    if (nul_ < checked_ + counted) {
        fault_ = "line #%lld holds a NUL byte\n";
    } else if (length >= limit) {
        fault_ = "line #%lld too long\n";
    } else {
        return true;
    }
    return false;
}

// Checks the lines after checked_ that the bytes read hold whole, up to the first bad one. The
// newlines are found sixteen bytes at a time, which the padding allows past the bytes read; a word
// whose lines may be bad, and the last line of the input, go to checkslowly.
void LineBlockReader::check() {
    const char* const buf = buf_.get();
    const std::size_t end = end_;
    const std::size_t nul = nul_;
    std::size_t linestart = checked_;
    long long lines = 0;
    const Bytes16 newline = Bytes16{} + '\n';
    for (std::size_t pos = checked_; pos < end; pos += 16) {
        unsigned found = bitsof(load16(buf + pos) == newline);
        if (end - pos < 16) found &= (1U << (end - pos)) - 1;
        if (found == 0) {
            if (pos + 16 - linestart >= limit) break;  // a line too long, perhaps
            continue;
        }
        const std::size_t first = pos + static_cast<std::size_t>(__builtin_ctz(found));
        const std::size_t last = pos + 31 - static_cast<std::size_t>(__builtin_clz(found));
        // The line that the first newline ends may be too long; a NUL byte may stand in any.
        if (first + 1 - linestart >= limit || nul <= last) break;
        lines += count16(found);
        linestart = last + 1;
    }
    lines_ += lines;
    checked_ = linestart;
    checkslowly();
}

// Checks the lines after checked_ one by one, up to the first bad one or the end of the bytes
// read; at the end of input the last line, without a newline, gets one.
void LineBlockReader::checkslowly() {
    char* const buf = buf_.get();
    while (checked_ < end_) {
        const std::size_t avail = end_ - checked_;
        const std::size_t window = avail < limit ? avail : limit;
        const void* nl = std::memchr(buf + checked_, '\n', window);
        if (nl == nullptr) {
            if (window == limit) checkline(limit);  // too long whatever follows
            break;                                  // or it goes on in bytes not read yet
        }
        const auto length =
            static_cast<std::size_t>(static_cast<const char*>(nl) - (buf + checked_)) + 1;
        if (!checkline(length)) return;
        checked_ += length;
        ++lines_;
    }
    if (eof_ && checked_ < end_ && fault_ == nullptr) {
        // The last line, without a newline: as many bytes as a line with its newline.
        if (!checkline(end_ - checked_)) return;
        buf[end_++] = '\n';
        checked_ = end_;
        ++lines_;
    }
}

void LineBlockReader::fill() {
    char* const buf = buf_.get();
    if (begin_ > 0) {
        std::memmove(buf, buf + begin_, end_ - begin_);
        checked_ -= begin_;
        nul_ -= begin_;
        end_ -= begin_;
        begin_ = 0;
    }
    const std::size_t from = end_;
    const std::size_t got = end_ < capacity ? source_.read(buf + end_, capacity - end_) : 0;
    if (got == 0) {
        eof_ = true;
        return;
    }
    end_ += got;
    if (nul_ == from) {  // no NUL byte before: look in what came
        const void* nul = std::memchr(buf + from, '\0', got);
        nul_ =
            nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - buf) : end_;
    }
}

}  // namespace kova
