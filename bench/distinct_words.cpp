#include "bench/distinct_words.hpp"

#include <bit>
#include <cstdio>
#include <cstdlib>

#include "bench/gaiji_text.hpp"

namespace benchload {
namespace {

// A bijection of [0, 2^bits): each step (multiplying by an odd number, adding, folding the
// high half into the low) is one.
std::uint64_t mix(std::uint64_t x, unsigned bits) {
    const std::uint64_t mask = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    for (const std::uint64_t odd :
         {0x9E3779B97F4A7C15u, 0xBF58476D1CE4E5B9u, 0x94D049BB133111EBu}) {
        x = (x * odd + 0x2545F4914F6CDD1Du) & mask;
        x ^= x >> (bits / 2 + 1);
    }
    return x;
}

// A bijection of [0, n), by walking the cycle of mix on the smallest power of two that holds
// n until it comes back inside.
std::uint64_t permute(std::uint64_t k, std::uint64_t n) {
    const auto bits = static_cast<unsigned>(std::bit_width(n - 1));
    do {
        k = mix(k, bits);
    } while (k >= n);
    return k;
}

}  // namespace

void DistinctWords::word(std::size_t syllables, std::string& out) {
    const std::span<const std::uint16_t> pool = syllablegaiji();
    for (;; ++syllables) {
        if (syllables > longest) {
            std::fputs("every word of random syllables has been made\n", stderr);
            std::exit(1);
        }
        std::uint64_t count = 1;
        for (std::size_t i = 0; i < syllables; ++i)
            count *= pool.size();
        if (made_[syllables] < count) {
            std::uint64_t index = permute(made_[syllables]++, count);
            for (std::size_t i = 0; i < syllables; ++i, index /= pool.size())
                putcode(out, pool[index % pool.size()]);
            return;
        }
    }
}

}  // namespace benchload
