#include "common/ks_syllables.hpp"

#include <string_view>

#include "common/hangul.hpp"
#include "common/ks_rows.hpp"

namespace kova {
namespace {

constexpr int blocksize = lastsyllable - firstsyllable + 1;

constexpr std::array<std::int16_t, blocksize> buildinverse(
    const std::array<char32_t, kscount>& ks) {
    std::array<std::int16_t, blocksize> inverse{};
    for (auto& i : inverse)
        i = -1;
    for (std::size_t i = 0; i < ks.size(); ++i)
        inverse[ks[i] - firstsyllable] = static_cast<std::int16_t>(i);
    return inverse;
}

}  // namespace

constinit const std::array<char32_t, kscount> KsSyllables = buildks();

namespace {
constinit const std::array<std::int16_t, blocksize> KsInverse = buildinverse(buildks());
}

std::int16_t ksnumber(char32_t syllable) {
    return issyllable(syllable) ? KsInverse[syllable - firstsyllable] : std::int16_t{-1};
}

}  // namespace kova
