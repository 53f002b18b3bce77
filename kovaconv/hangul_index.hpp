// Both ways between KOVA gaiji codes and the Hangul they draw, from the shared slot table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "kova.hpp"

namespace kovaconv {

// The syllable or compatibility letter of the gaiji at lead and trail in the chosen layout, or
// 0 when the two bytes are no KOVA gaiji there. The same codes as kova::gaijilookup.
inline char32_t gaijihangul(unsigned lead, unsigned trail, bool dosv) {
    const int slot = kova::gaijislot(lead, trail, dosv);
    return slot < 0 ? 0 : kova::SlotTable[static_cast<std::size_t>(slot)].hangul;
}

// The inverse of the slot table: the slot of each syllable and letter that has a gaiji.
class HangulIndex {
  public:
    HangulIndex();
    // The gaiji code of c in the chosen layout, or 0 when c has no gaiji (or is no Hangul).
    [[nodiscard]] kova::GaijiCode code(char32_t c, bool dosv) const;

  private:
    static constexpr std::size_t syllablecount = kova::lastsyllable - kova::firstsyllable + 1;
    static constexpr std::size_t lettercount = kova::lastletter - kova::firstletter + 1;
    std::array<std::int16_t, syllablecount> syllables_;
    std::array<std::int16_t, lettercount> letters_;
};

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

}  // namespace kovaconv
