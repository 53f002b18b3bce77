// Which sizes of words the line scan keeps. Text whose words seldom come again (random letters,
// names, codes) finds few of them kept and pays for each look-up and store. A size whose words
// are scanned often is judged: when fewer than one of its words is found kept for every sixteen
// scanned, it rests for a while, its words neither looked up nor kept, and is then tried again.
// Only the speed turns on it: a word that is not looked up is scanned by the rules, which made
// the output kept for it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace oskant {

class WordKeeping {
  public:
    // Sizes from 0 to 15 bytes.
    static constexpr std::size_t sizes = 16;
    // A size with at least dense words scanned in span bytes of input is judged over its next
    // window words scanned (or eight times as many words in all); one that fails rests for rest
    // words scanned.
    static constexpr std::size_t span = std::size_t{1} << 17;
    static constexpr std::uint32_t dense = 256;
    static constexpr std::uint32_t window = 1024;
    static constexpr std::uint32_t rest = 64 * window;

    WordKeeping() {
        for (std::size_t size = 0; size < sizes; ++size)
            lookup_[size] = static_cast<std::uint8_t>(size);
    }

    // The size that the quick look-up of a word of size takes for its key: its own, or 0, a key
    // that no word has, while the size is judged or rests. Its words then come to the scan.
    [[nodiscard]] std::size_t lookupsize(std::size_t size) const { return lookup_[size]; }

    // Whether the words of size are looked up by the scan, and counted.
    [[nodiscard]] bool judged(std::size_t size) const { return (state_ & bit(sizes + size)) != 0; }

    // A word of a judged size found kept.
    void found(std::size_t size) {
        ++counts_[size].found;
        judge(size);
    }

    // A word of size scanned by the rules; returns whether to keep it.
    bool scanned(std::size_t size) {
        Counts& c = counts_[size];
        if ((state_ & bit(size)) != 0) {
            if (--c.rest == 0) set(size, 0);
            return false;
        }
        ++c.scanned;
        if (judged(size)) judge(size);
        return true;
    }

    // The scan takes bytes more of input.
    void passed(std::size_t bytes) {
        bytes_ += bytes;
        if (bytes_ < span) return;
        bytes_ = 0;
        for (std::size_t size = 0; size < sizes; ++size) {
            if ((state_ & (bit(size) | bit(sizes + size))) != 0) continue;
            Counts& c = counts_[size];
            if (c.scanned >= dense) set(size, bit(sizes + size));
            c.found = 0;
            c.scanned = 0;
        }
    }

  private:
    static constexpr std::uint32_t bit(std::size_t n) { return std::uint32_t{1} << n; }

    // The end of a judged size's window: it rests, or goes on being kept.
    void judge(std::size_t size) {
        Counts& c = counts_[size];
        if (c.scanned < window && c.found + c.scanned < 8 * window) return;
        if (c.found < c.scanned / 16) {
            set(size, bit(size));
            c.rest = rest;
        } else {
            set(size, 0);
        }
        c.found = 0;
        c.scanned = 0;
    }

    // The state of a size: kept (0), judged or resting.
    void set(std::size_t size, std::uint32_t state) {
        state_ = (state_ & ~(bit(size) | bit(sizes + size))) | state;
        lookup_[size] = static_cast<std::uint8_t>(state == 0 ? size : 0);
    }

    struct Counts {
        std::uint32_t found = 0;    // while judged
        std::uint32_t scanned = 0;  // in the span, or while judged
        std::uint32_t rest = 0;     // words still to scan while it rests
    };
    std::array<Counts, sizes> counts_{};
    std::array<std::uint8_t, sizes> lookup_{};
    // A bit for each size that rests, and above them one for each that is judged.
    std::uint32_t state_ = 0;
    std::size_t bytes_ = 0;  // since the span began
};

}  // namespace oskant
