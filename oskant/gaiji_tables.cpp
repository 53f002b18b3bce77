#include "oskant/gaiji_tables.hpp"

#include "common/ks_rows.hpp"
#include "common/slot_rows.hpp"

namespace oskant {
namespace {

// A spelling of at most 8 bytes packed into one integer, first byte highest, so that packed
// keys compare like the spellings and a shorter spelling never equals a longer one.
constexpr std::size_t maxpacked = 8;

constexpr std::uint64_t packspelling(std::string_view s) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < maxpacked; ++i) {
        key = (key << 8) | (i < s.size() ? static_cast<unsigned char>(s[i]) : 0U);
    }
    return key;
}

// KS spellings by packed key, for the exact lookup of ksindex: open addressing with linear
// probing, at most 2,350 of 4,096 slots used, so a probe sequence stays short. A zero key
// (no spelling is empty) marks a free slot.
class KsHash {
  public:
    static constexpr std::size_t slots = 4096;
    static_assert(slots > kova::kscount);

    constexpr void insert(std::uint64_t key, std::int16_t index) {
        std::size_t at = home(key);
        while (keys_[at] != 0)
            at = (at + 1) % slots;
        keys_[at] = key;
        indices_[at] = index;
    }
    [[nodiscard]] constexpr int find(std::uint64_t key) const {
        for (std::size_t at = home(key);; at = (at + 1) % slots) {
            if (keys_[at] == key) return indices_[at];
            if (keys_[at] == 0) return -1;
        }
    }

  private:
    static constexpr std::size_t home(std::uint64_t key) {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 52U);
    }
    std::array<std::uint64_t, slots> keys_{};
    std::array<std::int16_t, slots> indices_{};
};

// The tables are made when the program is compiled, from the KS list and the slot rows.
constexpr std::array<char32_t, kova::kscount> Ks = kova::buildks();
constexpr std::array<kova::SlotEntry, kova::slotcount> Slots = kova::buildslots();

constexpr int blocksize = kova::lastsyllable - kova::firstsyllable + 1;
constexpr std::array<std::int16_t, blocksize> ksinverse() {
    std::array<std::int16_t, blocksize> inverse{};
    for (auto& i : inverse)
        i = -1;
    for (std::size_t i = 0; i < Ks.size(); ++i)
        inverse[Ks[i] - kova::firstsyllable] = static_cast<std::int16_t>(i);
    return inverse;
}
constexpr std::array<std::int16_t, blocksize> KsInverse = ksinverse();

// How many of the slots hold a letter, and how many a syllable that KS C 5601 lacks.
struct EntryCounts {
    std::size_t extras = 0;
    std::size_t letters = 0;
};
constexpr EntryCounts countentries() {
    EntryCounts n;
    for (const kova::SlotEntry& e : Slots) {
        if (e.hangul == 0) continue;  // empty slot
        if (e.jamo != 0) {
            ++n.letters;
        } else if (KsInverse[e.hangul - kova::firstsyllable] < 0) {
            ++n.extras;
        }
    }
    return n;
}
constexpr EntryCounts Counts = countentries();

struct InverseTables {
    std::array<kova::GaijiCode, kova::kscount> kscodes{};
    std::array<CodeEntry, Counts.extras> extras{};
    std::array<CodeEntry, Counts.letters> letters{};
    KsHash ksbykey;
};

constexpr InverseTables buildtables() {
    InverseTables t;
    for (std::size_t i = 0; i < Ks.size(); ++i) {
        t.ksbykey.insert(packspelling(kova::syllableroman(Ks[i]).view()),
                         static_cast<std::int16_t>(i));
    }
    std::size_t extras = 0;
    std::size_t letters = 0;
    for (int slot = 0; slot < kova::slotcount; ++slot) {
        const kova::SlotEntry& e = Slots[static_cast<std::size_t>(slot)];
        if (e.hangul == 0) continue;  // empty slot
        const CodeEntry entry{kova::slotcode(slot), e.roman};
        if (e.jamo != 0) {
            t.letters[letters++] = entry;
            continue;
        }
        const std::int16_t ks = KsInverse[e.hangul - kova::firstsyllable];
        if (ks >= 0) {
            t.kscodes[static_cast<std::size_t>(ks)] = entry.code;
        } else {
            t.extras[extras++] = entry;
        }
    }
    return t;
}

constinit const InverseTables Tables = buildtables();

const InverseTables& tables() {
    return Tables;
}

kova::GaijiCode findin(std::span<const CodeEntry> table, std::string_view spelling) {
    for (const CodeEntry& e : table) {
        if (e.spelling.view() == spelling) return e.code;
    }
    return 0;
}

}  // namespace

int ksindex(std::string_view spelling) {
    if (spelling.empty() || spelling.size() > maxpacked) return -1;
    return tables().ksbykey.find(packspelling(spelling));
}

const std::array<kova::GaijiCode, kova::kscount>& KsCodeTable() {
    return tables().kscodes;
}

std::span<const CodeEntry> ExtraSyllableTable() {
    return tables().extras;
}

std::span<const CodeEntry> LetterCodeTable() {
    return tables().letters;
}

kova::GaijiCode findextra(std::string_view spelling) {
    return findin(ExtraSyllableTable(), spelling);
}

kova::GaijiCode findletter(std::string_view spelling) {
    return findin(LetterCodeTable(), spelling);
}

}  // namespace oskant
