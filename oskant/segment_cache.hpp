// What the line scan wrote for short words, by the words' bytes. Inside a roman run most text is
// short words of letters between delimiters and blanks, and the same words come back again and
// again; the scan of such a word depends on nothing but its bytes and the settings, so its
// output can be kept and written again without parsing.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace oskant {

class SegmentCache {
  public:
    // Words of up to this many bytes are kept.
    static constexpr std::size_t maxword = 16;
    // Output of up to this many bytes is kept (six gaiji, or an escape of nine letters); a
    // word whose output is longer is not.
    static constexpr std::size_t maxoutput = 12;

    // A word's bytes, zero-padded; a word holds no NUL byte, so words of different length
    // never share a key.
    struct Key {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };

    struct Entry {
        Key key;
        std::uint16_t generation = 0;  // valid while it equals the cache's
        std::uint8_t size = 0;         // output bytes
        bool endsparsed = false;       // the word ended in a syllable or letter
        std::array<char, maxoutput> bytes{};
        [[nodiscard]] std::string_view output() const { return {bytes.data(), size}; }
    };

    SegmentCache() : sets_(std::make_unique<Set[]>(sets)) {}

    // The key of word, which has at most maxword bytes; readable says how many bytes from the
    // word's start may be read (at least the word's size).
    static Key makekey(const char* word, std::size_t size, std::size_t readable) {
        Key key;
        if (readable >= 2 * sizeof(std::uint64_t)) {
            std::memcpy(&key.low, word, sizeof key.low);
            std::memcpy(&key.high, word + sizeof key.low, sizeof key.high);
            key.low &= firstbytes(size);
            key.high &= firstbytes(size > 8 ? size - 8 : 0);
            return key;
        }
        std::array<char, 2 * sizeof(std::uint64_t)> bytes{};
        std::memcpy(bytes.data(), word, size < bytes.size() ? size : bytes.size());
        std::memcpy(&key.low, bytes.data(), sizeof key.low);
        std::memcpy(&key.high, bytes.data() + sizeof key.low, sizeof key.high);
        return key;
    }

    // The entry of key, or null.
    [[nodiscard]] const Entry* find(const Key& key) const {
        for (const Entry& e : sets_[setof(key)].entries) {
            if (e.generation == generation_ && e.key == key) return &e;
        }
        return nullptr;
    }

    // Keeps output for key, unless it is too long; the entry used least recently by a store
    // in its set makes room.
    void store(const Key& key, std::string_view output, bool endsparsed);

    // Forgets every entry.
    void clear();

  private:
    // The first n bytes of a word as loaded from memory, the others cleared.
    static constexpr std::uint64_t firstbytes(std::size_t n) {
        if (n >= 8) return ~std::uint64_t{0};
        if (n == 0) return 0;
        if constexpr (std::endian::native == std::endian::little) {
            return (std::uint64_t{1} << (8 * n)) - 1;
        } else {
            return ~std::uint64_t{0} << (8 * (8 - n));
        }
    }

    // 8,192 entries of 32 bytes: 256 KB, in sets of four that share two cache lines.
    static constexpr unsigned setbits = 11;
    static constexpr std::size_t sets = std::size_t{1} << setbits;
    static constexpr std::size_t ways = 4;
    static_assert(sizeof(Entry) == 32);
    struct alignas(64) Set {
        std::array<Entry, ways> entries;
    };

    static std::size_t setof(const Key& key) {
        const std::uint64_t h =
            (key.low * 0x9E3779B97F4A7C15ULL) ^ (key.high * 0xC2B2AE3D27D4EB4FULL);
        return static_cast<std::size_t>(h >> (64U - setbits));
    }

    std::unique_ptr<Set[]> sets_;
    std::uint16_t generation_ = 1;
};

}  // namespace oskant
