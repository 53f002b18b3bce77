// The roman syllable parser on its own: how words are cut into syllables, the alternative
// spellings, the case rule and the look-ahead; nathsori letters; and the memoised parser
// against the plain recursive look-ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "common/jamo.hpp"
#include "common/settings.hpp"
#include "common/streams.hpp"
#include "oskant/roman_parser.hpp"
#include "tests/oskant_cases.hpp"

namespace {

using oskant::RomanParser;
using oskant::Syllable;
using oskanttest::capoff;
using oskanttest::delimh;
using oskanttest::plain;
using oskanttest::seox;
using oskanttest::WordCase;
using oskanttest::wordcases;

struct ParserBench {
    explicit ParserBench(int setup) : err(sink), parser(settings, err) {
        settings.capon = (setup & capoff) == 0;
        settings.seox = (setup & seox) != 0;
        if ((setup & delimh) != 0) settings.delim = 'h';
    }
    kova::FilterSettings settings;
    kova::StringSink sink;
    kova::OutBuffer err;
    RomanParser parser;
};

// The syllables of a word as the scan takes them, one delimiter skipped after each; where no
// syllable parses, "!" and the rest of the word.
std::string cut(RomanParser& parser, std::string_view word, char delim) {
    parser.setline(word);
    std::string r;
    std::size_t pos = 0;
    while (pos < word.size()) {
        if (!r.empty()) r += ' ';
        const std::optional<Syllable> s = parser.wxsyllable(pos);
        if (!s) {
            r += "!";
            r += word.substr(pos);
            break;
        }
        r += s->spelling.view();
        pos += s->length;
        if (pos < word.size() && word[pos] == delim) ++pos;
    }
    return r;
}

TEST(RomanParser, CutsWords) {
    for (const WordCase& c : wordcases) {
        ParserBench b(c.setup);
        EXPECT_EQ(cut(b.parser, c.word, b.settings.delim), c.syllables)
            << c.word << " setup " << c.setup;
    }
}

TEST(RomanParser, NathsoriLetters) {
    struct LetterCase {
        const char* text;
        const char* form;  // nullptr: no letter
        std::size_t length;
        int setup = plain;
    };
    const std::vector<LetterCase> cases{
        {"*kan", "k", 2},         {"*x", nullptr, 0}, {"k", nullptr, 0}, {"*_ps", nullptr, 0},
        {"*_ps", "_ps", 4, seox}, {"*0", "0", 2},     {"*a", "a", 2},    {"*lk", "rk", 3},
        {"*ngng", "00", 5},       {"*K", "k", 2},     {"*KK", "k", 2},   {"*KK", "kk", 3, capoff},
    };
    for (const LetterCase& c : cases) {
        ParserBench b(c.setup);
        b.parser.setline(c.text);
        const std::optional<oskant::Letter> l = b.parser.nathletter(0);
        if (c.form == nullptr) {
            EXPECT_FALSE(l) << c.text;
            continue;
        }
        ASSERT_TRUE(l) << c.text;
        EXPECT_EQ(l->form, c.form) << c.text;
        EXPECT_EQ(l->length, c.length) << c.text;
    }
}

TEST(RomanParser, BreaksAndRuns) {
    ParserBench b(plain);
    b.parser.setline("ab-C@d\x82");
    EXPECT_EQ(b.parser.letterrun(0), 2U);
    EXPECT_EQ(b.parser.letterrun(3), 1U);  // "@" ends a run
    EXPECT_EQ(b.parser.capcount(3), 1U);
    EXPECT_FALSE(b.parser.isbreak(0, false));
    EXPECT_TRUE(b.parser.isbreak(2, false));  // the delimiter
    EXPECT_TRUE(b.parser.isbreak(3, false));  // a capital under capon
    EXPECT_TRUE(b.parser.isbreak(4, false));
    EXPECT_FALSE(b.parser.isbreak(4, true));
    EXPECT_TRUE(b.parser.isbreak(6, true));  // a byte from 0x80 up
    EXPECT_TRUE(b.parser.isbreak(7, true));  // the end of the line
    b.settings.capon = false;
    EXPECT_FALSE(b.parser.isbreak(3, false));
}

TEST(RomanParser, DebugFiveTracesEveryCall) {
    ParserBench b(plain);
    b.settings.debugflags[4] = true;
    b.parser.setline("kan");
    ASSERT_TRUE(b.parser.wxsyllable(0));
    b.err.flush();
    EXPECT_EQ(b.sink.text, "wxsyllable(\"kan\")wxsyllable(\"n\")");
}

// Words on which the look-ahead branches or fails late, and many random ones over letters that
// combine into spellings, "@", the delimiter and capitals.
std::vector<std::string> lookaheadwords() {
    constexpr int randomwords = 3000;
    std::vector<std::string> words;
    words.reserve(wordcases.size() + 10 + randomwords);
    for (const WordCase& c : wordcases)
        words.emplace_back(c.word);
    for (const char* w : {"kakkakkakkx", "kakkakkakka", "anjanjanj", "dalgdalgi", "ngngng",
                          "sangeosangeox", "kwanghwamunx", "@@@", "a@i@a", "HanGugEo"}) {
        words.emplace_back(w);
    }
    std::mt19937 rng(20240601);
    const std::string alphabet = "kangeoluihsmptbdwy@-KAG";
    std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> length(1, 14);
    for (int i = 0; i < randomwords; ++i) {
        std::string w(length(rng), ' ');
        for (char& c : w)
            c = alphabet[letter(rng)];
        words.push_back(w);
    }
    return words;
}

void expectsame(const std::optional<Syllable>& memo, const std::optional<Syllable>& direct,
                const std::string& word, std::size_t pos, bool req) {
    ASSERT_EQ(memo.has_value(), direct.has_value()) << word << " at " << pos << " req " << req;
    if (!memo) return;
    EXPECT_EQ(memo->spelling.view(), direct->spelling.view()) << word << " at " << pos;
    EXPECT_EQ(memo->length, direct->length) << word << " at " << pos;
}

TEST(RomanParser, MemoAgreesWithPlainLookahead) {
    const std::vector<std::string> words = lookaheadwords();
    std::mt19937 rng(7);
    for (const int setup : {0, int{capoff}, int{seox}, capoff | seox}) {
        ParserBench b(setup);
        for (const std::string& w : words) {
            // Ascending as the scan asks, descending and shuffled to grow the memo every way.
            std::vector<std::size_t> order(w.size() + 1);
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            for (int pass = 0; pass < 3; ++pass) {
                if (pass == 1) std::reverse(order.begin(), order.end());
                if (pass == 2) std::shuffle(order.begin(), order.end(), rng);
                b.parser.setline(w);
                for (std::size_t pos : order) {
                    for (bool req : {false, true}) {
                        expectsame(b.parser.wxsyllable(pos, req),
                                   b.parser.wxsyllabledirect(pos, req), w, pos, req);
                    }
                }
            }
        }
    }
}

}  // namespace

