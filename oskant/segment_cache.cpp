#include "segment_cache.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace oskant {
namespace {

// The first n bytes of a word as loaded from memory, the others cleared.
constexpr std::uint64_t firstbytes(std::size_t n) {
    if (n >= 8) return ~std::uint64_t{0};
    if (n == 0) return 0;
    if constexpr (std::endian::native == std::endian::little) {
        return (std::uint64_t{1} << (8 * n)) - 1;
    } else {
        return ~std::uint64_t{0} << (8 * (8 - n));
    }
}

}  // namespace

SegmentCache::Key SegmentCache::makekey(const char* word, std::size_t size, std::size_t readable) {
    Key key;
    if (readable >= 2 * sizeof(std::uint64_t)) {
        std::memcpy(&key.low, word, sizeof key.low);
        std::memcpy(&key.high, word + sizeof key.low, sizeof key.high);
        key.low &= firstbytes(size);
        key.high &= firstbytes(size > 8 ? size - 8 : 0);
        return key;
    }
    std::array<char, 2 * sizeof(std::uint64_t)> bytes{};
    std::memcpy(bytes.data(), word, std::min(size, bytes.size()));
    std::memcpy(&key.low, bytes.data(), sizeof key.low);
    std::memcpy(&key.high, bytes.data() + sizeof key.low, sizeof key.high);
    return key;
}

void SegmentCache::store(const Key& key, std::string_view output, bool endsparsed) {
    if (output.size() > maxoutput) return;
    std::array<Entry, ways>& set = sets_[setof(key)].entries;
    // The newest entry stands first; the one stored longest ago goes.
    std::copy_backward(set.begin(), set.end() - 1, set.end());
    Entry& e = set.front();
    e.key = key;
    e.generation = generation_;
    e.size = static_cast<std::uint8_t>(output.size());
    e.endsparsed = endsparsed;
    output.copy(e.bytes.data(), output.size());
}

void SegmentCache::clear() {
    if (++generation_ != 0) return;
    // After the counter wraps, entries of the old generation 1 would come back to life.
    std::fill_n(sets_.get(), sets, Set{});
    generation_ = 1;
}

}  // namespace oskant
