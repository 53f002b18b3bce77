// Small scanning routines over byte strings. A line never holds a NUL byte (the line reader
// refuses one), so the end of a view stands where the terminating NUL would.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/bytes.hpp"

namespace kova {

// A position that does not exist.
inline constexpr std::size_t none = std::string_view::npos;

// Bytes before the first space, tab or end.
constexpr std::size_t toklen(std::string_view s) {
    std::size_t n = 0;
    while (n < s.size() && !isblank(static_cast<unsigned char>(s[n])))
        ++n;
    return n;
}

// The first byte that is neither space nor tab, or none when only blanks remain.
constexpr std::size_t skipblank(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!isblank(static_cast<unsigned char>(s[i]))) return i;
    }
    return none;
}

// Start of the run of blanks that ends the string, or none when the last byte is no blank.
constexpr std::size_t trailblank(std::string_view s) {
    std::size_t i = s.size();
    while (i > 0 && isblank(static_cast<unsigned char>(s[i - 1])))
        --i;
    return i == s.size() ? none : i;
}

constexpr std::size_t findbyte(std::string_view s, char c) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == c) return i;
    }
    return none;
}

// First occurrence of t in s; an empty pattern is never found.
constexpr std::size_t findstr(std::string_view s, std::string_view t) {
    return t.empty() ? none : s.find(t);
}

// Length of keyword when text begins with it, else 0. The first byte of the text is matched
// without regard to case; with firstonly clear, every byte is.
constexpr std::size_t kwmatch(std::string_view keyword, std::string_view text, bool firstonly) {
    const std::size_t n = keyword.size();
    if (n == 0 || text.size() < n) return 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = (i == 0 || !firstonly) ? tolowerascii(text[i]) : text[i];
        if (c != keyword[i]) return 0;
    }
    return n;
}

inline void strlower(std::string& s) {
    for (char& c : s)
        c = tolowerascii(c);
}

}  // namespace kova
