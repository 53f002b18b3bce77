#include "hangul_index.hpp"

namespace kovaconv {

HangulIndex::HangulIndex() {
    syllables_.fill(-1);
    letters_.fill(-1);
    // Walked from the top so that the lowest slot wins should a character stand twice.
    for (int i = kova::slotcount - 1; i >= 0; --i) {
        const char32_t c = kova::SlotTable[static_cast<std::size_t>(i)].hangul;
        if (kova::issyllable(c)) syllables_[c - kova::firstsyllable] = static_cast<std::int16_t>(i);
        if (kova::isletterjamo(c)) letters_[c - kova::firstletter] = static_cast<std::int16_t>(i);
    }
}

kova::GaijiCode HangulIndex::code(char32_t c, bool dosv) const {
    std::int16_t slot = -1;
    if (kova::issyllable(c)) slot = syllables_[c - kova::firstsyllable];
    if (kova::isletterjamo(c)) slot = letters_[c - kova::firstletter];
    if (slot < 0) return 0;
    const kova::GaijiCode code = kova::slotcode(slot);
    return dosv ? code : kova::topc98(code);
}

}  // namespace kovaconv
