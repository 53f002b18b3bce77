/*
 * Checks the byte classes and the small text routines at their edges, where a wrong comparison
 * would show. The tests share no state and can run in any order. Searches report a miss as none,
 * because 0 is a real position, while toklen and kwmatch return lengths and report it as 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/bytes.hpp"
#include "common/text.hpp"

namespace {

using kova::none;

TEST(ByteClasses, LeadKanaAndTrailBoundaries) {
    struct Case {
        unsigned byte;
        bool lead;
        bool kana;
        bool trail;
    };
    // The rows stand on both sides of each boundary. Trail bytes run from 0x40 to 0xFC with a hole
    // at 0x7F, and take in the lead and kana ranges, so a byte's role cannot be told from its
    // value alone.
    const Case cases[] = {
        {0x3F, false, false, false}, {0x40, false, false, true},  {0x7E, false, false, true},
        {0x7F, false, false, false}, {0x80, true, false, true},   {0x9F, true, false, true},
        {0xA0, false, true, true},   {0xDF, false, true, true},   {0xE0, true, false, true},
        {0xFC, true, false, true},   {0xFD, false, false, false}, {0xFF, false, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(kova::islead(c.byte), c.lead) << std::hex << c.byte;
        EXPECT_EQ(kova::iskana(c.byte), c.kana) << std::hex << c.byte;
        EXPECT_EQ(kova::istrail(c.byte), c.trail) << std::hex << c.byte;
    }
}

TEST(ByteClasses, CodeStringIsHighByteFirstAndEmptyForSingleBytes) {
    // 0xF040 gives F0 and then 40. A code with a zero high byte gives an empty string and not its
    // low byte.
    EXPECT_EQ(kova::codestr(0xF040).view(), "\xF0\x40");
    EXPECT_EQ(kova::codestr(0x0041).view(), "");
    EXPECT_EQ(kova::fwperiod(), "\x81\x44");
    EXPECT_EQ(kova::fwcomma(), "\x81\x43");
    EXPECT_EQ(kova::fwspace(), "\x81\x40");
}

TEST(ByteClasses, BlankLineAndNoRoman) {
    EXPECT_TRUE(kova::isblankline(""));
    EXPECT_TRUE(kova::isblankline("\t"));
    // The full-width space is not a blank here, so the line counts as text.
    EXPECT_FALSE(kova::isblankline(" \x81\x40"));

    EXPECT_TRUE(kova::noroman("", '-'));
    EXPECT_TRUE(kova::noroman("123 ,.", '-'));
    EXPECT_FALSE(kova::noroman("1-2", '-'));
    EXPECT_FALSE(kova::noroman("1_2", '_'));
    EXPECT_FALSE(kova::noroman("a@b", '-'));
    EXPECT_FALSE(kova::noroman("1@2", '-'));
    // The second argument counts as roman even when it is a blank: the blank in "123 ,." passes
    // with '-', but not when it is that argument itself.
    EXPECT_FALSE(kova::noroman(" ", ' '));
    // Bytes are tested one by one: a trail byte that is a letter counts.
    EXPECT_FALSE(kova::noroman("\x82\x61", '-'));
    EXPECT_FALSE(kova::noroman("\x81\x40", '-'));  // 0x40 is the at sign
    // 0x5B is the bracket just after Z, neither a letter nor the at sign.
    EXPECT_TRUE(kova::noroman("\x81\x5B", '-'));
}

TEST(TextRoutines, BlanksAndTokens) {
    EXPECT_EQ(kova::toklen("abc def"), 3u);
    EXPECT_EQ(kova::toklen("\tabc"), 0u);
    EXPECT_EQ(kova::toklen(""), 0u);
    EXPECT_EQ(kova::skipblank("\t \t"), none);
    EXPECT_EQ(kova::skipblank(""), none);
    EXPECT_EQ(kova::skipblank(" //x"), 1u);
    // The result is where the trailing blanks begin: 2 for "ab  ", and 0 when the whole text is
    // blank.
    EXPECT_EQ(kova::trailblank("ab  "), 2u);
    EXPECT_EQ(kova::trailblank("  "), 0u);
    EXPECT_EQ(kova::trailblank("a b"), none);
    EXPECT_EQ(kova::trailblank("ab"), none);
    EXPECT_EQ(kova::trailblank("x\t"), 1u);
}

TEST(TextRoutines, SearchNeverFindsAnEmptyPattern) {
    // An ordinary string search finds an empty pattern at 0; here it must be a miss.
    EXPECT_EQ(kova::findstr("abc", ""), none);
    EXPECT_EQ(kova::findstr("", ""), none);
    EXPECT_EQ(kova::findstr("a]]b", "]]"), 1u);
    EXPECT_EQ(kova::findstr("ab", "abc"), none);
    EXPECT_EQ(kova::findbyte("a\xF0x", '\xF0'), 1u);
    EXPECT_EQ(kova::findbyte("abc", 'd'), none);
}

TEST(TextRoutines, KeywordMatchIsAPrefixMatchFoldingCase) {
    struct Case {
        const char* keyword;
        const char* text;
        bool firstonly;
        std::size_t result;
    };
    // The result is the keyword's length when the text begins with it, so "kwx" gives 2 for "kw"
    // and the caller must look at what follows. With firstonly just the first letter is folded:
    // "Kwa" matches "kwa" and "KWA" does not.
    const Case cases[] = {
        {"capon", "cap", false, 0}, {"dosv", "DOSV", false, 4},
        {"kw", "kwx", false, 2},    {"kwa", "Kwa", true, 3},
        {"kwa", "KWA", true, 0},    {"kwa", "KWA", false, 3},
        {"", "anything", false, 0}, {"capoff", "capoffx", false, 6},
        {"Dosv", "dosv", false, 0},  // the keyword itself is never folded
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kova::kwmatch(c.keyword, c.text, c.firstonly), c.result)
            << c.keyword << " / " << c.text;
    }
}

TEST(TextRoutines, StrlowerChangesOnlyAsciiCapitals) {
    // @ and [ are the neighbours of A and Z, and 0xC1 is a capital in Latin-1; all three must stay
    // as they are.
    std::string s = "AbZ@[\x82\x60\xC1";
    kova::strlower(s);
    EXPECT_EQ(s, "abz@[\x82\x60\xC1");
}

}  // namespace
