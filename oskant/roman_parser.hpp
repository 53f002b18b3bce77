// The WX-Roman parser: cuts the letters of a roman run into Hangul syllables (optional initial,
// vowel, optional final) in canonical spelling, and reads single letters after the nathsori
// prefix. A syllable is accepted only when the rest of its word parses too.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.hpp"
#include "common/hangul.hpp"
#include "common/jamo.hpp"
#include "common/settings.hpp"
#include "common/streams.hpp"

namespace oskant {

// A byte that a syllable spelling can hold: a letter or "@". A look-ahead never reaches past a run
// of them.
constexpr bool spellingbyte(char c) {
    return kova::isletter(static_cast<unsigned char>(c)) || c == '@';
}

struct SpellingMatch {
    std::string_view form;  // the row's canonical form
    std::size_t length;     // bytes of the text that the matched spelling covers
};

// Calls f with every spelling of a jamo sub-table and its row's form, in table order.
template <typename F>
constexpr void forallspellings(const kova::JamoEntry* table, F f) {
    for (const kova::JamoEntry* row = table; row->form != nullptr; ++row) {
        for (const char* spelling : {row->form, row->alt1, row->alt2, row->alt3}) {
            if (spelling != nullptr) f(spelling, row->form);
        }
    }
}

// A jamo sub-table with its spellings grouped by their first byte, each group in table order
// (row by row, form before alternatives), so that a search tries only the spellings that can
// match. Each spelling is packed into an integer, first byte lowest, with a mask of its bytes:
// a text whose first bytes are packed the same way matches when they agree under the mask.
struct SpellingTable {
    struct Spelling {
        std::uint64_t bytes = 0;
        std::uint64_t mask = 0;
        std::uint8_t length = 0;
        std::string_view form;  // the row's canonical form
    };
    static constexpr std::size_t capacity = 160;  // the letter table has 151 spellings
    std::array<Spelling, capacity> spellings{};
    std::array<std::uint8_t, 129> group{};  // first byte b: spellings [group[b], group[b + 1])

    constexpr explicit SpellingTable(const kova::JamoEntry* table) {
        std::array<std::uint8_t, 128> count{};
        forallspellings(table, [&](const char* spelling, const char*) {
            ++count[static_cast<unsigned char>(spelling[0]) & 0x7F];
        });
        for (std::size_t b = 0; b < 128; ++b) {
            group[b + 1] = static_cast<std::uint8_t>(group[b] + count[b]);
        }
        std::array<std::uint8_t, 128> next{};
        for (std::size_t b = 0; b < 128; ++b)
            next[b] = group[b];
        forallspellings(table, [&](const char* spelling, const char* form) {
            Spelling& s = spellings[next[static_cast<unsigned char>(spelling[0]) & 0x7F]++];
            for (std::size_t i = 0; spelling[i] != '\0'; ++i) {
                s.bytes |= std::uint64_t{static_cast<unsigned char>(spelling[i])} << (8 * i);
                s.mask |= std::uint64_t{0xFF} << (8 * i);
                s.length = static_cast<std::uint8_t>(i + 1);
            }
            s.form = form;
        });
    }
};

// The first row of the table, in order, with a spelling (form, then its alternatives) that a
// text begins with, whose first eight bytes are packed (first byte lowest, bytes past the end of
// the text zero) and folded as the match reads them: the first byte without regard to case, with
// capon the rest as they stand, without it all without regard to case.
std::optional<SpellingMatch> findpacked(std::uint64_t text, const SpellingTable& table);

// The jamo of one kind (initials, vowels or finals) that a syllable can hold, numbered from 1 in
// the order of their tables (0 for none), so that a syllable is three small numbers.
struct JamoKind {
    static constexpr std::size_t capacity = 32;
    std::array<const kova::JamoEntry*, 3> tables{};  // the kind's parts, in the order of numbering
    std::array<std::size_t, 3> firsts{};             // the number of each part's first row
    std::size_t tablecount = 0;
    std::array<const char*, capacity> forms{};  // by number; forms[0] is null

    constexpr JamoKind(const kova::JamoEntry* first, const kova::JamoEntry* second)
        : tables{first, second}, tablecount(2) {
        number();
    }
    constexpr JamoKind(const kova::JamoEntry* first, const kova::JamoEntry* second,
                       const kova::JamoEntry* third)
        : tables{first, second, third}, tablecount(3) {
        number();
    }

