#include "oskant/short_words.hpp"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

namespace oskant {

void ShortWords::Free::operator()(void* p) const {
    std::free(p);
}

// One set more than are used, so that they can start on a cache line.
ShortWords::ShortWords()
    : memory_(std::calloc(setcount + 1, sizeof(Set))),
      sets_(firstset(memory_.get())),
      frontmemory_(std::calloc(frontcount, sizeof(Front))),
      front_(firstfront(frontmemory_.get())) {}

ShortWords::Front* ShortWords::firstfront(void* memory) {
    if (memory == nullptr) throw std::bad_alloc();
    return std::launder(static_cast<Front*>(memory));
}

ShortWords::Set* ShortWords::firstset(void* memory) {
    if (memory == nullptr) throw std::bad_alloc();
    std::size_t space = (setcount + 1) * sizeof(Set);
    void* at = memory;
    std::align(alignof(Set), setcount * sizeof(Set), at, space);
    return std::launder(static_cast<Set*>(at));
}

bool ShortWords::store(Key key, std::string_view output, bool endsparsed) {
    if (output.size() > maxoutput) return false;
    Set& set = sets_[setof(key)];
    // The newest entry stands first; the oldest one goes.
    for (std::size_t way = ways - 1; way > 0; --way) {
        set.keys[way] = set.keys[way - 1];
        set.outs[way] = set.outs[way - 1];
    }
    Output out = 0;
    for (std::size_t i = 0; i < output.size(); ++i)
        out |= Output{static_cast<unsigned char>(output[i])} << (8 * i);
    out |= Output{output.size() | (endsparsed ? 8U : 0U)} << 56;
    set.keys[0] = key;
    set.outs[0] = out;
    return true;
}

void ShortWords::clear() {
    count_ = (count_ + 1) % 256;
    generation_ = markof(count_);
    if (count_ != 0) return;
    // After the counter wraps, entries of the old generation 0 would come back to life.
    std::fill_n(sets_, setcount, Set{});
    std::fill_n(front_, frontcount, Front{});
}

}  // namespace oskant
