// Line input with the filters' exact length limit. Lines are read from a ByteSource through a
// block buffer; a line is a view into that buffer, valid until the next read.
#pragma once

#include <cstddef>
#include <string_view>

#include "streams.hpp"
#include "text.hpp"

namespace kova {

// A line as the drivers see it: its text without the line end, and whether the line end
// carried a carriage return (then every output line made from it ends in CR LF).
struct Line {
    std::string_view text;
    bool crlf = false;
    [[nodiscard]] std::string_view ending() const { return crlf ? "\r\n" : "\n"; }
};

class LineReader {
  public:
    // The drivers' line buffer: a read of linesize - 1 bytes or more is refused.
    static constexpr std::size_t linesize = 8000;

    explicit LineReader(ByteSource& source) : source_(source) {}
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Every line that getln returns is followed in memory by at least this many bytes that may
    // be read, though they are no part of it: copies of short pieces of a line may move fixed
    // blocks (OutCursor::putreadable).
    static constexpr std::size_t readable = 16;

    // Reads the next line, newline included; empty at the end of input. A read of
    // linesize - 1 bytes or more gives "line #%d too long\n" and a NUL byte in the read gives
    // "line #%d holds a NUL byte\n", both fatal with the number passed.
    std::string_view getln(long long line);

  private:
    static constexpr std::size_t capacity = std::size_t{64} * 1024;
    static_assert(capacity >= 2 * linesize);
    bool fill();

    ByteSource& source_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    std::size_t nul_ = none;  // where the first NUL byte at or after begin_ stands, if any
    char buf_[capacity + readable];
};

// Takes the newline, and a carriage return right before it or ending a last line, off a line
// that getln returned.
constexpr Line chopnl(std::string_view raw) {
    Line line{raw, false};
    if (!line.text.empty() && line.text.back() == '\n') line.text.remove_suffix(1);
    if (!line.text.empty() && line.text.back() == '\r') {
        line.text.remove_suffix(1);
        line.crlf = true;
    }
    return line;
}

}  // namespace kova
