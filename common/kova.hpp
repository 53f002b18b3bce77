// The KOVA-4 gaiji code space: where the set lies in Shift-JIS in its DOS/V and PC-98 layouts,
// the slot table that gives every gaiji its character and roman form, and the lookup that the
// line scan calls for every double-byte character.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/hangul.hpp"

namespace kova {

// The kinds of piece that veldra's line scan hands on; gaijilookup gives the last two.
enum PieceType : std::int16_t { plain = 0, ascii = 1, letter = 19, syllable = 20 };

using GaijiCode = std::uint16_t;  // lead byte high, trail byte low

inline constexpr int slotcount = 1920;  // ten lead bytes of 192 positions, F040 to F9FF

// Moves a PC-98 code nine JIS rows up to the DOS/V code of the same gaiji. The trail byte is
// not checked first; every result is taken modulo 0x10000.
constexpr GaijiCode todosv(GaijiCode pc98) {
    const unsigned trail = pc98 & 0xFFu;
    const unsigned add = trail < 0x7F    ? 0x045F
                         : trail <= 0x9E ? 0x045E
                         : trail <= 0xDD ? 0x04A1
                                         : 0x04A2;
    return static_cast<GaijiCode>(pc98 + add);
}

// Moves a DOS/V code nine JIS rows down to its PC-98 code.
constexpr GaijiCode topc98(GaijiCode dosv) {
    const unsigned trail = dosv & 0xFFu;
    const unsigned sub = trail <= 0x7E                      ? 0x04A1
                         : (trail >= 0x80 && trail <= 0x9E) ? 0x04A2
                         : (trail >= 0x9F && trail <= 0xDD) ? 0x045F
                                                            : 0x045E;
    return static_cast<GaijiCode>(dosv - sub);
}

// (lead - 0xF0) * 192 + (trail - 0x40) of a DOS/V code, in 16-bit arithmetic.
constexpr std::int16_t slotindex(GaijiCode dosv) {
    return static_cast<std::int16_t>(((dosv >> 8) - 0xF0) * 192 + ((dosv & 0xFF) - 0x40));
}

constexpr GaijiCode slotcode(int index) {
    return static_cast<GaijiCode>(((0xF0 + index / 192) << 8) | (0x40 + index % 192));
}

struct SlotEntry {
    RomanForm roman;        // "-" for an empty slot
    std::int16_t jamo = 0;  // 1 for a single letter
    char32_t hangul = 0;    // the syllable or compatibility letter drawn; 0 for an empty slot
};

extern const std::array<SlotEntry, slotcount> SlotTable;

// The 51 letters with their roman forms and DOS/V codes.
struct LetterForm {
    char32_t hangul;
    std::string_view roman;
    GaijiCode code;
};
extern const std::array<LetterForm, 51> LetterForms;

struct Gaiji {
    std::string_view roman;
    PieceType type;
};

// The slot index of the gaiji at lead and trail in the chosen layout, or -1 when the two bytes
// are no KOVA gaiji there (outside the set, or an empty slot).
int gaijislot(unsigned lead, unsigned trail, bool dosv);

// gaijislot for one layout without a test or a branch, for scans that look up every double-byte
// character: every lead byte names a row of slots by trail byte, row 0 (no gaiji) for the lead
// bytes outside the layout's gaiji area. The lead byte gives where its row begins, so that a
// look-up is two loads.
struct SlotLookup {
    static constexpr std::size_t rowcount = 12;
    std::array<std::uint16_t, 256> rowoflead;  // the row's first entry in slots
    std::array<std::int16_t, rowcount * 256> slots;
    [[nodiscard]] int slot(unsigned char lead, unsigned char trail) const {
        return slots[rowoflead[lead] + std::size_t{trail}];
    }
};
const SlotLookup& slotlookup(bool dosv);

// The roman form and kind of the gaiji at lead and trail in the chosen layout, or nothing when
// the two bytes are no KOVA gaiji there.
std::optional<Gaiji> gaijilookup(unsigned lead, unsigned trail, bool dosv);

}  // namespace kova
