// Korean words of random syllables that never repeat: the k-th word of each length is the
// k-th value of a fixed permutation of all the words of that length, so no word is made twice
// and no memory of past words is kept.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "bench/random_draw.hpp"

namespace benchload {

class DistinctWords {
  public:
    static constexpr std::size_t longest = 5;

    // Appends, as gaiji, a word of `syllables` syllables (1 to `longest`), or of more when
    // every word of that length has been made.
    void word(std::size_t syllables, std::string& out);

  private:
    std::array<std::uint64_t, longest + 1> made_{};
};

}  // namespace benchload
