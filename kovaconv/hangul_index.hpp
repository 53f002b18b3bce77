// The gaiji code of each Hangul syllable and letter, from the shared slot table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "kova.hpp"

namespace kovaconv {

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

}  // namespace kovaconv
