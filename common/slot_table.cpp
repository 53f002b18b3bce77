/*
 * Finds the table entry for a two-byte code in one of two layouts, chosen by dosv. Both lookups
 * are built from the same array that SlotTable copies, so an index from either one points into
 * SlotTable, and gaijilookup relies on that.
 */
#include <cstddef>

#include "common/bytes.hpp"
#include "common/kova.hpp"
#include "common/slot_rows.hpp"

namespace kova {
namespace {

constexpr std::array<SlotEntry, slotcount> BuiltSlots = buildslots();

}  // namespace

constinit const std::array<SlotEntry, slotcount> SlotTable = BuiltSlots;
constinit const std::array<LetterForm, 51> LetterForms = LetterFormRows;

namespace {

constinit const SlotLookup Pc98Lookup = buildslotlookup(BuiltSlots, false);
constinit const SlotLookup DosvLookup = buildslotlookup(BuiltSlots, true);

}  // namespace

const SlotLookup& slotlookup(bool dosv) {
    return dosv ? DosvLookup : Pc98Lookup;
}

int gaijislot(unsigned lead, unsigned trail, bool dosv) {
    // Tested before the casts, which would otherwise cut 0x188 down to 0x88 and let it match a
    // slot.
    return lead < 256 && trail < 256 ? slotlookup(dosv).slot(static_cast<unsigned char>(lead),
                                                             static_cast<unsigned char>(trail))
                                     : -1;
}

std::optional<Gaiji> gaijilookup(unsigned lead, unsigned trail, bool dosv) {
    const int index = gaijislot(lead, trail, dosv);
    if (index < 0) return std::nullopt;
    const SlotEntry& e = SlotTable[static_cast<std::size_t>(index)];
    return Gaiji{e.roman.view(), e.jamo != 0 ? letter : syllable};
}

}  // namespace kova