  private:
    constexpr void number() {
        std::size_t n = 1;
        for (std::size_t i = 0; i < tablecount; ++i) {
            firsts.at(i) = n;
            for (const kova::JamoEntry* row = tables.at(i); row->form != nullptr; ++row)
                forms.at(n++) = row->form;
        }
    }
};

// The code of a byte in a spelling of a syllable's part: 1 to 26 for "a" to "z", 27 for "@", 0 for
// a byte that no such spelling holds; and the same with the capitals folded to small.
inline constexpr std::array<std::uint8_t, 256> SpellingCodes = [] {
    std::array<std::uint8_t, 256> codes{};
    for (unsigned c = 'a'; c <= 'z'; ++c)
        codes[c] = static_cast<std::uint8_t>(c - 'a' + 1);
    codes['@'] = 27;
    return codes;
}();
inline constexpr std::array<std::uint8_t, 256> FoldedCodes = [] {
    std::array<std::uint8_t, 256> codes = SpellingCodes;
    for (unsigned c = 'A'; c <= 'Z'; ++c)
        codes[c] = static_cast<std::uint8_t>(c - 'A' + 1);
    return codes;
}();

// Which row of a search over jamo tables, tried one after the other, matches the start of a
// text: the spellings looked up by the codes of the text's first three bytes, in one step and
// without a loop. Every spelling of a syllable's part has one to three bytes, each a small letter
// or "@"; a byte of any other kind (a capital that is not folded, the end of the text) matches no
// spelling. For each first two bytes a cell holds the winner among the spellings of one or two
// bytes and, where a three-byte spelling comes first in the search, the third bytes that select it.
struct SpellingIndex {
    static constexpr unsigned codeof(unsigned char c) { return SpellingCodes[c]; }
    struct Cell {
        std::uint32_t thirds = 0;  // bit c: a text whose third byte has code c takes the long row
        std::uint8_t longrow = 0;  // numbers of the rows, 0 for none
        std::uint8_t shortrow = 0;
        std::uint8_t shortlength = 0;
    };
    std::array<Cell, std::size_t{32} * 32> cells{};

    // The search over parts of a kind (by their place in it) in this order; the rows are
    // numbered as the kind numbers them. Each spelling, in the order of the search, claims the
    // cells that it matches and that no spelling of one or two bytes has claimed before it.
    constexpr SpellingIndex(const JamoKind& kind, std::initializer_list<std::size_t> search) {
        for (const std::size_t part : search) {
            const kova::JamoEntry* const table = kind.tables.at(part);
            for (const kova::JamoEntry* row = table; row->form != nullptr; ++row) {
                const auto number = static_cast<std::uint8_t>(
                    kind.firsts.at(part) + static_cast<std::size_t>(row - table));
                for (const char* spelling : {row->form, row->alt1, row->alt2, row->alt3}) {
                    if (spelling != nullptr) claim(spelling, number);
                }
            }
        }
    }

    struct Match {
        std::uint8_t row;     // 0 for none
        std::uint8_t length;  // bytes covered
    };
    // The start of a text, from which three bytes may be read (a byte after its end holds no
    // spelling). The first byte is matched without regard to case; with capon the others as
    // they stand, without it also without regard to case.
    [[nodiscard]] constexpr Match match(const char* text, bool capon) const {
        return match(text, capon ? SpellingCodes.data() : FoldedCodes.data());
    }
    // The same with the codes of the bytes after the first given.
    [[nodiscard]] constexpr Match match(const char* text, const std::uint8_t* rest) const {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
        const Cell& cell = cells[FoldedCodes[byte(0)] * 32U + rest[byte(1)]];
        if (((cell.thirds >> rest[byte(2)]) & 1U) != 0) return {cell.longrow, 3};
        return {cell.shortrow, cell.shortlength};
    }

