// Japanese text in Shift-JIS: kana written as text, kanji by their JIS place.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace benchload {

// The Shift-JIS code of the JIS X 0208 character at row and column, both counted from 1.
constexpr std::uint16_t jiscode(unsigned row, unsigned column) {
    const unsigned first = row + 0x20;
    const unsigned second = column + 0x20;
    const unsigned lead = ((first + 1) >> 1) + (first <= 0x5E ? 0x70 : 0xB0);
    const unsigned trail =
        (first & 1) != 0 ? second + 0x1F + (second >= 0x60 ? 1 : 0) : second + 0x7E;
    return static_cast<std::uint16_t>(lead << 8 | trail);
}

inline constexpr std::uint16_t ideographicspace = jiscode(1, 1);
inline constexpr std::uint16_t ideographiccomma = jiscode(1, 2);
inline constexpr std::uint16_t ideographicstop = jiscode(1, 3);

// Kana text (UTF-8 hiragana, katakana and the long vowel mark) in Shift-JIS.
std::string tosjis(std::string_view kana);

// The codes of the 2,965 kanji of JIS level 1, in code order.
std::span<const std::uint16_t> levelonekanji();

}  // namespace benchload
