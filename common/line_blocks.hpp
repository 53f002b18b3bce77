// The filters' line input: the input in stretches of whole lines, each checked against the
// filters' exact length limit and for NUL bytes before it is handed on, so that a scan can run
// through many lines at once with a newline as its only stop.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "common/bytes16.hpp"
#include "common/padded_text.hpp"
#include "common/streams.hpp"

namespace kova {

// One line of a stretch: its text without the line end, and whether the line end carried a
// carriage return (a carriage return right before the newline belongs to the line end).
struct Line {
    std::string_view text;
    bool crlf = false;
    [[nodiscard]] std::string_view ending() const { return crlf ? "\r\n" : "\n"; }
};

// The line that begins at p, in a stretch where every line ends in a newline, with the padding of
// PaddedText after it: sixteen bytes at a time, most lines in one.
inline Line lineat(const char* p) {
    const char* nl = p;
    for (;; nl += 16) {
        const unsigned newlines = bitsof(static_cast<Bytes16>(load16(nl) == '\n'));
        if (newlines != 0) {
            nl += std::countr_zero(newlines);
            break;
        }
    }
    const bool crlf = nl > p && nl[-1] == '\r';
    return {{p, static_cast<std::size_t>(nl - p - (crlf ? 1 : 0))}, crlf};
}

// Whether the line at p is an option line: blanks, then "//" (as optiontext reads it).
inline bool isoptionline(const char* p) {
    while (*p == ' ' || *p == '\t')
        ++p;
    return p[0] == '/' && p[1] == '/';
}

// The first option line that begins at or after p, a line start, in a stretch of whole lines
// that ends at end; end when there is none. Only the lines that hold "//" are looked at, so that
// a scan need not look at the start of every line.
inline const char* nextoptionline(const char* p, const char* end) {
    for (const char* at = p; at < end; ++at) {
        at = static_cast<const char*>(std::memchr(at, '/', static_cast<std::size_t>(end - at)));
        if (at == nullptr) break;
        if (at[1] != '/') continue;
        const char* start = at;
        while (start > p && (start[-1] == ' ' || start[-1] == '\t'))
            --start;
        if ((start == p || start[-1] == '\n') && isoptionline(start)) return start;
    }
    return end;
}

class LineBlockReader {
  public:
    // The drivers' line buffer of old: a line of linesize - 1 bytes or more, its line end
    // included, is refused; a last line without a newline from linesize - 1 bytes on.
    static constexpr std::size_t linesize = 8000;
    // The input is handed out in stretches of whole lines of at most this many bytes, and the
    // filters' output goes on in blocks of about as many.
    static constexpr std::size_t stretch = std::size_t{128} * 1024;

    explicit LineBlockReader(ByteSource& source);
    LineBlockReader(const LineBlockReader&) = delete;
    LineBlockReader& operator=(const LineBlockReader&) = delete;

    // The next lines of the input, whole, empty at the end of input. Every line ends in "\n":
    // a last line without one has it added, which changes nothing, since every line that the
    // filters write ends in one. A line that is too long gives "line #N too long\n" and one that
    // holds a NUL byte "line #N holds a NUL byte\n" (when the NUL stands within the bytes that
    // the limit counts), both fatal once every line before it has been handed out. The text
    // stays valid until the next call.
    PaddedText next();

  private:
    static constexpr std::size_t limit = linesize - 1;  // the bytes one line may not reach
    static constexpr std::size_t capacity = stretch;
    static_assert(capacity >= 2 * linesize);

    void check();
    void checkslowly();
    bool checkline(std::size_t length);
    void fill();

    ByteSource& source_;
    PagedBytes buf_;
    std::size_t begin_ = 0;    // the lines not yet handed out begin here
    std::size_t checked_ = 0;  // and the checked ones end here
    std::size_t end_ = 0;      // the bytes read end here
    std::size_t nul_ = 0;      // the first NUL byte at or after checked_, or end_ for none
    long long lines_ = 0;      // lines before checked_
    bool eof_ = false;
    const char* fault_ = nullptr;  // the message for the line at checked_, when it is bad
};

// The room that a filter's output buffer needs: a stretch's output, after which the buffer is
// written, and the output of the longest line after that, for which a scan makes room before
// each line. linebound is the most bytes that the scan writes for a line of linesize bytes.
constexpr std::size_t outcapacity(std::size_t linebound) {
    return LineBlockReader::stretch + linebound;
}

}  // namespace kova
