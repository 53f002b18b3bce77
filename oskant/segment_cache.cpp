#include "oskant/segment_cache.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace oskant {

void SegmentCache::Free::operator()(void* p) const {
    std::free(p);
}

// One set more than are used, so that they can start on a cache line.
SegmentCache::SegmentCache()
    : memory_(std::calloc(setcount + 1, sizeof(Set))), sets_(firstset(memory_.get())) {}

SegmentCache::Set* SegmentCache::firstset(void* memory) {
    if (memory == nullptr) throw std::bad_alloc();
    std::size_t space = (setcount + 1) * sizeof(Set);
    void* at = memory;
    std::align(alignof(Set), setcount * sizeof(Set), at, space);
    return std::launder(static_cast<Set*>(at));
}

void SegmentCache::store(const Key& key, std::string_view output, bool endsparsed) {
    if (output.size() > maxoutput) return;
    Set& set = sets_[setof(key)];
    // The newer entry stands first; the older one goes.
    set.entries[1] = set.entries[0];
    Entry& e = set.entries[0];
    e.key = key;
    e.bytes = {};
    output.copy(e.bytes.data(), output.size());
    e.meta = static_cast<std::uint8_t>(output.size() | (endsparsed ? 0x80U : 0U));
}

void SegmentCache::clear() {
    const auto next = static_cast<std::uint8_t>(generation_[15] + 1);
    generation_ = generationkey(next);
    if (next != 0) return;
    // After the counter wraps, entries of the old generation 1 would come back to life. No key
    // has generation 0, so no zeroed entry matches one.
    std::fill_n(sets_, setcount, Set{});
    generation_ = generationkey(1);
}

}  // namespace oskant
