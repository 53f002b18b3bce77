#include "segment_cache.hpp"

#include <algorithm>
#include <cstring>
#include <tuple>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace oskant {
namespace {

template <typename Set>
void keep(Set& set, const SegmentCache::Key& key, std::string_view output, bool endsparsed,
          std::uint8_t generation) {
    // The newest entry stands first; the one stored longest ago goes.
    std::copy_backward(set.entries.begin(), set.entries.end() - 1, set.entries.end());
    auto& e = set.entries.front();
    e.key[0] = key.low;
    if constexpr (std::tuple_size_v < decltype(e.key) >> 1) e.key[1] = key.high;
    output.copy(e.bytes.data(), output.size());
    e.meta = static_cast<std::uint8_t>(output.size() | (endsparsed ? 0x80U : 0U));
    e.generation = generation;
}

constexpr std::array<bool, 256> WordBytes = [] {
    std::array<bool, 256> t{};
    for (unsigned b = 'A'; b <= 'Z'; ++b)
        t[b] = t[b + 32] = true;
    t['@'] = true;
    return t;
}();

}  // namespace

SegmentCache::Word SegmentCache::measure(const char* text, std::size_t size, std::size_t readable) {
    Word w;
#if defined(__SSE2__)
    if (readable >= 16) {
        // All sixteen bytes at once: a letter or "@" is a byte that, with the 0x20 bit set,
        // lies from 0x60 to 0x7A, other than 0x60 itself ("`"); bytes from 0x80 compare as
        // negative and fall out.
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
        const __m128i folded = _mm_or_si128(v, _mm_set1_epi8(0x20));
        const __m128i inrange = _mm_and_si128(_mm_cmpgt_epi8(folded, _mm_set1_epi8(0x5F)),
                                              _mm_cmplt_epi8(folded, _mm_set1_epi8(0x7B)));
        const __m128i word = _mm_andnot_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(0x60)), inrange);
        const auto bits = static_cast<unsigned>(_mm_movemask_epi8(word));
        w.size = std::min(static_cast<std::size_t>(std::countr_one(bits)), size);
        if (w.size > maxword) return w;
        const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const __m128i keep = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(w.size)), lanes);
        const __m128i key = _mm_and_si128(v, keep);
        w.key.low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(key));
        w.key.high = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(key, key)));
        return w;
    }
#endif
    const std::size_t limit = size < maxword + 1 ? size : maxword + 1;
    while (w.size < limit && WordBytes[static_cast<unsigned char>(text[w.size])])
        ++w.size;
    if (w.size > maxword) return w;
    // The same layout as the loads above.
    std::array<char, 2 * sizeof(std::uint64_t)> bytes{};
    std::memcpy(bytes.data(), text, w.size);
    std::memcpy(&w.key.low, bytes.data(), sizeof w.key.low);
    std::memcpy(&w.key.high, bytes.data() + sizeof w.key.low, sizeof w.key.high);
    return w;
}

void SegmentCache::store(const Key& key, std::string_view output, bool endsparsed) {
    if (key.high == 0 && output.size() <= ShortEntry::maxoutput) {
        keep(short_[setof<shortbits>(key)], key, output, endsparsed, generation_);
    } else if (output.size() <= LongEntry::maxoutput) {
        keep(long_[setof<longbits>(key)], key, output, endsparsed, generation_);
    }
}

void SegmentCache::clear() {
    if (++generation_ != 0) return;
    // After the counter wraps, entries of the old generation 1 would come back to life.
    std::fill_n(short_.get(), std::size_t{1} << shortbits, ShortSet{});
    std::fill_n(long_.get(), std::size_t{1} << longbits, LongSet{});
    generation_ = 1;
}

}  // namespace oskant