  private:
    constexpr void claim(std::string_view spelling, std::uint8_t number) {
        if (spelling.empty() || spelling.size() > 3) throw "a spelling of one to three bytes";
        std::array<unsigned, 3> codes{};
        for (std::size_t i = 0; i < spelling.size(); ++i) {
            codes.at(i) = codeof(static_cast<unsigned char>(spelling[i]));
            if (codes.at(i) == 0) throw "a spelling of small letters and @";
        }
        const unsigned first = spelling.size() == 1 ? 0 : codes[1];
        const unsigned last = spelling.size() == 1 ? 31 : codes[1];
        for (unsigned c1 = first; c1 <= last; ++c1) {
            Cell& cell = cells.at(codes[0] * 32 + c1);
            if (cell.shortlength != 0) continue;  // every text here stops at an earlier row
            if (spelling.size() < 3) {
                cell.shortrow = number;
                cell.shortlength = static_cast<std::uint8_t>(spelling.size());
            } else {
                if (cell.longrow != 0 && cell.longrow != number) throw "one long row a cell";
                cell.thirds |= 1U << codes[2];
                cell.longrow = number;
            }
        }
    }
};

// The small letters that no spelling of an initial, a vowel or a final holds, with old letters
// on (oldletters) or off. A word that holds one of them, in either case, is cut into no
// syllables: each letter of a word that is cut stands in the spelling of one of its parts.
constexpr std::uint32_t spellingletters(bool oldletters) {
    std::uint32_t letters = 0;
    const auto take = [&](const kova::JamoEntry* table) {
        forallspellings(table, [&](const char* spelling, const char*) {
            for (const char* c = spelling; *c != '\0'; ++c) {
                if (kova::issmall(static_cast<unsigned char>(*c))) letters |= 1U << (*c - 'a');
            }
        });
    };
    for (const kova::JamoEntry* table :
         {kova::InitialTable, kova::VowelTable, kova::FinalTable, kova::LongFinalTable}) {
        take(table);
    }
    if (oldletters) {
        for (const kova::JamoEntry* table :
             {kova::OldInitialTable, kova::OldVowelTable, kova::OldFinalTable}) {
            take(table);
        }
    }
    return letters;
}
template <bool oldletters>
inline constexpr auto ForeignLetters = [] {
    constexpr std::uint32_t foreign = ~spellingletters(oldletters) & ((1U << 26) - 1);
    std::array<char, std::popcount(foreign)> letters{};
    std::size_t n = 0;
    for (unsigned c = 0; c < 26; ++c) {
        if (((foreign >> c) & 1U) != 0) letters.at(n++) = static_cast<char>('a' + c);
    }
    return letters;
}();

struct Syllable {
    kova::RomanForm spelling;  // initial, vowel and final forms
    std::size_t length = 0;    // bytes covered
};

// A syllable by the numbers of its jamo: initial, vowel and final, five bits each, initial
// highest; 0 for a part that it lacks.
using SyllableJamo = std::uint16_t;

struct ParsedSyllable {
    std::uint16_t length = 0;  // bytes covered, 0 for none
    SyllableJamo jamo = 0;
};

struct Letter {
    std::string_view form;
    std::size_t length = 0;  // bytes covered, prefix included
};

// Parses positions of one line. The settings are read as they stand; they change only between
// lines, so results are memoised per line.
class RomanParser {
  public:
    RomanParser(const kova::FilterSettings& settings, kova::OutBuffer& err)
        : settings_(settings), err_(err) {}

    // Starts a new line; the text must outlive the calls for it. A line from which eight bytes
    // may be read past its end (in a stretch of lines with padding) is read where it stands;
    // another is copied first.
    void setline(std::string_view line, bool readable = false);

    // Whether a spelling that ends at pos ends its word there: the end of the line, a byte that
    // no spelling holds, the delimiter, a capital under capon; "@" only where it is no letter.
    // The settings are taken as they stand.
    [[nodiscard]] bool isbreak(std::size_t pos, bool atisletter);
    // ASCII letters of either case other than the delimiter.
    [[nodiscard]] std::size_t letterrun(std::size_t pos) const;
    [[nodiscard]] std::size_t capcount(std::size_t pos) const;
    [[nodiscard]] std::optional<Letter> nathletter(std::size_t pos) const;
    // The letter whose spelling begins at text, as nathletter reads it after the prefix, under the
    // settings given; eight bytes are read. The line's end need not be known: no spelling holds a
    // carriage return or a newline, so none runs past it.
    static std::optional<SpellingMatch> letterat(const char* text, bool capon, bool seox);

    // The syllable at pos, or nothing. Memoised, except under debug 5, whose trace shows every
    // call of the look-ahead.
    std::optional<Syllable> wxsyllable(std::size_t pos, bool requireinitial = false);
    // The same result by the plain recursive look-ahead, without the memo.
    std::optional<Syllable> wxsyllabledirect(std::size_t pos, bool requireinitial = false);
    // The syllable at pos as wxsyllable finds it, by its jamo.
    ParsedSyllable syllableat(std::size_t pos);

    // The canonical spelling of a syllable: the forms of its jamo.
    static kova::RomanForm spellingof(SyllableJamo jamo);
    // The most that SyllableJamo takes, plus one.
    static constexpr std::size_t jamocount = std::size_t{1} << 15;

