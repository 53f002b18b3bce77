/*
 * Appends one line at a time of mixed Korean, Japanese and ASCII text to the caller's string. A
 * first draw settles the kind of line, then further draws choose each word until the line is long
 * enough. The draws share one engine, so the text depends on the seed and on the order of the
 * calls.
 */
#include "bench/mixed_text.hpp"

#include <array>
#include <string_view>

#include "bench/gaiji_text.hpp"

namespace benchload {
namespace {

// Double-byte codes of common kanji and full-width punctuation in Shift-JIS.
constexpr std::array<std::uint16_t, 24> Kanji{
    0x93FA, 0x967B, 0x8CEA, 0x8A77, 0x8D91, 0x906C, 0x91E5, 0x8A77, 0x90B6, 0x8E9E, 0x8F91, 0x9441,
    0x88EA, 0x93F1, 0x8E4F, 0x944E, 0x8C8E, 0x8F54, 0x8A4A, 0x94AD, 0x8142, 0x8141, 0x8175, 0x8176};
constexpr std::array<std::string_view, 16> Words{
    "Seoul", "Korea", "KBS", "e-mail", "PC-98",  "DOS/V", "Windows", "MS-DOS",
    "the",   "and",   "OK",  "TV",     "CD-ROM", "NEC",   "IBM",     "FAX"};
constexpr std::array<std::string_view, 5> OptionLines{"//vvoice", "//nvoice", "//delim -",
                                                      "//nath *", "//q"};

}  // namespace

void MixedText::line(std::string& s) {
    // Of 100 values, 0 to 3 give a blank line, 4 an option line, 5 to 14 a Japanese line and the
    // other 85 a Korean one.
    const unsigned kind = pick(100);
    if (kind < 4) {
        s += '\n';  // paragraph break
        return;
    }
    if (kind < 5) {
        s.append(OptionLines[pick(OptionLines.size())]).append("\n");
        return;
    }
    const std::size_t start = s.size();
    // A target of 30 to 99 bytes, tested before each word, so the last word may run past it.
    const std::size_t length = 30 + pick(70);
    const bool japanese = kind < 15;
    while (s.size() - start < length) {
        const unsigned what = pick(100);
        if (japanese ? what < 70 : what < 8) {
            kanjiword(s);
        } else if (what < 82) {
            koreanword(s);
        } else if (what < 90) {
            s.append(Words[pick(Words.size())]);
        } else if (what < 96) {
            s.append(std::to_string(pick(10000)));
        } else {
            s += "(.,?!:\"-"[pick(8)];
        }
        s += pick(10) == 0 ? ", " : " ";
    }
    // Overwrites the space after the last word; the target is at least 30, so the loop has run and
    // that space is there.
    s.back() = pick(3) == 0 ? '.' : ' ';
    s += '\n';
}

// Both ends of the distribution are included, hence n - 1; n must not be 0, or the subtraction
// wraps.
unsigned MixedText::pick(std::size_t n) {
    return static_cast<unsigned>(std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_));
}

// A skewed pick: small indices far more often, as in real text.
std::size_t MixedText::skewed(std::size_t n) {
    const double u = std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
    // With n = 1000, u = 0.5 gives 125, so half the draws fall in the first eighth. The remainder
    // keeps a product rounded up to n inside the range.
    return static_cast<std::size_t>(u * u * u * static_cast<double>(n)) % n;
}

void MixedText::koreanword(std::string& s) {
    const std::span<const std::uint16_t> syllables = syllablegaiji();
    const std::span<const std::uint16_t> letters = lettergaiji();
    const unsigned n = 1 + pick(4);
    for (unsigned i = 0; i < n; ++i)
        putcode(s, syllables[skewed(syllables.size())]);
    if (pick(40) == 0) putcode(s, letters[pick(letters.size())]);
}

void MixedText::kanjiword(std::string& s) {
    const unsigned n = 1 + pick(3);
    for (unsigned i = 0; i < n; ++i)
        putcode(s, Kanji[pick(Kanji.size())]);
}

}  // namespace benchload
