// The mixed text of a Korean document on a Japanese PC: lines of Korean words of syllables
// from the whole set (common ones more often) and now and then a letter, Japanese lines of
// kanji, ASCII words, numbers and punctuation, blank lines, and option lines that change the
// settings in the middle of the text.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace benchload {

class MixedText {
  public:
    explicit MixedText(std::uint32_t seed) : rng_(seed) {}

    // One line, newline included.
    void line(std::string& s);

  private:
    unsigned pick(std::size_t n);
    std::size_t skewed(std::size_t n);
    void koreanword(std::string& s);
    void kanjiword(std::string& s);

    std::mt19937 rng_;
};

}  // namespace benchload
