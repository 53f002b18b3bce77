// The WX-Roman parser: cuts the letters of a roman run into Hangul syllables (optional initial,
// vowel, optional final) in canonical spelling, and reads single letters after the nathsori
// prefix. A syllable is accepted only when the rest of its word parses too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "hangul.hpp"
#include "jamo.hpp"
#include "settings.hpp"
#include "streams.hpp"

namespace oskant {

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
// match and never measures one.
struct SpellingTable {
    struct Spelling {
        std::string_view text;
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
            spellings[next[static_cast<unsigned char>(spelling[0]) & 0x7F]++] = {spelling, form};
        });
    }
};

// The first row of the table, in order, with a spelling (form, then its alternatives) that text
// begins with; with capon only the first byte of the text is matched without regard to case.
std::optional<SpellingMatch> findspelling(std::string_view text, const SpellingTable& table,
                                          bool capon);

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

    // Starts a new line; the text must outlive the calls for it.
    void setline(std::string_view line);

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
    std::optional<Syllable> evaluate(std::size_t pos, bool requireinitial, bool direct,
                                     bool* initialfound = nullptr);
    bool parsesat(std::size_t pos, bool requireinitial, bool direct);
    void fillmemo(std::size_t pos);
    [[nodiscard]] std::string_view from(std::size_t pos) const {
        return pos < line_.size() ? line_.substr(pos) : std::string_view{};
    }

    const kova::FilterSettings& settings_;
    kova::OutBuffer& err_;
    std::string_view line_;

    // memo_[pos][requireinitial] holds the result for every pos in [memolow_, memohigh_). That
    // span always ends where the bytes that a spelling can hold (letters and "@") stop, so
    // every look-ahead from inside it stays inside it.
    std::vector<std::array<std::optional<Syllable>, 2>> memo_;
    std::size_t memolow_ = 0;
    std::size_t memohigh_ = 0;
};

}  // namespace oskant
