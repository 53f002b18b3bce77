/*
 * Checks the shape of the jamo tables and that a search taking the first match in them always gets
 * the longest one. The helpers walk each table up to the row whose form is null.
 * expectlongestfirst tests the order of spellings directly, and split then uses the same table
 * orders to take apart the roman form of the syllable slots. A change of search order must be made
 * in both places.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/jamo.hpp"
#include "common/kova.hpp"

namespace {

using Table = const kova::JamoEntry*;

// The table must end in a row with a null form, or the loop runs past it.
std::size_t rows(Table t) {
    std::size_t n = 0;
    while (t[n].form != nullptr)
        ++n;
    return n;
}

// Every spelling of the tables, in the order a first-match search sees them.
std::vector<std::string_view> spellings(std::initializer_list<Table> tables, bool withalts) {
    // The views point at the tables' own strings; nothing is copied.
    std::vector<std::string_view> all;
    for (Table t : tables) {
        for (std::size_t i = 0; t[i].form != nullptr; ++i) {
            all.emplace_back(t[i].form);
            if (!withalts) continue;
            // Alternates come right after their row's form, as a search going row by row would
            // meet them.
            for (const char* a : {t[i].alt1, t[i].alt2, t[i].alt3}) {
                if (a != nullptr) all.emplace_back(a);
            }
        }
    }
    return all;
}

// A first match is the longest match when no spelling follows a shorter spelling that begins it.
void expectlongestfirst(std::initializer_list<Table> tables, bool withalts, const char* what) {
    const auto all = spellings(tables, withalts);
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            // If "k" stood before "kk", a search in "kka" would stop at "k" and never reach the
            // longer spelling. Equal spellings pass, since the size test is strict.
            EXPECT_FALSE(all[j].size() < all[i].size() && all[i].starts_with(all[j]))
                << what << ": " << all[i] << " after " << all[j];
        }
    }
}

TEST(JamoTables, RowCountsAndClasses) {
    // A cls of 0 means that the rows differ in class, and the check by row is left out.
    struct Case {
        Table table;
        std::size_t rows;
        std::int16_t cls;
    };
    const Case cases[] = {{kova::InitialTable, 18, 1},
                          {kova::OldInitialTable, 8, 0x1001},
                          {kova::VowelTable, 21, 2},
                          {kova::OldVowelTable, 4, 0x1002},
                          {kova::FinalTable, 13, 3},
                          {kova::LongFinalTable, 14, 3},
                          {kova::OldFinalTable, 4, 0x1003},
                          {kova::LetterTable, 94, 0},
                          {kova::LetterFragmentTable, 7, 0x1004}};
    for (const Case& c : cases) {
        // ASSERT and not EXPECT: with a wrong count, the lines below would index the wrong row or
        // go past the table.
        ASSERT_EQ(rows(c.table), c.rows);
        const kova::JamoEntry& end = c.table[c.rows];
        EXPECT_TRUE(end.variant == nullptr && end.alt1 == nullptr && end.voicesNext == 0 &&
                    end.jamoClass == 0);
        for (std::size_t i = 0; i < c.rows; ++i) {
            const kova::JamoEntry& e = c.table[i];
            if (c.cls != 0) {
                EXPECT_EQ(e.jamoClass, c.cls) << e.form;
            }
            if (e.variant != nullptr) {
                // The texts are compared, not the pointers, and a variant without an alt1 fails.
                EXPECT_STREQ(e.variant, e.alt1) << e.form;
            }
        }
    }
    int old = 0;
    for (std::size_t i = 0; i < rows(kova::LetterTable); ++i) {
        const std::int16_t cls = kova::LetterTable[i].jamoClass;
        // Old and modern letters share class 4 under the mask and differ in the old letter bit,
        // which 44 of the 94 rows must carry.
        EXPECT_EQ(cls & kova::classmask, 4);
        old += (cls & kova::oldletterbit) != 0;
    }
    EXPECT_EQ(old, 44);
}

TEST(JamoTables, FirstMatchIsLongestMatchInEverySearchOrder) {
    // The old tables come first, so a modern spelling that begins an old one cannot hide it.
    expectlongestfirst({kova::OldInitialTable, kova::InitialTable}, false, "initials");
    expectlongestfirst({kova::OldVowelTable, kova::VowelTable}, false, "vowels");
    expectlongestfirst({kova::OldFinalTable, kova::LongFinalTable, kova::FinalTable}, false,
                       "finals");
    // Only here are the alternates part of the order tested.
    expectlongestfirst({kova::LetterTable}, true, "letters");
    expectlongestfirst({kova::LetterFragmentTable, kova::LetterTable}, false, "fragments");
}

// First prefix match of text in the tables, tried in turn; returns the match length or 0.
std::size_t firstmatch(std::string_view text, std::initializer_list<Table> tables) {
    // A match in an earlier table wins even if a later one holds a longer form, so the order of
    // the list matters.
    for (Table t : tables) {
        for (std::size_t i = 0; t[i].form != nullptr; ++i) {
            if (text.starts_with(t[i].form)) return std::string_view(t[i].form).size();
        }
    }
    return 0;
}

// The three parts of a syllable's roman form, as the romaniser splits it.
std::vector<std::size_t> split(std::string_view roman, bool old) {
    const std::size_t i = old ? firstmatch(roman, {kova::OldInitialTable, kova::InitialTable})
                              : firstmatch(roman, {kova::InitialTable});
    // Without an initial i is 0 and nothing is removed, so a syllable may begin with its vowel.
    roman.remove_prefix(i);
    const std::size_t v = old ? firstmatch(roman, {kova::OldVowelTable, kova::VowelTable})
                              : firstmatch(roman, {kova::VowelTable});
    roman.remove_prefix(v);
    const std::size_t f =
        roman.empty() ? 0
        : old ? firstmatch(roman, {kova::OldFinalTable, kova::LongFinalTable, kova::FinalTable})
              : firstmatch(roman, {kova::LongFinalTable, kova::FinalTable});
    // The last number is what no table matched: if "kak" splits into k, a and k, the result is 1,
    // 1, 1, 0.
    return {i, v, f, roman.size() - f};
}

TEST(JamoTables, EverySyllableSlotSplitsWithNothingLeftOver) {
    for (const kova::SlotEntry& e : kova::SlotTable) {
        if (e.hangul == 0 || e.jamo != 0) continue;
        const auto modern = split(e.roman.view(), false);
        // The vowel is the one part that must be there; initial and final may be 0.
        EXPECT_GT(modern[1], 0u) << e.roman.view();
        EXPECT_EQ(modern[3], 0u) << e.roman.view();
        // Adding the old tables must not change how a modern syllable splits.
        EXPECT_EQ(split(e.roman.view(), true), modern) << e.roman.view();
    }
}

TEST(JamoTables, LetterSlotFormsAreLetterTableForms) {
    // Alternates are left out, so a slot spelled with one fails.
    const auto forms = spellings({kova::LetterTable}, false);
    for (const kova::SlotEntry& e : kova::SlotTable) {
        if (e.jamo == 0) continue;
        EXPECT_NE(std::find(forms.begin(), forms.end(), e.roman.view()), forms.end())
            << e.roman.view();
    }
}

}  // namespace
