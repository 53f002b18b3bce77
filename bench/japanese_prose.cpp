/*
 * Builds Shift-JIS words and sentences from ranked lists. Everything appended must stay
 * double-byte, because KanjiText cuts the result at even offsets.
 */
#include "bench/japanese_prose.hpp"

#include <utility>

#include "bench/gaiji_text.hpp"
#include "bench/shift_jis_text.hpp"
#include "bench/vocabulary.hpp"

namespace benchload {
namespace {

std::vector<std::uint16_t> shuffledkanji() {
    const std::span<const std::uint16_t> codes = levelonekanji();
    std::vector<std::uint16_t> v(codes.begin(), codes.end());
    // The fixed seed makes the same kanji common on each run. The list must not be empty, or
    // size() - 1 would wrap.
    Random random(1983);
    for (std::size_t i = v.size() - 1; i > 0; --i)
        std::swap(v[i], v[random.below(i + 1)]);
    return v;
}

}  // namespace

// kanji_ must stay declared before kanjirank_, which takes its size.
JapaneseProse::JapaneseProse()
    : kanji_(shuffledkanji()),
      kanjirank_(kanji_.size(), 30),
      kana_(kanawords(), tosjis),
      katakana_(katakanawords(), tosjis) {}

void JapaneseProse::kanjiword(Random& random, std::string& out) const {
    for (std::size_t n = random.between(1, 3); n > 0; --n)
        putcode(out, kanji_[kanjirank_(random)]);
}

void JapaneseProse::sentence(Random& random, std::string& out) const {
    for (std::size_t parts = random.between(3, 10); parts > 0; --parts) {
        if (random.percent(8)) {
            out += katakana_(random);
        } else {
            kanjiword(random, out);
        }
        if (random.percent(80)) out += kana_(random);
        // No comma after the last part, where the full stop follows.
        if (parts > 1 && random.percent(15)) putcode(out, ideographiccomma);
    }
    putcode(out, ideographicstop);
}

}  // namespace benchload