  private:
    // A syllable as the look-ahead finds it: the bytes it covers (0 for none) and its jamo.
    using Found = ParsedSyllable;
    static constexpr bool hasinitial(const Found& f) { return (f.jamo >> 10) != 0; }
    void lookahead();
    Found evaluate(std::size_t pos, bool requireinitial, bool direct);
    [[gnu::noinline]] Found withfinal(std::size_t pos, std::size_t p, SyllableJamo jamo,
                                      bool direct);
    [[gnu::noinline]] void tracecall(std::size_t pos);
    bool parsesat(std::size_t pos, bool requireinitial, bool direct);
    [[gnu::noinline]] Found memoized(std::size_t pos);
    [[gnu::noinline]] void fillfrom(std::size_t pos);
    static std::optional<Syllable> syllableof(const Found& f, bool requireinitial);
    // isbreak at a position up to the end of the line, where the line end (or the copy's NULs)
    // breaks as the end does: "@" goes on where it is a letter (even as the delimiter), a letter
    // as a spelling reads it unless it is the delimiter.
    [[nodiscard]] bool breaksat(std::size_t pos, bool atisletter) const {
        const auto c = static_cast<unsigned char>(text_[pos]);
        const unsigned code = look_.codes[c];
        const bool at = c == '@';
        const bool other = (code == 0) | (c == look_.delim);
        return (at & !atisletter) | ((!at) & other);  // without a branch
    }
    [[nodiscard]] std::string_view from(std::size_t pos) const {
        return pos < line_.size() ? line_.substr(pos) : std::string_view{};
    }
    // The eight bytes at pos packed, zero from the end of the line on, folded as a spelling
    // match reads them: with capon the first byte alone, without it all.
    [[nodiscard]] std::uint64_t packed(std::size_t pos) const {
        if (pos >= line_.size()) return 0;
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, text_ + pos, 8);
        const std::size_t rest = line_.size() - pos;
        if (rest < 8) bytes &= (std::uint64_t{1} << (8 * rest)) - 1;
        return settings_.capon ? (bytes | capital(bytes & 0xFF)) : bytes | capitals(bytes);
    }
    // 0x20 in every byte of the eight that holds a capital, for folding it.
    static constexpr std::uint64_t capitals(std::uint64_t bytes) {
        constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FU;
        constexpr std::uint64_t each = 0x0101010101010101U;
        const std::uint64_t seven = bytes & low7;
        const std::uint64_t fromA = seven + each * (0x80 - 'A');      // top bit: at least "A"
        const std::uint64_t pastZ = seven + each * (0x80 - 'Z' - 1);  // top bit: past "Z"
        return (fromA & ~pastZ & ~bytes & ~low7) >> 2;
    }
    static constexpr std::uint64_t capital(std::uint64_t byte) {
        return byte >= 'A' && byte <= 'Z' ? 0x20 : 0;
    }
    [[nodiscard]] std::optional<SpellingMatch> find(std::size_t pos,
                                                    const SpellingTable& table) const {
        return findpacked(packed(pos), table);
    }

    const kova::FilterSettings& settings_;
    kova::OutBuffer& err_;
    // What the look-ahead takes from the settings, taken again before the first look-ahead of
    // each word (they change only between lines): the codes of a spelling's bytes after its
    // first, the searches, the delimiter, old letters and the trace.
    struct Lookahead {
        const std::uint8_t* codes = SpellingCodes.data();
        const SpellingIndex* initials = nullptr;
        const SpellingIndex* vowels = nullptr;
        unsigned char delim = '-';
        bool seox = false;
        bool traced = false;
    };
    Lookahead look_;
    std::string_view line_;
    const char* text_ = nullptr;  // the line's bytes, with eight readable after them
    std::string copy_;            // a line that has no readable bytes after it, copied

    // The results of the line's positions as the look-ahead asked for them: memo_[pos] holds one
    // when its stamp is the line's. A syllable is looked for first where the scan asks, and the
    // look-ahead then asks only the positions that it needs, each once: a word that does not
    // parse is most often known for one after its first letters. Each look-ahead nests one call
    // deeper, up to maxdepth; from there the rest of the word is filled from its end leftwards,
    // where every look-ahead finds its answer known, so the nesting is bounded whatever the
    // length of a word. requireinitial only turns away a syllable without an initial.
    struct Memo {
        Found found;
        std::uint32_t stamp = 0;
    };
    static constexpr unsigned maxdepth = 48;
    std::vector<Memo> memo_;
    std::uint32_t stamp_ = 0;
    unsigned depth_ = 0;
};

}  // namespace oskant
