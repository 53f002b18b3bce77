// The WX-Roman parser: cuts the letters of a roman run into Hangul syllables (optional initial,
// vowel, optional final) in canonical spelling, and reads single letters after the nathsori
// prefix. A syllable is accepted only when the rest of its word parses too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bytes.hpp"
#include "hangul.hpp"
#include "jamo.hpp"
#include "settings.hpp"
#include "streams.hpp"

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

// The first row of the table, in order, with a spelling (form, then its alternatives) that text
// begins with; with capon only the first byte of the text is matched without regard to case.
std::optional<SpellingMatch> findspelling(std::string_view text, const SpellingTable& table,
                                          bool capon);

// The same for a text whose first eight bytes are packed (first byte lowest, bytes past the end
// of the text zero) and folded as the match reads them.
std::optional<SpellingMatch> findpacked(std::uint64_t text, const SpellingTable& table);

struct Syllable {
    kova::RomanForm spelling;  // initial, vowel and final forms
    std::size_t length = 0;    // bytes covered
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

    [[nodiscard]] bool isbreak(std::size_t pos, bool atisletter) const;
    // ASCII letters of either case other than the delimiter.
    [[nodiscard]] std::size_t letterrun(std::size_t pos) const;
    [[nodiscard]] std::size_t capcount(std::size_t pos) const;
    [[nodiscard]] std::optional<Letter> nathletter(std::size_t pos) const;

    // The syllable at pos, or nothing. Memoised, except under debug 5, whose trace shows every
    // call of the look-ahead.
    std::optional<Syllable> wxsyllable(std::size_t pos, bool requireinitial = false);
    // The same result by the plain recursive look-ahead, without the memo.
    std::optional<Syllable> wxsyllabledirect(std::size_t pos, bool requireinitial = false);

  private:
    // A syllable as the look-ahead finds it: the bytes it covers (0 for none), whether it
    // begins with an initial consonant, and the canonical forms of its jamo.
    struct Found {
        std::uint16_t length = 0;
        bool initial = false;
        std::array<const char*, 3> forms{};  // initial, vowel, final; null for none
    };
    Found evaluate(std::size_t pos, bool requireinitial, bool direct);
    bool parsesat(std::size_t pos, bool requireinitial, bool direct);
    void fillmemo(std::size_t pos);
    static std::optional<Syllable> syllableof(const Found& f, bool requireinitial);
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
    std::string_view line_;
    const char* text_ = nullptr;  // the line's bytes, with eight readable after them
    std::string copy_;            // a line that has no readable bytes after it, copied

    // memo_[pos] holds the result for every pos in [memolow_, memohigh_). That span always ends
    // where the bytes that a spelling can hold (letters and "@") stop, so every look-ahead from
    // inside it stays inside it. requireinitial only turns away a syllable without an initial.
    std::vector<Found> memo_;
    std::size_t memolow_ = 0;
    std::size_t memohigh_ = 0;
};

}  // namespace oskant
