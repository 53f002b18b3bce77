// The syllable index and the inverse of the slot table that oskant writes gaiji from.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/hangul.hpp"
#include "common/kova.hpp"
#include "common/ks_syllables.hpp"
#include "oskant/gaiji_tables.hpp"

namespace {

using oskant::ksindex;

// The index must lie in 0 to kscount - 1, as nothing here checks it. The returned string owns its
// characters, so it stays valid whatever the lifetime of the value syllableroman returns.
std::string ksspelling(int i) {
    return std::string{kova::syllableroman(kova::KsSyllables[static_cast<std::size_t>(i)]).view()};
}

TEST(GaijiTables, KsIndexIsExactLookupInTheKsList) {
    // The round trip also proves the spellings distinct: if two entries shared one, ksindex could
    // return only one of their indexes and the other would fail.
    for (int i = 0; i < kova::kscount; ++i)
        EXPECT_EQ(ksindex(ksspelling(i)), i) << ksspelling(i);
    EXPECT_EQ(ksindex("ka"), 0);
    EXPECT_EQ(ksindex("hing"), 2349);
    EXPECT_EQ(ksindex("han"), 2210);
    EXPECT_EQ(ksindex("kyang"), 32);
    // Not spellings of the list: case, old letters, prefixes, letters, overlong text.
    for (const char* miss : {"Han", "z@m", "", "k", "0", "kwaeksx", "kakkakkakk", "hin "}) {
        // A miss has to be -1 because 0 is a real index, that of "ka".
        EXPECT_EQ(ksindex(miss), -1) << miss;
    }
}

TEST(GaijiTables, KsCodesAreTheSlotTableInverted) {
    const auto& codes = oskant::KsCodeTable();
    std::set<kova::GaijiCode> seen;
    int withgaiji = 0;
    for (int i = 0; i < kova::kscount; ++i) {
        const kova::GaijiCode code = codes[static_cast<std::size_t>(i)];
        // Zero marks a syllable without a gaiji, so it must be skipped before slotindex and the
        // duplicate check see it.
        if (code == 0) continue;
        ++withgaiji;
        EXPECT_TRUE(seen.insert(code).second) << std::hex << code;
        const kova::SlotEntry& e = kova::SlotTable[static_cast<std::size_t>(kova::slotindex(code))];
        EXPECT_EQ(e.jamo, 0);
        EXPECT_EQ(e.roman.view(), ksspelling(i));
    }
    // The two counts together fix kscount at 1720 + 630 = 2350, which makes "hing" at 2349 the
    // last entry.
    EXPECT_EQ(withgaiji, 1720);
    EXPECT_EQ(kova::kscount - withgaiji, 630);
    EXPECT_EQ(codes[2210], 0xF95F);  // han
    EXPECT_EQ(codes[32], 0);         // kyang has no gaiji
}

TEST(GaijiTables, ExtraSyllablesAndLetters) {
    const auto extras = oskant::ExtraSyllableTable();
    EXPECT_EQ(extras.size(), 81U);
    for (const oskant::CodeEntry& e : extras) {
        const kova::SlotEntry& slot =
            kova::SlotTable[static_cast<std::size_t>(kova::slotindex(e.code))];
        EXPECT_EQ(slot.jamo, 0);
        EXPECT_EQ(slot.roman.view(), e.spelling.view());
        // The extras must not overlap the KS list, so a spelling found here has no KS index as
        // well.
        EXPECT_EQ(ksindex(e.spelling.view()), -1) << e.spelling.view();
        EXPECT_EQ(oskant::findextra(e.spelling.view()), e.code);
    }
    const auto letters = oskant::LetterCodeTable();
    ASSERT_EQ(letters.size(), 51U);
    for (const kova::LetterForm& l : kova::LetterForms) {
        EXPECT_EQ(oskant::findletter(l.roman), l.code) << l.roman;
    }
    EXPECT_EQ(oskant::findletter("a"), 0xF05B);
    EXPECT_EQ(oskant::findletter("0"), 0xF054);
    // Exact and case-sensitive; letters without a gaiji and syllables are not found.
    for (const char* miss : {"K", "ng", "nn", "z", "@", "ka", "kk "}) {
        EXPECT_EQ(oskant::findletter(miss), 0) << miss;
    }
    // Both have a gaiji, but "han" comes from the KS table and "a" from the letter table.
    EXPECT_EQ(oskant::findextra("han"), 0);
    EXPECT_EQ(oskant::findextra("a"), 0);
}

TEST(GaijiTables, PcNineEightLayout) {
    EXPECT_EQ(kova::topc98(0xF95F), 0xF4BE);
    // Trail bytes run from 40 to FC without 7F. F080 is therefore 63 codes after F040, not 64, and
    // EB9F + 3F gives EBDE. F09F is 94 codes on, just past EBFC, so it moves to EC40.
    EXPECT_EQ(kova::topc98(0xF040), 0xEB9F);
    EXPECT_EQ(kova::topc98(0xF080), 0xEBDE);
    EXPECT_EQ(kova::topc98(0xF09F), 0xEC40);
    EXPECT_EQ(kova::topc98(0xF0DE), 0xEC80);
    EXPECT_EQ(kova::topc98(0xF9FC), 0xF59E);
    // Every gaiji oskant can write lands in the PC-98 range and reads back as itself.
    for (int slot = 0; slot < kova::slotcount; ++slot) {
        if (kova::SlotTable[static_cast<std::size_t>(slot)].hangul == 0) continue;
        const kova::GaijiCode pc98 = kova::topc98(kova::slotcode(slot));
        EXPECT_GE(pc98, 0xEB9F);
        EXPECT_LE(pc98, 0xF59E);
        // Reading back the same code also shows that no two of these slots share a PC-98 code.
        EXPECT_EQ(kova::todosv(pc98), kova::slotcode(slot));
    }
}

}  // namespace
