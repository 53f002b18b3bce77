// Hangul characters as the code space sees them: syllables of the Unicode block and the 51
// compatibility letters, the rule that spells any syllable in roman, and a small UTF-8 decoder
// for the tables that are written as Hangul text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kova {

inline constexpr char32_t firstsyllable = 0xAC00;
inline constexpr char32_t lastsyllable = 0xD7A3;
inline constexpr char32_t firstletter = 0x3131;  // compatibility letter kiyeok
inline constexpr char32_t lastletter = 0x3163;   // compatibility letter i

constexpr bool issyllable(char32_t c) {
    return c >= firstsyllable && c <= lastsyllable;
}
constexpr bool isletterjamo(char32_t c) {
    return c >= firstletter && c <= lastletter;
}

// Spellings of the parts of a syllable, in the order of the Unicode block.
inline constexpr std::array<std::string_view, 19> InitialSpellings{
    "k",  "kk", "n", "t",  "tt", "r",  "m",  "p",  "pp", "s",
    "ss", "",   "j", "jj", "ch", "kh", "th", "ph", "h"};
inline constexpr std::array<std::string_view, 21> VowelSpellings{
    "a",  "ae", "ya", "yae", "eo", "e",  "yeo", "ye", "o",   "wa", "wae",
    "oe", "yo", "u",  "wo",  "we", "wi", "yu",  "eu", "eui", "i"};
inline constexpr std::array<std::string_view, 28> FinalSpellings{
    "",    "k",  "kk", "ks", "n",  "nj", "nh", "t",  "l", "lk", "lm", "lp", "ls", "lth",
    "lph", "lh", "m",  "p",  "ps", "s",  "ss", "ng", "j", "ch", "kh", "th", "ph", "h"};

// A roman form: at most 8 bytes (initial 2, vowel 3, final 3), NUL-terminated.
struct RomanForm {
    std::array<char, 9> bytes{};
    std::size_t size = 0;
    constexpr void append(std::string_view s) {
        for (char c : s)
            bytes[size++] = c;
    }
    [[nodiscard]] constexpr std::string_view view() const { return {bytes.data(), size}; }
    [[nodiscard]] constexpr const char* c_str() const { return bytes.data(); }
};

// Initial, vowel and final spelled one after the other.
constexpr RomanForm syllableroman(char32_t syllable) {
    const auto n = static_cast<std::size_t>(syllable - firstsyllable);
    RomanForm r;
    r.append(InitialSpellings[n / (std::size_t{21} * 28)]);
    r.append(VowelSpellings[n / 28 % 21]);
    r.append(FinalSpellings[n % 28]);
    return r;
}

// Decodes one UTF-8 character at pos and moves pos past it; the tables hold only characters of
// one to three bytes.
constexpr char32_t decodeutf8(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        pos += 1;
        return b0;
    }
    if (b0 < 0xE0) {
        const char32_t c = ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(s[pos + 1]) & 0x3Fu);
        pos += 2;
        return c;
    }
    const char32_t c = ((b0 & 0x0Fu) << 12) |
                       ((static_cast<unsigned char>(s[pos + 1]) & 0x3Fu) << 6) |
                       (static_cast<unsigned char>(s[pos + 2]) & 0x3Fu);
    pos += 3;
    return c;
}

}  // namespace kova
