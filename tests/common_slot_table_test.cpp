/*
 * Checks the table of gaiji slots and the functions around it from several sides. The table is
 * compared as a whole with a golden dump, then counted by kind and matched against the letter
 * forms and the romanization rule. The CodeSpace tests look up gaiji by code in the DOS/V and
 * PC-98 layouts and convert between the two. The last tests hold the KS syllable list against
 * iconv and run the romanization over the whole range of syllables.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "common/hangul.hpp"
#include "common/kova.hpp"
#include "common/ks_syllables.hpp"
#include "tests/support/utf8_text.hpp"

namespace {

using testsupport::utf8;

// One line per slot: DOS/V code, kind, character and roman form.
std::string slotdump() {
    std::ostringstream dump;
    for (int i = 0; i < kova::slotcount; ++i) {
        const kova::SlotEntry& e = kova::SlotTable[static_cast<std::size_t>(i)];
        char code[8];
        std::snprintf(code, sizeof code, "%04X", kova::slotcode(i));
        dump << code;
        // A hangul value of 0 marks an empty slot. Its roman field is still dumped, so a change
        // there shows up too.
        if (e.hangul == 0) {
            dump << " empty " << e.roman.view() << '\n';
        } else {
            // A nonzero jamo field marks a letter, and zero a syllable. Slot 1, for example, gives
            // "F041 syllable 송 song".
            dump << (e.jamo != 0 ? " letter " : " syllable ") << utf8(e.hangul) << ' '
                 << e.roman.view() << '\n';
        }
    }
    return dump.str();
}

TEST(SlotTable, MatchesTheGoldenDump) {
    // Both files are opened in binary mode, so the comparison and the written copy are byte for
    // byte.
    std::ifstream file(SLOT_DUMP_PATH, std::ios::binary);
    std::stringstream expected;
    expected << file.rdbuf();
    const std::string actual = slotdump();
    // Reading through rdbuf leaves the state of the file stream alone, so !file here means that
    // the golden file could not be opened.
    if (!file || actual != expected.str()) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the failure is reported. It lands in the working directory.
        std::ofstream("slot_table.actual", std::ios::binary) << actual;
        FAIL() << "slot table differs from " << SLOT_DUMP_PATH
               << "; the table as built is in slot_table.actual";
    }
}

TEST(SlotTable, HoldsTheStatedNumbersOfEachKind) {
    int empty = 0;
    int letters = 0;
    int syllables = 0;
    int ks = 0;
    int others = 0;
    std::set<char32_t> seen;
    for (int i = 0; i < kova::slotcount; ++i) {
        const kova::SlotEntry& e = kova::SlotTable[static_cast<std::size_t>(i)];
        if (e.hangul == 0) {
            EXPECT_EQ(e.roman.view(), "-");
            ++empty;
            continue;
        }
        // Characters must be unique across letters and syllables together. Empty slots have left
        // the loop body by now, or their shared 0 would count as a repeat.
        EXPECT_TRUE(seen.insert(e.hangul).second) << "drawn twice: slot " << i;
        if (e.jamo != 0) {
            ++letters;
            continue;
        }
        ++syllables;
        EXPECT_EQ(e.roman.view(), kova::syllableroman(e.hangul).view());
        // The first five slots count as syllables but in neither of these two groups, so 5 + 1715
        // + 81 gives the 1801 syllables.
        if (i >= 5) (kova::ksnumber(e.hangul) >= 0 ? ks : others) += 1;
    }
    // Each slot falls into one of three kinds, so 68 + 51 + 1801 = 1920 has to equal slotcount. A
    // change that fills an empty slot moves two of these numbers.
    EXPECT_EQ(empty, 68);
    EXPECT_EQ(letters, 51);
    EXPECT_EQ(syllables, 1801);
    EXPECT_EQ(ks, 1715);
    EXPECT_EQ(others, 81);
}

TEST(SlotTable, FirstFiveSlotsHoldFrequentSyllablesTheSetOtherwiseLacks) {
    const char* romans[] = {"paek", "song", "jak", "je", "haes"};
    const char32_t chars[] = {U'백', U'송', U'작', U'제', U'햇'};
    int withgaiji = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(kova::SlotTable[static_cast<std::size_t>(i)].roman.view(), romans[i]);
        EXPECT_EQ(kova::SlotTable[static_cast<std::size_t>(i)].hangul, chars[i]);
        EXPECT_GE(kova::ksnumber(chars[i]), 0);
    }
    std::set<char32_t> ksdrawn;
    for (const kova::SlotEntry& e : kova::SlotTable) {
        // The 0 of an empty slot has no KS number, so empty slots drop out without a check of
        // their own.
        if (e.jamo == 0 && kova::ksnumber(e.hangul) >= 0) ksdrawn.insert(e.hangul);
    }
    withgaiji = static_cast<int>(ksdrawn.size());
    // This count takes in the first five slots, which the test above leaves out: 1715 + 5 = 1720.
    EXPECT_EQ(withgaiji, 1720);
}

TEST(SlotTable, LetterFormsStandWhereTheirCodesSay) {
    std::set<char32_t> letters;
    for (const kova::LetterForm& l : kova::LetterForms) {
        const kova::SlotEntry& e =
            kova::SlotTable[static_cast<std::size_t>(kova::slotindex(l.code))];
        EXPECT_EQ(e.hangul, l.hangul) << std::hex << l.code;
        EXPECT_EQ(e.jamo, 1);
        EXPECT_EQ(e.roman.view(), l.roman);
        letters.insert(l.hangul);
    }
    EXPECT_EQ(letters.size(), 51u);
    // The set is ordered, so its two ends are the lowest and the highest letter. Together with the
    // size this pins the range that firstletter and lastletter state.
    EXPECT_EQ(*letters.begin(), kova::firstletter);
    EXPECT_EQ(*letters.rbegin(), kova::lastletter);
}

TEST(CodeSpace, GaijiLookupInBothLayouts) {
    struct Case {
        unsigned code;
        bool dosv;
        const char* roman;  // nullptr: no gaiji
        kova::PieceType type;
    };
    // The same gaiji has a different code in each layout: "hak" is F95E in DOS/V and F4BD in
    // PC-98. The codes without a gaiji cover trail bytes such as 20, 7F and FD, the neighbours of
    // the PC-98 range at EB9E and F59F, and codes such as F9CA that lie within the DOS/V range but
    // have nothing drawn.
    const Case cases[] = {
        {0xF95E, true, "hak", kova::syllable},   {0xF0D1, true, "kyo", kova::syllable},
        {0xF4BD, false, "hak", kova::syllable},  {0xEC72, false, "kyo", kova::syllable},
        {0xF071, true, "ka", kova::syllable},    {0xEBD0, false, "ka", kova::syllable},
        {0xF045, true, "nh", kova::letter},      {0xEBA4, false, "nh", kova::letter},
        {0xEC7E, false, "kuj", kova::syllable},  {0xEC7F, false, nullptr, kova::plain},
        {0xEC9E, false, "kil", kova::syllable},  {0xEC9F, false, "kim", kova::syllable},
        {0xEC20, false, nullptr, kova::plain},   {0xEC21, false, nullptr, kova::plain},
        {0xECFD, false, nullptr, kova::plain},   {0xF531, false, nullptr, kova::plain},
        {0xEB9E, false, nullptr, kova::plain},   {0xF59F, false, nullptr, kova::plain},
        {0xEB9F, false, "paek", kova::syllable}, {0xF59E, false, "ssaek", kova::syllable},
        {0xF07F, true, nullptr, kova::plain},    {0xF0FD, true, nullptr, kova::plain},
        {0xF9CA, true, nullptr, kova::plain},    {0xF9F0, true, nullptr, kova::plain},
        {0xF03F, true, nullptr, kova::plain},    {0xFA40, true, nullptr, kova::plain},
        {0xEC41, false, "kel", kova::syllable},  {0xF041, true, "song", kova::syllable},
        {0xEF40, true, nullptr, kova::plain},    {0xF640, false, nullptr, kova::plain},
        {0xF054, true, "0", kova::letter},       {0xEB00, false, nullptr, kova::plain},
    };
    for (const Case& c : cases) {
        // The lookup takes lead and trail byte apart: F95E is passed as F9 and 5E.
        const auto g = kova::gaijilookup(c.code >> 8, c.code & 0xFF, c.dosv);
        if (c.roman == nullptr) {
            EXPECT_FALSE(g.has_value()) << std::hex << c.code;
        } else {
            ASSERT_TRUE(g.has_value()) << std::hex << c.code;
            EXPECT_EQ(g->roman, c.roman) << std::hex << c.code;
            EXPECT_EQ(g->type, c.type) << std::hex << c.code;
        }
    }
}

TEST(CodeSpace, LayoutsMapOneToOneOverTheShiftJisTrailBytes) {
    std::set<unsigned> dosvcodes;
    for (unsigned lead = 0xEB; lead <= 0xF5; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            // 7F is no trail byte in Shift-JIS, so a row has 188 codes, not 189.
            if (trail == 0x7F) continue;
            const unsigned pc98 = lead << 8 | trail;
            // The PC-98 range starts and ends in the middle of a row: 94 codes from EB9F, nine
            // full rows of 188 and 94 codes up to F59E make 1880.
            if (pc98 < 0xEB9F || pc98 > 0xF59E) continue;
            const kova::GaijiCode dosv = kova::todosv(static_cast<kova::GaijiCode>(pc98));
            EXPECT_EQ(kova::topc98(dosv), pc98) << std::hex << pc98;
            EXPECT_GE(dosv, 0xF040u);
            EXPECT_LE(dosv, 0xF9FCu);
            dosvcodes.insert(dosv);
        }
    }
    // As many distinct results as inputs means that no two codes fall together. Ten DOS/V rows of
    // 188 also make 1880, so the range F040 to F9FC is filled without gaps.
    EXPECT_EQ(dosvcodes.size(), 1880u);
    // These lie where a row ends or 7F is skipped. F0DE is code 157 of its row, counted from 0;
    // the first 94 fill the rest of row EB, and the other 63 lead from EC40 to EC7F, which is
    // skipped, so the result is EC80.
    const unsigned samples[][2] = {
        {0xF040, 0xEB9F}, {0xF080, 0xEBDE}, {0xF09F, 0xEC40}, {0xF0DE, 0xEC80}, {0xF9FC, 0xF59E}};
    for (const auto& s : samples)
        EXPECT_EQ(kova::topc98(static_cast<kova::GaijiCode>(s[0])), s[1]);
}

// The KS list as built against the C library's EUC-KR converter, row by row.
TEST(KsSyllables, AgreeWithTheCLibraryConverter) {
    iconv_t cd = iconv_open("UTF-32LE", "EUC-KR");
    if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no EUC-KR converter";
    for (int i = 0; i < kova::kscount; ++i) {
        // EUC-KR holds the syllables in rows of 94, with lead bytes from B0 and trail bytes from
        // A1. Index 2349 is row 24, place 93, and so C8 FE.
        char in[2] = {static_cast<char>(0xB0 + i / 94), static_cast<char>(0xA1 + i % 94)};
        char out[4] = {};
        // iconv moves the pointers and lowers the counts as it converts, so they are set up anew
        // for each character.
        char* ip = in;
        char* op = out;
        std::size_t il = 2;
        std::size_t ol = 4;
        ASSERT_NE(iconv(cd, &ip, &il, &op, &ol), static_cast<std::size_t>(-1)) << i;
        // The output is little-endian, lowest byte first. The fourth byte can be left out because
        // code points fit in three, and the casts keep bytes from 80 up from turning negative.
        const char32_t c = static_cast<unsigned char>(out[0]) |
                           static_cast<unsigned char>(out[1]) << 8 |
                           static_cast<unsigned char>(out[2]) << 16;
        EXPECT_EQ(kova::KsSyllables[static_cast<std::size_t>(i)], c) << "KS index " << i;
        EXPECT_EQ(kova::ksnumber(c), i);
    }
    iconv_close(cd);
    EXPECT_EQ(kova::syllableroman(kova::KsSyllables[0]).view(), "ka");
    EXPECT_EQ(kova::syllableroman(kova::KsSyllables[2349]).view(), "hing");
    // Both a syllable outside the KS set and a character that is no Hangul at all give -1.
    EXPECT_EQ(kova::ksnumber(U'갂'), -1);
    EXPECT_EQ(kova::ksnumber(U'A'), -1);
}

TEST(SyllableRule, SpellsEachPartFromItsList) {
    // Initial, vowel and final are spelled one after the other: 꿩 is kk, wo and ng. The silent
    // initial of 을 adds nothing, which leaves "eul".
    const std::pair<char32_t, const char*> cases[] = {
        {U'학', "hak"}, {U'교', "kyo"},    {U'가', "ka"},  {U'서', "seo"},
        {U'을', "eul"}, {U'꿩', "kkwong"}, {U'힣', "hih"}, {U'똠', "ttom"}};
    std::set<std::string> all;
    for (char32_t c = kova::firstsyllable; c <= kova::lastsyllable; ++c) {
        all.insert(std::string(kova::syllableroman(c).view()));
    }
    // 19 initials, 21 vowels and 28 finals, counting none as a final, make 11172. The set reaches
    // that size only if no two syllables share a spelling.
    EXPECT_EQ(all.size(), 11172u);
    for (const auto& [c, roman] : cases)
        EXPECT_EQ(kova::syllableroman(c).view(), roman);
}

}  // namespace
