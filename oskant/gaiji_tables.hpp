// From a syllable or letter spelling to its KOVA gaiji: the KS syllable index as the pivot, and
// the inverse of the slot table (codes of the KS syllables, the set's extra syllables, its
// letters), all in the DOS/V layout.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/hangul.hpp"
#include "common/kova.hpp"
#include "common/ks_syllables.hpp"
#include "common/slot_rows.hpp"

namespace oskant {

struct CodeEntry {
    kova::GaijiCode code = 0;
    kova::RomanForm spelling;
};

// The KS index of a spelling, exactly as the KS syllable list spells it, or -1.
int ksindex(std::string_view spelling);

// Code by KS index; 0 where the set has no gaiji for that syllable.
const std::array<kova::GaijiCode, kova::kscount>& KsCodeTable();

// The set's syllables that KS C 5601 lacks, and its letters, in slot order.
std::span<const CodeEntry> ExtraSyllableTable();
std::span<const CodeEntry> LetterCodeTable();

// The longest spelling of a letter of the set: no longer text is found by findletter.
inline constexpr std::size_t longestletter = [] {
    std::size_t most = 0;
    for (const kova::LetterForm& l : kova::LetterFormRows)
        most = std::max(most, l.roman.size());
    return most;
}();

// The code of an exact, case-sensitive match, or 0.
kova::GaijiCode findextra(std::string_view spelling);
kova::GaijiCode findletter(std::string_view spelling);

}  // namespace oskant
