#include "common/line_blocks.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

#include "common/bytes16.hpp"
#include "common/fatal.hpp"

namespace kova {

LineBlockReader::LineBlockReader(ByteSource& source)
    : source_(source), buf_(capacity + PaddedText::padding + 8, PagedBytes::readeroffset, true) {}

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

namespace {

// The sum of the sixteen bytes of counts.
std::size_t sumofbytes(Bytes16 counts) {
    std::uint64_t half[2];
    std::memcpy(half, &counts, 16);
    constexpr std::uint64_t evens = 0x00FF00FF00FF00FFU;
    std::size_t sum = 0;
    for (std::uint64_t h : half) {
        h = (h & evens) + ((h >> 8) & evens);    // four sums of two bytes
        sum += (h * 0x0001000100010001U) >> 48;  // their sum, in the top sixteen bits
    }
    return sum;
}

}  // namespace

// Checks the lines after checked_ that the bytes read hold whole, up to the first bad one. The
// newlines are found and counted sixteen bytes at a time, without a branch on where they stand,
// in the blocks before the first NUL byte; a long stretch without a newline, where a line may be
// too long, and the lines after the last whole block go to checkslowly.
void LineBlockReader::check() {
    const char* const buf = buf_.get();
    const std::size_t end = nul_ < end_ ? nul_ : end_;
    // Blocks in a row without a newline that a line too long shows before its end.
    constexpr std::size_t longgap = limit / 16 - 2;
    const Bytes16 newline = Bytes16{} + '\n';
    std::size_t pos = checked_;
    std::size_t gap = 0;
    std::size_t lastblock = 0;  // the last newline's block, and its newlines
    unsigned lastfound = 0;
    long long lines = 0;
    while (pos + 16 <= end && gap < longgap) {
        // Each byte of counts counts the newlines at its place, in up to 255 blocks.
        Bytes16 counts{};
        constexpr std::size_t most = std::size_t{255} * 16;
        const std::size_t stop = end - pos < most ? end : pos + most;
        for (; pos + 16 <= stop; pos += 16) {
            const auto newlines = static_cast<Bytes16>(load16(buf + pos) == newline);
            const unsigned found = bitsof(newlines);
            gap = found != 0 ? 0 : gap + 1;
            if (gap >= longgap) break;
            counts -= newlines;  // all ones where a newline stands
            lastblock = found != 0 ? pos : lastblock;
            lastfound = found != 0 ? found : lastfound;
        }
        lines += static_cast<long long>(sumofbytes(counts));
    }
    if (lastfound != 0) {
        lines_ += lines;
        checked_ = lastblock + 32 - static_cast<std::size_t>(std::countl_zero(lastfound));
    }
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
