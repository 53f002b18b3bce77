// Japanese text in Shift-JIS, double-byte throughout: kanji words, kana endings and particles
// drawn by rank, katakana words now and then, the ideographic comma and full stop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/random_draw.hpp"

namespace benchload {

class JapaneseProse {
  public:
    JapaneseProse();

    // One to three kanji, the common ones far more often.
    void kanjiword(Random& random, std::string& out) const;
    void sentence(Random& random, std::string& out) const;

  private:
    std::vector<std::uint16_t> kanji_;  // level 1 in a fixed shuffled order: its rank order
    Zipf kanjirank_;  // flat at the head: the most common kanji makes under 1 % of a text
    RankedWords kana_;
    RankedWords katakana_;
};

}  // namespace benchload
