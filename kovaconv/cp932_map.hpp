// CP932 as kovaconv maps it, from the table of kovaconv/cp932_table.hpp: the character that a
// code reads as, and the code written for a character. ASCII is itself both ways and takes no
// lookup.
#pragma once

#include <array>
#include <cstdint>

namespace kovaconv::cp932 {

// The bytes that begin a double-byte code, and those that may end one.
constexpr bool islead(unsigned b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool istrail(unsigned b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// Characters of the codes 0x8000 to 0xFFFF (lead byte high, trail byte low), 0 for a code that
// reads as no character.
extern const std::array<char16_t, 0x8000> DoubleByte;
// Characters of the single bytes, 0 for a byte that is no character (or ASCII).
extern const std::array<char16_t, 0x100> SingleByte;
// The code written for each character of the BMP, 0 for none (and for ASCII); below 0x100 a
// single byte.
extern const std::array<std::uint16_t, 0x10000> CodeOf;

// The character of the double-byte code of lead and trail, or 0.
inline char16_t doublebyte(unsigned char lead, unsigned char trail) {
    return lead < 0x80 ? 0 : DoubleByte[static_cast<unsigned>(lead - 0x80) << 8 | trail];
}

// The code written for c, or 0 when CP932 cannot hold it; c is no ASCII character.
inline std::uint16_t codeof(char32_t c) {
    return c < 0x10000 ? CodeOf[c] : 0;
}

// Whether the converter takes c without writing anything for it.
bool dropped(char32_t c);

}  // namespace kovaconv::cp932
