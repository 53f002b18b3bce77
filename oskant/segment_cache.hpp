// What the line scan wrote for short pieces of text, by their bytes. Inside a roman run most text
// is short words of letters between delimiters and blanks, or words of syllables that begin with
// capitals, and the same words come back again and again; the scan of such a piece depends on
// nothing but its bytes and the settings, so its output can be kept and written again without
// parsing.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "common/bytes16.hpp"

namespace oskant {

class SegmentCache {
  public:
    // Pieces of up to this many bytes are kept, with output of up to maxoutput bytes.
    static constexpr std::size_t maxpiece = 15;
    static constexpr std::size_t maxoutput = 14;

    // A piece's bytes, zero-padded; a piece holds no NUL byte, so pieces of different length
    // never share a key. The last byte, which no piece reaches, holds the generation of the
    // cache that the key was made for. Keys are made and compared sixteen bytes at once.
    using Key = kova::Bytes16;

    // A kept piece, 32 bytes: two fill a line of the data cache.
    struct Entry {
        Key key{};
        std::array<char, maxoutput> bytes{};
        std::uint8_t meta = 0;  // output bytes, and the top bit when the piece's letters ended
                                // in a syllable or letter
        std::uint8_t unused = 0;
        [[nodiscard]] std::size_t size() const { return meta & 0x7FU; }
        [[nodiscard]] bool endsparsed() const { return (meta & 0x80U) != 0; }
    };
    static_assert(sizeof(Entry) == 32);

    // The sets are allocated zeroed and untouched: only the pages that pieces land in are used.
    SegmentCache();

    // The key of the size bytes at text (1 to maxpiece), from which sixteen bytes may be read; of
    // size 0, a key that finds no piece.
    [[nodiscard]] Key keyof(const char* text, std::size_t size) const {
        return (kova::load16(text) & kova::load16(KeyMasks[size].data())) | generation_;
    }

    // The entry of a piece, or null.
    [[nodiscard]] const Entry* find(const Key& key) const {
        const Set& set = sets_[setof(key)];
        // Both ways are tested at once: which one holds a piece is no pattern to predict.
        const auto holds = [&](const Entry& e) {
            return bit(kova::bitsof(static_cast<Key>(e.key == key)) == 0xFFFFU);
        };
        const unsigned found = holds(set.entries[0]) | holds(set.entries[1]) << 1;
        return found == 0 ? nullptr : &set.entries[static_cast<unsigned>(std::countr_zero(found))];
    }

    // Keeps output for key unless it is too long. The entry stored longer ago in the set makes
    // room.
    void store(const Key& key, std::string_view output, bool endsparsed);

    // Forgets every entry: keys made before no longer match.
    void clear();

  private:
    static constexpr unsigned bit(bool b) { return b ? 1U : 0U; }

    // The bytes of a key of each size.
    static constexpr std::array<std::array<char, 16>, maxpiece + 1> KeyMasks = [] {
        std::array<std::array<char, 16>, maxpiece + 1> masks{};
        for (std::size_t size = 0; size <= maxpiece; ++size) {
            for (std::size_t i = 0; i < size; ++i)
                masks[size][i] = static_cast<char>(0xFF);
        }
        return masks;
    }();

    // 16,384 entries, 512 KB, in sets of two, a set in one cache line.
    static constexpr unsigned setbits = 13;
    static constexpr std::size_t setcount = std::size_t{1} << setbits;
    struct alignas(64) Set {
        std::array<Entry, 2> entries;
    };

    // One multiplication: the high half, turned so that its generation byte lands in the middle
    // of the low half, is folded in before it.
    static std::size_t setof(const Key& key) {
        std::array<std::uint64_t, 2> halves{};
        std::memcpy(halves.data(), &key, sizeof key);
        const std::uint64_t h = (halves[0] ^ std::rotl(halves[1], 32)) * 0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>(h >> (64U - setbits));
    }

    static Set* firstset(void* memory);
    struct Free {
        void operator()(void* p) const;
    };
    std::unique_ptr<void, Free> memory_;
    Set* sets_;                          // in memory_, on a cache line's start
    Key generation_ = generationkey(1);  // the generation in the last byte
    static Key generationkey(std::uint8_t generation) {
        Key k{};
        k[15] = generation;
        return k;
    }
};

}  // namespace oskant
