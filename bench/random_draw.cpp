/*
 * Turns rank weights into running bounds on a scale of 2^32 and draws a rank by binary search
 * among them.
 */
#include "bench/random_draw.hpp"

#include <algorithm>

namespace benchload {

Zipf::Zipf(std::size_t n, std::size_t offset) {
    // Sums of correctly rounded quotients come out the same on every IEEE machine.
    double total = 0;
    for (std::size_t rank = 0; rank < n; ++rank)
        total += 1.0 / static_cast<double>(rank + 1 + offset);
    double sum = 0;
    upto_.reserve(n);
    for (std::size_t rank = 0; rank < n; ++rank) {
        sum += 1.0 / static_cast<double>(rank + 1 + offset);
        upto_.push_back(static_cast<std::uint64_t>(sum / total * 4294967296.0));
    }
    // Rounding could leave the last bound short, and a high draw would then return n. The list
    // must not be empty.
    upto_.back() = std::uint64_t{1} << 32;
}

std::size_t Zipf::operator()(Random& random) const {
    const std::uint64_t u = random.bits();
    // The first bound above u marks the rank, so a draw equal to a bound belongs to the next rank.
    return static_cast<std::size_t>(std::upper_bound(upto_.begin(), upto_.end(), u) -
                                    upto_.begin());
}

}  // namespace benchload
