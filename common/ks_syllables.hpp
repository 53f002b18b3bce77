// The 2,350 Hangul syllables of KS C 5601 by KS index: (row - 0xB0) * 94 + (column - 0xA1).
#pragma once

#include <array>
#include <cstdint>

namespace kova {

inline constexpr int kscount = 2350;

extern const std::array<char32_t, kscount> KsSyllables;

// The KS index of a Unicode syllable, or -1 when KS C 5601 lacks it.
std::int16_t ksnumber(char32_t syllable);

}  // namespace kova
