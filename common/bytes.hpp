// Shift-JIS byte classes, the double-byte punctuation that breaks voicing, and the ASCII letter
// classes on which capitalisation and keyword folding rest.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kova {

// 0x80-0x9F and 0xE0-0xFC: the first byte of a double-byte character.
constexpr bool islead(unsigned b) {
    return (b >= 0x80 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// 0xA0-0xDF: a half-width katakana byte.
constexpr bool iskana(unsigned b) {
    return b >= 0xA0 && b <= 0xDF;
}

// 0x40-0x7E and 0x80-0xFC: the second byte of a double-byte character.
constexpr bool istrail(unsigned b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

constexpr bool iscapital(unsigned char c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool issmall(unsigned char c) {
    return c >= 'a' && c <= 'z';
}
// A capital folded to small is a small letter; no other byte folds into them. One comparison.
constexpr bool isletter(unsigned char c) {
    return static_cast<unsigned char>((c | 0x20U) - 'a') < 26;
}
static_assert([] {
    for (unsigned c = 0; c < 256; ++c) {
        const auto b = static_cast<unsigned char>(c);
        if (isletter(b) != (iscapital(b) || issmall(b))) return false;
    }
    return true;
}());
constexpr bool isblank(unsigned char c) {
    return c == ' ' || c == '\t';
}
constexpr char tolowerascii(char c) {
    return iscapital(static_cast<unsigned char>(c)) ? static_cast<char>(c + 32) : c;
}
constexpr char toupperascii(char c) {
    return issmall(static_cast<unsigned char>(c)) ? static_cast<char>(c - 32) : c;
}

// The two bytes of a code, high byte first; empty when the high byte is 0.
struct CodeString {
    std::array<char, 3> bytes{};
    [[nodiscard]] std::string_view view() const {
        return bytes[0] == '\0' ? std::string_view{} : std::string_view{bytes.data(), 2};
    }
    [[nodiscard]] const char* c_str() const { return bytes.data(); }
};

constexpr CodeString codestr(std::uint16_t code) {
    CodeString s;
    s.bytes[0] = static_cast<char>(code >> 8);
    s.bytes[1] = s.bytes[0] == '\0' ? '\0' : static_cast<char>(code & 0xFF);
    return s;
}

constexpr std::string_view fwperiod() {
    return "\x81\x44";
}
constexpr std::string_view fwcomma() {
    return "\x81\x43";
}
constexpr std::string_view fwspace() {
    return "\x81\x40";
}

// True when every byte is a space or a tab (also for the empty string).
constexpr bool isblankline(std::string_view s) {
    for (char c : s) {
        if (!isblank(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// True when no byte could belong to roman text: no ASCII letter, no delimiter, no at sign.
// Byte by byte: the trail byte of a double-byte character is tested like any other.
constexpr bool noroman(std::string_view s, char delim) {
    for (char c : s) {
        if (c == delim || isletter(static_cast<unsigned char>(c)) || c == '@') return false;
    }
    return true;
}

}  // namespace kova
