// What the line scan wrote for the words of up to eight bytes whose output fits in seven: nearly
// every word of roman text (a syllable, or a few between delimiters). A word is its own key, one
// integer, and a kept word is found with one multiplication and four comparisons in a set of
// four, one line of the data cache; the words found lately, with one comparison in the front.
// Longer words and outputs are kept in the SegmentCache.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace oskant {

class ShortWords {
  public:
    static constexpr std::size_t maxword = 8;
    static constexpr std::size_t maxoutput = 7;

    // A word's bytes, first byte lowest, zero past its end; a word holds no NUL byte, so words of
    // different length never share one. The words kept since the last clear are told from older
    // ones by a mark in the top bits of the bytes, which no word's byte has (a word is ASCII):
    // the key of a word of an older generation differs from every key of this one.
    using Key = std::uint64_t;

    // A kept word's output: its bytes in the low seven bytes and, in the top byte, their number
    // and whether the word's letters ended in a syllable or letter (0x08).
    using Output = std::uint64_t;
    static std::size_t sizeof_(Output out) { return static_cast<std::size_t>(out >> 56) & 7U; }
    static bool endsparsed(Output out) { return ((out >> 56) & 8U) != 0; }

    // The tables are allocated zeroed and untouched: only the pages that words land in are used.
    ShortWords();

    // The key of the size bytes (1 to maxword) of bytes, the first eight bytes at a word; of size
    // 0, a key that finds no word.
    [[nodiscard]] Key keyof(std::uint64_t bytes, std::size_t size) const {
        return (bytes & Masks[size]) ^ generation_;
    }

    // The output of a word found in the front, or 0: the word found last in each place of a
    // table of one way, 256 KB, of which text of few words touches only the lines that they
    // land in, one each. Such text (a syllable's, mostly) finds nearly all of them there; the
    // front is passed over while it misses often, as on text whose words seldom come again.
    [[nodiscard]] Output nearby(Key key) const {
        if (!fronted_) return 0;
        const Front& f = front_[frontof(key)];
        return f.key == key ? f.out : 0;
    }

    // The output of a word, or 0 when it is not kept (no output of a word kept is 0: its size is
    // not). The zeroed entries match no key: no word is empty. Called when the front did not
    // find the word, which a word found then goes to.
    [[nodiscard]] Output find(Key key) {
        const Set& set = sets_[setof(key)];
        // Which way holds a word is no pattern to predict: the way is chosen without a branch
        // (a key stands in one way at most).
        const unsigned found = waysholding(set, key);
        const Output out =
            found == 0 ? 0 : set.outs[static_cast<unsigned>(std::countr_zero(found))];
        if (fronted_) {
            ++misses_;
            if (out != 0) front_[frontof(key)] = {key, out};
        }
        return out;
    }

    // The scan takes bytes more of input. Over each span of input the front is judged: it is
    // passed over when it missed more than one word in every missspan bytes, and then for rest
    // spans, after which it is tried again.
    static constexpr std::size_t span = std::size_t{1} << 17;
    static constexpr std::size_t missspan = 64;
    static constexpr std::size_t rest = 16;
    void passed(std::size_t bytes) {
        bytes_ += bytes;
        if (bytes_ < (fronted_ ? span : rest * span)) return;
        fronted_ = !fronted_ || misses_ <= bytes_ / missspan;
        bytes_ = 0;
        misses_ = 0;
    }

    // Keeps output for key when it fits; the entry stored longer ago in the set makes room.
    // Returns whether it was kept.
    bool store(Key key, std::string_view output, bool endsparsed);

    // Forgets every entry: keys made before no longer match.
    void clear();

    // The size bytes at text (up to eight, all readable) packed as a key's bytes.
    static std::uint64_t load(const char* text) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, text, 8);
        if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
        return bytes;
    }

    // Writes an entry's output at to, with the byte after it (overwritten later).
    static void put(char* to, std::uint64_t out) {
        if constexpr (std::endian::native == std::endian::big) out = __builtin_bswap64(out);
        std::memcpy(to, &out, 8);
    }

  private:
    static constexpr std::array<std::uint64_t, maxword + 1> Masks = [] {
        std::array<std::uint64_t, maxword + 1> masks{};
        for (std::size_t size = 1; size <= maxword; ++size)
            masks[size] = size == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * size)) - 1;
        return masks;
    }();

    // 16,384 entries, 256 KB, in sets of four.
    static constexpr unsigned setbits = 12;
    static constexpr std::size_t setcount = std::size_t{1} << setbits;
    static constexpr std::size_t ways = 4;
    struct alignas(64) Set {
        std::array<Key, ways> keys;
        std::array<Output, ways> outs;
    };
    static_assert(sizeof(Set) == 64);
    static std::size_t setof(Key key) {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64U - setbits));
    }

    // Generation g marks the top bit of byte i with bit i of g.
    static constexpr Key markof(unsigned generation) {
        Key mark = 0;
        for (unsigned i = 0; i < 8; ++i) {
            if (((generation >> i) & 1U) != 0) mark |= Key{0x80} << (8 * i);
        }
        return mark;
    }

    // 16,384 entries, one way each.
    static constexpr unsigned frontbits = 14;
    static constexpr std::size_t frontcount = std::size_t{1} << frontbits;
    struct Front {
        Key key = 0;
        Output out = 0;
    };
    static std::size_t frontof(Key key) {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64U - frontbits));
    }
    bool fronted_ = true;     // the front is looked in
    std::size_t bytes_ = 0;   // since the span or the rest began
    std::size_t misses_ = 0;  // words that the front did not find in the span

    // A bit for each way of set whose key is key, the first way lowest.
    static unsigned waysholding(const Set& set, Key key) {
#if defined(__SSE2__)
        // The keys compared in halves of 32 bits, two keys at a time: a key is equal where both
        // of its halves are.
        const __m128i k = _mm_set1_epi64x(static_cast<long long>(key));
        const auto equal = [&](const Key* keys) {
            __m128i v;
            std::memcpy(&v, keys, sizeof v);
            const __m128i halves = _mm_cmpeq_epi32(v, k);
            const __m128i both = _mm_and_si128(halves, _mm_shuffle_epi32(halves, 0xB1));
            return static_cast<unsigned>(_mm_movemask_pd(_mm_castsi128_pd(both)));
        };
        return equal(&set.keys[0]) | equal(&set.keys[2]) << 2;
#else
        unsigned found = 0;
        for (std::size_t way = 0; way < ways; ++way)
            found |= (set.keys[way] == key ? 1U : 0U) << way;
        return found;
#endif
    }

    static Set* firstset(void* memory);
    static Front* firstfront(void* memory);
    struct Free {
        void operator()(void* p) const;
    };
    std::unique_ptr<void, Free> memory_;
    Set* sets_;  // in memory_, on a cache line's start
    std::unique_ptr<void, Free> frontmemory_;
    Front* front_;        // in frontmemory_
    unsigned count_ = 0;  // the generation, 0 to 255
    Key generation_ = 0;  // its mark
};

}  // namespace oskant
