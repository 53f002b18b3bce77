/*
 * Converts Hangul to two-byte PC-98 gaiji codes. gaijiset reads the slot table once, on first use,
 * into lists of codes and a map from character to code. The spans and togaiji use that one set,
 * which lasts until the program ends.
 */
#include "bench/gaiji_text.hpp"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "common/hangul.hpp"
#include "common/kova.hpp"

namespace benchload {
namespace {

struct GaijiSet {
    std::vector<std::uint16_t> syllables;
    std::vector<std::uint16_t> letters;
    std::unordered_map<char32_t, std::uint16_t> codeof;
};

const GaijiSet& gaijiset() {
    static const GaijiSet set = [] {
        GaijiSet s;
        for (int i = 0; i < kova::slotcount; ++i) {
            const kova::SlotEntry& e = kova::SlotTable[static_cast<std::size_t>(i)];
            if (e.hangul == 0) continue;
            const std::uint16_t code = kova::topc98(kova::slotcode(i));
            (e.jamo != 0 ? s.letters : s.syllables).push_back(code);
            // emplace keeps the first code if a character has several slots.
            s.codeof.emplace(e.hangul, code);
        }
        return s;
    }();
    return set;
}

}  // namespace

void putcode(std::string& s, std::uint16_t code) {
    s += static_cast<char>(code >> 8);
    s += static_cast<char>(code & 0xFF);
}

std::span<const std::uint16_t> syllablegaiji() {
    return gaijiset().syllables;
}
std::span<const std::uint16_t> lettergaiji() {
    return gaijiset().letters;
}

std::string togaiji(std::string_view hangul) {
    const GaijiSet& set = gaijiset();
    std::string s;
    for (std::size_t at = 0; at < hangul.size();) {
        // decodeutf8 moves at past the character, so the loop has no step of its own.
        const auto found = set.codeof.find(kova::decodeutf8(hangul, at));
        if (found == set.codeof.end()) {
            const std::string word{hangul};
            std::fprintf(stderr, "no gaiji for a character of the word \"%s\"\n", word.c_str());
            std::exit(1);
        }
        putcode(s, found->second);
    }
    return s;
}

int finalconsonant(std::string_view hangul) {
    if (hangul.size() < 3) return 0;
    // Hangul takes three bytes in UTF-8. For 들, U+B4E4, the offset from U+AC00 is 2276, and 2276 %
    // 28 = 8, the liquid.
    std::size_t at = hangul.size() - 3;
    const char32_t last = kova::decodeutf8(hangul, at);
    return kova::issyllable(last) ? static_cast<int>((last - kova::firstsyllable) % 28) : 0;
}

}  // namespace benchload
