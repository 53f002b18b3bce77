// The random draws of the corpus generators. Only the engine's raw output is used, never a
// standard distribution (whose algorithm each library chooses), so a seed gives the same text
// with every compiler and library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace benchload {

class Random {
  public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    std::uint32_t bits() { return static_cast<std::uint32_t>(engine_()); }
    // 0 to n - 1, for n up to 2^32.
    std::size_t below(std::size_t n) {
        return static_cast<std::size_t>((std::uint64_t{bits()} * n) >> 32);
    }
    // low to high, both included.
    std::size_t between(std::size_t low, std::size_t high) { return low + below(high - low + 1); }
    bool percent(unsigned p) { return below(100) < p; }

  private:
    std::mt19937 engine_;
};

// Ranks 0 to n - 1 drawn with weights 1 / (rank + 1 + offset), as words are used in real text
// (the offset flattens the head: with 2, the first of 300 English words makes 7 % of a text,
// as "the" does).
class Zipf {
  public:
    Zipf(std::size_t n, std::size_t offset);
    std::size_t operator()(Random& random) const;

  private:
    std::vector<std::uint64_t> upto_;  // upper bound of each rank's share of 2^32
};

// A word list drawn by rank, each word kept as the text writes it.
class RankedWords {
  public:
    static constexpr std::size_t offset = 2;

    template <typename Write>
    RankedWords(std::span<const std::string_view> words, Write write)
        : rank_(words.size(), offset) {
        words_.reserve(words.size());
        for (const std::string_view w : words)
            words_.push_back(write(w));
    }
    explicit RankedWords(std::span<const std::string_view> words)
        : RankedWords(words, [](std::string_view w) { return std::string(w); }) {}

    std::size_t pick(Random& random) const { return rank_(random); }
    const std::string& operator()(Random& random) const { return words_[pick(random)]; }
    const std::string& operator[](std::size_t i) const { return words_[i]; }

  private:
    std::vector<std::string> words_;
    Zipf rank_;
};

}  // namespace benchload
