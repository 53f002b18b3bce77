// What the line scan wrote for short words, by the words' bytes. Inside a roman run most text is
// short words of letters between delimiters and blanks, and the same words come back again and
// again; the scan of such a word depends on nothing but its bytes and the settings, so its
// output can be kept and written again without parsing.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace oskant {

class SegmentCache {
  public:
    // Words of up to this many bytes are kept.
    static constexpr std::size_t maxword = 15;

    // A word's bytes, zero-padded; a word holds no NUL byte, so words of different length
    // never share a key. A word of up to 8 bytes has high 0.
    struct Key {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };

    // A kept word. Words of up to 8 bytes whose output is short, most of them, have entries of
    // 16 bytes, so that those in use fit the first-level data cache; other words have entries
    // of 32 bytes.
    template <std::size_t keywords, std::size_t outputbytes>
    struct Entry {
        static constexpr std::size_t maxoutput = outputbytes;
        std::array<std::uint64_t, keywords> key{};
        std::array<char, outputbytes> bytes{};
        std::uint8_t meta = 0;        // output bytes, and the top bit when the word ended in a
                                      // syllable or letter
        std::uint8_t generation = 0;  // valid while it equals the cache's
        [[nodiscard]] std::size_t size() const { return meta & 0x7FU; }
        [[nodiscard]] bool endsparsed() const { return (meta & 0x80U) != 0; }
    };
    using ShortEntry = Entry<1, 6>;
    using LongEntry = Entry<2, 14>;
    static_assert(sizeof(ShortEntry) == 16 && sizeof(LongEntry) == 32);

    SegmentCache()
        : short_(std::make_unique<ShortSet[]>(std::size_t{1} << shortbits)),
          long_(std::make_unique<LongSet[]>(std::size_t{1} << longbits)) {}

    struct Word {
        std::size_t size = 0;  // bytes, or more than maxword for a word that is not kept
        Key key;               // when kept
    };
    // The word of letters and "@" at text, of its size bytes at most; readable says how many
    // bytes from there may be read, size or more.
    static Word measure(const char* text, std::size_t size, std::size_t readable);
    static Word measure(const char* text, std::size_t size) { return measure(text, size, size); }

    // The entry of a word of up to 8 bytes among the short entries, or null.
    [[nodiscard]] const ShortEntry* findshort(const Key& key) const {
        const ShortSet& set = short_[setof<shortbits>(key)];
        // The ways are tested all at once: which one holds a word is no pattern to predict.
        unsigned found = 0;
        for (std::size_t i = 0; i < ways; ++i) {
            const ShortEntry& e = set.entries[i];
            found |= (bit(e.key[0] == key.low) & bit(e.generation == generation_)) << i;
        }
        return found == 0 ? nullptr : &set.entries[static_cast<unsigned>(std::countr_zero(found))];
    }
    // The entry of any word among the long entries, or null.
    [[nodiscard]] const LongEntry* findlong(const Key& key) const {
        const LongSet& set = long_[setof<longbits>(key)];
        unsigned found = 0;
        for (std::size_t i = 0; i < ways; ++i) {
            const LongEntry& e = set.entries[i];
            found |= (bit(e.key[0] == key.low) & bit(e.key[1] == key.high) &
                      bit(e.generation == generation_))
                     << i;
        }
        return found == 0 ? nullptr : &set.entries[static_cast<unsigned>(std::countr_zero(found))];
    }

    // Keeps output for key, in a short entry where it fits, else in a long one, unless it is
    // too long for that too. The entry stored longest ago in the set makes room.
    void store(const Key& key, std::string_view output, bool endsparsed);

    // Forgets every entry.
    void clear();

  private:
    static constexpr unsigned bit(bool b) { return b ? 1U : 0U; }

    // 8,192 short entries and 2,048 long ones, 128 KB and 64 KB, in sets of four, a set of
    // short entries in one cache line.
    static constexpr unsigned shortbits = 11;
    static constexpr unsigned longbits = 9;
    static constexpr std::size_t ways = 4;
    struct alignas(64) ShortSet {
        std::array<ShortEntry, ways> entries;
    };
    struct alignas(64) LongSet {
        std::array<LongEntry, ways> entries;
    };

    template <unsigned bits>
    static std::size_t setof(const Key& key) {
        const std::uint64_t h =
            (key.low * 0x9E3779B97F4A7C15ULL) ^ (key.high * 0xC2B2AE3D27D4EB4FULL);
        return static_cast<std::size_t>(h >> (64U - bits));
    }

    std::unique_ptr<ShortSet[]> short_;
    std::unique_ptr<LongSet[]> long_;
    std::uint8_t generation_ = 1;
};

}  // namespace oskant
