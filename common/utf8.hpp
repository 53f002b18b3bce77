// UTF-8: a strict decoder, which reports each ill-formed sequence with the length of its longest
// well-formed beginning so that one stand-in replaces exactly that much, and an encoder.
#pragma once

#include <cstddef>

namespace kova {

enum class Utf8Fault { none, notlead, overlong, surrogate, beyond, cutshort };

struct Utf8Char {
    char32_t c;        // the character when fault is none
    std::size_t size;  // bytes taken: the character, or the ill-formed part to skip
    Utf8Fault fault;
};

// Decodes the character that begins at p[0], of the n bytes available (n >= 1).
constexpr Utf8Char decodeutf8(const unsigned char* p, std::size_t n) {
    const unsigned b0 = p[0];
    if (b0 < 0x80) return {b0, 1, Utf8Fault::none};
    if (b0 < 0xC0 || b0 > 0xF7) return {0, 1, Utf8Fault::notlead};
    if (b0 < 0xC2) return {0, 1, Utf8Fault::overlong};
    if (b0 > 0xF4) return {0, 1, Utf8Fault::beyond};
    const std::size_t size = b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
    // The second byte's range rules out overlong forms, surrogates and codes past U+10FFFF.
    unsigned lo = 0x80;
    unsigned hi = 0xBF;
    Utf8Fault outside = Utf8Fault::cutshort;
    if (b0 == 0xE0) lo = 0xA0, outside = Utf8Fault::overlong;
    if (b0 == 0xED) hi = 0x9F, outside = Utf8Fault::surrogate;
    if (b0 == 0xF0) lo = 0x90, outside = Utf8Fault::overlong;
    if (b0 == 0xF4) hi = 0x8F, outside = Utf8Fault::beyond;
    if (n < 2) return {0, 1, Utf8Fault::cutshort};
    const unsigned b1 = p[1];
    if (b1 < 0x80 || b1 > 0xBF) return {0, 1, Utf8Fault::cutshort};
    if (b1 < lo || b1 > hi) return {0, 1, outside};
    char32_t c = b0 & (size == 2 ? 0x1Fu : size == 3 ? 0x0Fu : 0x07u);
    c = (c << 6) | (b1 & 0x3Fu);
    for (std::size_t k = 2; k < size; ++k) {
        if (k >= n || p[k] < 0x80 || p[k] > 0xBF) return {0, k, Utf8Fault::cutshort};
        c = (c << 6) | (p[k] & 0x3Fu);
    }
    return {c, size, Utf8Fault::none};
}

// Writes c as UTF-8 at out (room for four bytes) and returns the number of bytes.
constexpr std::size_t pututf8(char32_t c, char* out) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

}  // namespace kova