// The one-step spelling index against the search it stands for: the tables tried in order, each
// row's spellings in order, the first prefix of the text winning. Every text of three bytes drawn
// from the letters, "@", a capital, a digit and the end of the text.
TEST(SpellingIndex, AgreesWithTheSearchItStandsFor) {
    using kova::JamoEntry;
    struct Search {
        const oskant::JamoKind& kind;
        std::vector<const JamoEntry*> tables;
        oskant::SpellingIndex index;
    };
    static constexpr oskant::JamoKind initials{kova::InitialTable, kova::OldInitialTable};
    static constexpr oskant::JamoKind vowels{kova::VowelTable, kova::OldVowelTable};
    static constexpr oskant::JamoKind finals{kova::FinalTable, kova::LongFinalTable,
                                             kova::OldFinalTable};
    // A search over parts of a kind, by their place in it.
    const auto search = [](const oskant::JamoKind& kind, std::initializer_list<std::size_t> parts) {
        std::vector<const JamoEntry*> tables;
        for (const std::size_t part : parts)
            tables.push_back(kind.tables.at(part));
        return Search{kind, tables, oskant::SpellingIndex{kind, parts}};
    };
    const std::vector<Search> searches{
        search(initials, {0}),  search(initials, {1, 0}), search(vowels, {0}),
        search(vowels, {1, 0}), search(finals, {0}),      search(finals, {1}),
        search(finals, {2}),
    };
    // The first byte matches without regard to case; with capon the others as they stand.
    const auto folded = [](const std::string& text, bool capon) {
        std::string f = text;
        for (std::size_t i = 0; i < f.size(); ++i) {
            if ((i == 0 || !capon) && f[i] >= 'A' && f[i] <= 'Z')
                f[i] = static_cast<char>(f[i] + 32);
        }
        return f;
    };
    std::string alphabet = "@AZ5";
    for (char c = 'a'; c <= 'z'; ++c)
        alphabet += c;
    alphabet += '\0';
    for (const Search& s : searches) {
        for (const bool capon : {false, true}) {
            for (const char a : alphabet) {
                for (const char b : alphabet) {
                    for (const char c : alphabet) {
                        const std::string text{a, b, c};
                        const std::string f = folded(text, capon);
                        std::string_view expected;
                        std::size_t length = 0;
                        for (const JamoEntry* table : s.tables) {
                            for (const JamoEntry* row = table; row->form && expected.empty();
                                 ++row) {
                                for (const char* sp :
                                     {row->form, row->alt1, row->alt2, row->alt3}) {
                                    if (sp != nullptr && f.starts_with(sp)) {
                                        expected = row->form;
                                        length = std::string_view{sp}.size();
                                        break;
                                    }
                                }
                            }
                            if (!expected.empty()) break;
                        }
                        const oskant::SpellingIndex::Match m = s.index.match(text.data(), capon);
                        const char* form = s.kind.forms[m.row];
                        EXPECT_EQ(form == nullptr ? "" : form, expected)
                            << "text " << text << " capon " << capon;
                        EXPECT_EQ(m.length, length) << "text " << text << " capon " << capon;
                    }
                }
            }
        }
    }
}
