// ASCII is the same in CP932 and UTF-8: both directions copy runs of it, eight bytes at a time.
#pragma once

#include <cstdint>
#include <cstring>

namespace kovaconv {

// Copies the ASCII bytes from p on, up to stop or the first other byte, to out, and moves both
// past them.
inline void copyascii(const unsigned char*& p, const unsigned char* stop, char*& out) {
    constexpr std::uint64_t highbits = 0x8080808080808080u;
    while (stop - p >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, 8);
        if ((word & highbits) != 0) break;
        std::memcpy(out, &word, 8);
        p += 8;
        out += 8;
    }
    while (p < stop && *p < 0x80)
        *out++ = static_cast<char>(*p++);
}

}  // namespace kovaconv
