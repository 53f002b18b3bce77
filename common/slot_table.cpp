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

// The slot that a code of a layout reads as, or -1: the layouts' arithmetic, done once. A pair
// whose second byte is no trail byte is no character at all, and so no gaiji.
constexpr int slotof(unsigned lead, unsigned trail, bool dosv) {
    if (!istrail(trail)) return -1;
    GaijiCode code = static_cast<GaijiCode>((lead << 8) | trail);
    if (!dosv) code = todosv(code);
    if ((code & 0xFF) < 0x40) return -1;
    const std::int16_t index = slotindex(code);
    if (index < 0 || index >= slotcount) return -1;
    return BuiltSlots[static_cast<std::size_t>(index)].roman.bytes[0] == '-' ? -1 : index;
}

constexpr unsigned pc98first = 0xEB, pc98last = 0xF5, dosvfirst = 0xF0, dosvlast = 0xF9;

template <unsigned first, unsigned last, bool dosv>
constexpr SlotLookup lookupof() {
    static_assert(last - first + 2 <= SlotLookup::rowcount);
    SlotLookup l{};
    for (std::size_t trail = 0; trail < 256; ++trail)
        l.slots[trail] = -1;
    for (unsigned lead = first; lead <= last; ++lead) {
        const unsigned row = lead - first + 1;
        l.rowoflead[lead] = static_cast<std::uint16_t>(row * 256);
        for (unsigned trail = 0; trail < 256; ++trail) {
            l.slots[row * 256 + trail] = static_cast<std::int16_t>(slotof(lead, trail, dosv));
        }
    }
    return l;
}

constinit const SlotLookup Pc98Lookup = lookupof<pc98first, pc98last, false>();
constinit const SlotLookup DosvLookup = lookupof<dosvfirst, dosvlast, true>();

}  // namespace

const SlotLookup& slotlookup(bool dosv) {
    return dosv ? DosvLookup : Pc98Lookup;
}

int gaijislot(unsigned lead, unsigned trail, bool dosv) {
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
