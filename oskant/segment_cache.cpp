#include "segment_cache.hpp"

#include <algorithm>

namespace oskant {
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
