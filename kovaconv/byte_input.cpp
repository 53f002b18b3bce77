#include "kovaconv/byte_input.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace kovaconv {
namespace {

struct Newlines {
    std::uint64_t count = 0;
    std::size_t last = std::string_view::npos;  // where the last one stands
};

// Counted in stretches of at most 255 bytes with a byte-sized counter, which the compiler
// turns into vector compares and adds; the last stretch that held one is searched again for it.
Newlines newlines(std::string_view s) {
    Newlines n;
    std::size_t lastfound = std::string_view::npos;  // start of the last stretch with one
    for (std::size_t at = 0; at < s.size(); at += 255) {
        const std::size_t size = std::min<std::size_t>(255, s.size() - at);
        std::uint8_t count = 0;
        for (std::size_t i = 0; i < size; ++i)
            count = static_cast<std::uint8_t>(count + (s[at + i] == '\n' ? 1 : 0));
        n.count += count;
        if (count != 0) lastfound = at;
    }
    if (lastfound != std::string_view::npos)
        n.last = lastfound + s.substr(lastfound, 255).rfind('\n');
    return n;
}

}  // namespace

void ByteInput::fill() {
    if (ended_) return;
    if (begin_ > 0) {
        const Newlines gone = newlines({buf_, begin_});
        if (gone.count > 0) {
            newlines_ += gone.count;
            linestart_ = dropped_ + gone.last + 1;
        }
        dropped_ += begin_;
        std::memmove(buf_, buf_ + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == capacity) return;
    const std::size_t got = source_.read(buf_ + end_, capacity - end_);
    end_ += got;
    ended_ = got == 0;
}

Position ByteInput::where(std::size_t at) const {
    const std::size_t offset = begin_ + at;
    const Newlines before = newlines({buf_, offset});
    const std::uint64_t linestart = before.count == 0 ? linestart_ : dropped_ + before.last + 1;
    return {newlines_ + before.count + 1, dropped_ + offset - linestart + 1};
}

}  // namespace kovaconv
