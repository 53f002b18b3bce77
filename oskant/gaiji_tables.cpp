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

// Spellings by packed key, each with a value, for exact lookups: open addressing with linear
// probing in 2^bits slots, at most a little over half of them used, so a probe sequence stays
// short. A zero key (no spelling is empty) marks a free slot. A spelling that is in the table
// twice is found as it was put in first.
template <typename Value, unsigned bits>
class SpellingHash {
  public:
    static constexpr std::size_t slots = std::size_t{1} << bits;

    constexpr void insert(std::uint64_t key, Value value) {
        std::size_t at = home(key);
        while (keys_[at] != 0) {
            if (keys_[at] == key) return;
            at = (at + 1) % slots;
        }
        keys_[at] = key;
        values_[at] = value;
    }
    // The value of key, or missing.
    [[nodiscard]] constexpr Value find(std::uint64_t key, Value missing) const {
        for (std::size_t at = home(key);; at = (at + 1) % slots) {
            if (keys_[at] == key) return values_[at];
            if (keys_[at] == 0) return missing;
        }
    }

  private:
    static constexpr std::size_t home(std::uint64_t key) {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64U - bits));
    }
    std::array<std::uint64_t, slots> keys_{};
    std::array<Value, slots> values_{};
};
using KsHash = SpellingHash<std::int16_t, 12>;
static_assert(KsHash::slots > kova::kscount);
using CodeHash = SpellingHash<kova::GaijiCode, 8>;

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
    CodeHash extrabykey;
    CodeHash letterbykey;
};
static_assert(CodeHash::slots >= 2 * Counts.extras && CodeHash::slots >= 2 * Counts.letters);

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
        // Every spelling packs into a key of its own (the tables are made at compile time).
        if (entry.spelling.view().empty() || entry.spelling.view().size() > maxpacked) {
            throw "a spelling of one to eight bytes";
        }
        if (e.jamo != 0) {
            if (entry.spelling.view().size() > longestletter) throw "a letter's spelling";
            t.letters[letters++] = entry;
            t.letterbykey.insert(packspelling(entry.spelling.view()), entry.code);
            continue;
        }
        const std::int16_t ks = KsInverse[e.hangul - kova::firstsyllable];
        if (ks >= 0) {
            t.kscodes[static_cast<std::size_t>(ks)] = entry.code;
        } else {
            t.extras[extras++] = entry;
            t.extrabykey.insert(packspelling(entry.spelling.view()), entry.code);
        }
    }
    return t;
}

constinit const InverseTables Tables = buildtables();

const InverseTables& tables() {
    return Tables;
}

}  // namespace

int ksindex(std::string_view spelling) {
    if (spelling.empty() || spelling.size() > maxpacked) return -1;
    return tables().ksbykey.find(packspelling(spelling), -1);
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
    if (spelling.empty() || spelling.size() > maxpacked) return 0;
    return tables().extrabykey.find(packspelling(spelling), 0);
}

kova::GaijiCode findletter(std::string_view spelling) {
    if (spelling.empty() || spelling.size() > maxpacked) return 0;
    return tables().letterbykey.find(packspelling(spelling), 0);
}

}  // namespace oskant
