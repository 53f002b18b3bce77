// The WX-Roman vocabulary of single jamo: for every initial, vowel, final and letter, the form
// that is matched and written, the variant written in voiced position or before a vowel,
// further spellings of the same jamo, whether it voices a following initial, and its class.
//
// Each table is searched in its order and the first row whose spelling is a prefix wins, so a
// form always stands before the shorter forms that begin it. Each table ends in an empty row.
#pragma once

#include <cstdint>

namespace kova {

// One jamo with all its spellings. The tables below fill the fields by position, so a field added
// or moved here shifts every row. The closing {} leaves the pointers null and the numbers 0; a
// search has to test form for null before it reads the text behind it.
struct JamoEntry {
    // The main spelling, which also counts as a prefix to match. It is null only in the closing
    // row of a table.
    const char* form;
    // Null where the form serves in every position, as for n. The same pair of letters can run
    // opposite ways: initial r has the variant l, while final l has the variant r.
    const char* variant;  // initial: written when voiced; final: written before a vowel
    // Because the variant stands here again, comparing form and the three alts covers every
    // spelling of a row. A new row with a variant but no alt1 would break that: its variant would
    // be missing from the spellings compared.
    const char* alt1;     // further spellings; alt1 repeats the variant where there is one
    const char* alt2;
    // The alts are filled from alt1 on without gaps, so the first null ends a row's spellings. The
    // final lk uses all three: lg, rk and rg.
    const char* alt3;
    // Belongs to the jamo that stands before the initial, not to the initial itself. After the
    // vowel a, which has 1, the initial k is written g; after the final s, which has 0, it stays
    // k.
    std::int16_t voicesNext;  // 1: a following initial takes its variant
    // The bit above the low 12 is oldletterbit, so 0x1003 is an old final. Class 0 occurs only in
    // the closing rows.
    std::int16_t jamoClass;   // low 12 bits: 1 initial, 2 vowel, 3 final, 4 letter
};

// Lies outside classmask, so it can be added to a class without changing it: 0x1000 with class 1
// gives the 0x1001 of OldInitialTable. Every row of the Old tables and of LetterFragmentTable
// carries it, and so do many rows of LetterTable.
inline constexpr std::int16_t oldletterbit = 0x1000;
// Has to be applied before jamoClass is compared with 1 to 4. The letter z has 0x1004, which is
// not equal to 4 until the mask takes the old bit away.
inline constexpr std::int16_t classmask = 0x0FFF;

// clang-format off
// form    variant    alt1     alt2     alt3     voicesNext, jamoClass

inline constexpr JamoEntry InitialTable[] = {
    {"ch",    nullptr,   nullptr, nullptr, nullptr, 0, 1},
    {"kh",    nullptr,   nullptr, nullptr, nullptr, 0, 1},
    {"th",    nullptr,   nullptr, nullptr, nullptr, 0, 1},
    {"ph",    nullptr,   nullptr, nullptr, nullptr, 0, 1},
    {"kk",    nullptr,   nullptr, nullptr, nullptr, 0, 1},
    {"tt",    nullptr,   nullptr, nullptr, nullptr, 0, 1},
    {"pp",    nullptr,   nullptr, nullptr, nullptr, 0, 1},
    {"ss",    nullptr,   nullptr, nullptr, nullptr, 0, 1},
    {"jj",    nullptr,   nullptr, nullptr, nullptr, 0, 1},
    {"k",     "g",       "g",     nullptr, nullptr, 0, 1},
    {"n",     nullptr,   nullptr, nullptr, nullptr, 1, 1},
    {"t",     "d",       "d",     nullptr, nullptr, 0, 1},
    {"r",     "l",       "l",     nullptr, nullptr, 1, 1},
    {"m",     nullptr,   nullptr, nullptr, nullptr, 1, 1},
    {"p",     "b",       "b",     nullptr, nullptr, 0, 1},
    {"s",     nullptr,   nullptr, nullptr, nullptr, 0, 1},
    {"j",     nullptr,   nullptr, nullptr, nullptr, 0, 1},
    {"h",     nullptr,   nullptr, nullptr, nullptr, 0, 1},
    {},
};

// Apart from z, each form here begins with a spelling that InitialTable also knows: p, s, or g as
// the variant of k. A search that meets InitialTable first therefore takes s from sk and leaves k
// behind. No form here begins another, so the order of these rows is free.
inline constexpr JamoEntry OldInitialTable[] = {
    {"gn",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1001},
    {"pt",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1001},
    {"ps",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1001},
    {"sk",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1001},
    {"st",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1001},
    {"sp",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1001},
    {"sj",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1001},
    {"z",     nullptr,   nullptr, nullptr, nullptr, 0, 0x1001},
    {},
};

// The 21 forms are the same as VowelSpellings in hangul.hpp, but ordered for prefix matching
// instead of by Unicode. The alts count in that order too: woe, read as oe, has to stand before
// wo, and weo, read as wo, before we. With we first, weo would match as we and leave an o. All
// vowels voice what follows, and none has a variant, so an alt is read but the form is what stands
// for the vowel.
inline constexpr JamoEntry VowelTable[] = {
    {"ae",    nullptr,   nullptr, nullptr, nullptr, 1, 2},
    {"eui",   nullptr,   nullptr, nullptr, nullptr, 1, 2},
    {"eo",    nullptr,   nullptr, nullptr, nullptr, 1, 2},
    {"eu",    nullptr,   nullptr, nullptr, nullptr, 1, 2},
    {"wae",   nullptr,   nullptr, nullptr, nullptr, 1, 2},
    {"wa",    nullptr,   nullptr, nullptr, nullptr, 1, 2},
    {"oe",    nullptr,   "woe",   nullptr, nullptr, 1, 2},
    {"wo",    nullptr,   "weo",   nullptr, nullptr, 1, 2},
    {"we",    nullptr,   nullptr, nullptr, nullptr, 1, 2},
    {"wi",    nullptr,   "yi",    nullptr, nullptr, 1, 2},
    {"yae",   nullptr,   nullptr, nullptr, nullptr, 1, 2},
    {"yeo",   nullptr,   nullptr, nullptr, nullptr, 1, 2},
    {"ya",    nullptr,   nullptr, nullptr, nullptr, 1, 2},
    {"ye",    nullptr,   nullptr, nullptr, nullptr, 1, 2},
    {"yo",    nullptr,   nullptr, nullptr, nullptr, 1, 2},
    {"yu",    nullptr,   nullptr, nullptr, nullptr, 1, 2},
    {"a",     nullptr,   nullptr, nullptr, nullptr, 1, 2},
    {"o",     nullptr,   nullptr, nullptr, nullptr, 1, 2},
    {"u",     nullptr,   nullptr, nullptr, nullptr, 1, 2},
    {"i",     nullptr,   nullptr, nullptr, nullptr, 1, 2},
    {"e",     nullptr,   nullptr, nullptr, nullptr, 1, 2},
    {},
};

// The spellings yoi, yoe and yui begin with the yo and yu of VowelTable, so a search that meets
// that table first takes yo from yoi and leaves i. Within this table @i has to stay before @ for
// the same reason.
inline constexpr JamoEntry OldVowelTable[] = {
    {"yoi",   nullptr,   "yoe",   nullptr, nullptr, 1, 0x1002},
    {"yui",   nullptr,   "ywi",   nullptr, nullptr, 1, 0x1002},
    {"@i",    nullptr,   nullptr, nullptr, nullptr, 1, 0x1002},
    {"@",     nullptr,   nullptr, nullptr, nullptr, 1, 0x1002},
    {},
};

// The finals that are single jamo, with the two-letter spellings ch, kh, th and ph ahead of the
// one-letter ones: with k first, kh would match as k and leave h. The final written ng is not here
// but in LongFinalTable, so this table alone reads ng as n and leaves g. The forms of the two
// tables together are the 27 nonempty FinalSpellings of hangul.hpp.
inline constexpr JamoEntry FinalTable[] = {
    {"ch",    nullptr,   nullptr, nullptr, nullptr, 0, 3},
    {"kh",    nullptr,   nullptr, nullptr, nullptr, 0, 3},
    {"th",    nullptr,   nullptr, nullptr, nullptr, 0, 3},
    {"ph",    nullptr,   nullptr, nullptr, nullptr, 0, 3},
    {"k",     "g",       "g",     nullptr, nullptr, 0, 3},
    {"n",     nullptr,   nullptr, nullptr, nullptr, 1, 3},
    {"t",     "d",       "d",     nullptr, nullptr, 0, 3},
    {"l",     "r",       "r",     nullptr, nullptr, 1, 3},
    {"m",     nullptr,   nullptr, nullptr, nullptr, 1, 3},
    {"p",     "b",       "b",     nullptr, nullptr, 0, 3},
    {"s",     nullptr,   nullptr, nullptr, nullptr, 0, 3},
    {"j",     nullptr,   nullptr, nullptr, nullptr, 0, 3},
    {"h",     nullptr,   nullptr, nullptr, nullptr, 0, 3},
    {},
};

// Every spelling here begins with one that FinalTable also matches, so the order in which the two
// tables are searched decides the reading: for lk, this table gives the whole final, FinalTable
// gives l and leaves k. Inside the table lph has to come before lp, and its alt rph before rp.
// Only lk and lp have a variant, lg and lb. A cluster does not inherit voicing from its first
// letter: l voices a following initial, but ls does not.
inline constexpr JamoEntry LongFinalTable[] = {
    {"lth",   nullptr,   "rth",   nullptr, nullptr, 0, 3},
    {"lph",   nullptr,   "rph",   nullptr, nullptr, 0, 3},
    {"ks",    nullptr,   "gs",    nullptr, nullptr, 0, 3},
    {"nj",    nullptr,   nullptr, nullptr, nullptr, 0, 3},
    {"nh",    nullptr,   nullptr, nullptr, nullptr, 0, 3},
    {"lk",    "lg",      "lg",    "rk",    "rg",    0, 3},
    {"lm",    nullptr,   "rm",    nullptr, nullptr, 1, 3},
    {"lp",    "lb",      "lb",    "rp",    "rb",    0, 3},
    {"ls",    nullptr,   "rs",    nullptr, nullptr, 0, 3},
    {"lh",    nullptr,   "rh",    nullptr, nullptr, 0, 3},
    {"ps",    nullptr,   "bs",    nullptr, nullptr, 0, 3},
    {"ng",    nullptr,   nullptr, nullptr, nullptr, 1, 3},
    {"kk",    nullptr,   nullptr, nullptr, nullptr, 0, 3},
    {"ss",    nullptr,   nullptr, nullptr, nullptr, 0, 3},
    {},
};

// Again the shorter finals are prefixes: n of ns, m of ms, and the ng of LongFinalTable of ngs. A
// search that meets those tables first takes ng from ngs and leaves s. Although n, m and ng voice
// a following initial, none of these rows does.
inline constexpr JamoEntry OldFinalTable[] = {
    {"ns",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1003},
    {"ms",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1003},
    {"z",     nullptr,   nullptr, nullptr, nullptr, 0, 0x1003},
    {"ngs",   nullptr,   nullptr, nullptr, nullptr, 0, 0x1003},
    {},
};

// Jamo that stand alone, consonants and vowels in one table, so a prefix has to be ruled out
// across both kinds. The text yoyae shows why the order matters: yoyae stands before yoya, and
// yoya before yo, so the longest spelling wins. Alts take part as well: ngng is an alt of 00 and
// has to come before ngs and ng, while 00 itself has to come before 0. No row has a variant, so g
// is read as the letter k without being a second written form. Clusters are headed by r here, as
// in rk, where LongFinalTable has lk.
inline constexpr JamoEntry LetterTable[] = {
    {"yoyae", nullptr,   nullptr, nullptr, nullptr, 1, 0x1004},
    {"yuyeo", nullptr,   nullptr, nullptr, nullptr, 1, 0x1004},
    {"ppng",  nullptr,   nullptr, nullptr, nullptr, 1, 0x1004},
    {"00",    nullptr,   "ngng",  nullptr, nullptr, 0, 0x1004},
    {"phng",  nullptr,   nullptr, nullptr, nullptr, 1, 0x1004},
    {"yoya",  nullptr,   nullptr, nullptr, nullptr, 1, 0x1004},
    {"yuye",  nullptr,   nullptr, nullptr, nullptr, 1, 0x1004},
    {"yae",   nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"yeo",   nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"wae",   nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"eui",   nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"rth",   nullptr,   "lth",   "rth",   nullptr, 0, 0x1004},
    {"rph",   nullptr,   "lph",   "rph",   nullptr, 0, 0x1004},
    {"rks",   nullptr,   "lks",   "rgs",   "lgs",   0, 0x1004},
    {"rps",   nullptr,   "lps",   "lbs",   "rbs",   0, 0x1004},
    {"mng",   nullptr,   nullptr, nullptr, nullptr, 1, 0x1004},
    {"psk",   nullptr,   "bsk",   "psg",   "bsg",   0, 0x1004},
    {"pst",   nullptr,   "bst",   "psd",   "bsd",   0, 0x1004},
    {"pth",   nullptr,   "bth",   nullptr, nullptr, 0, 0x1004},
    {"png",   nullptr,   "bng",   nullptr, nullptr, 0, 0x1004},
    {"ngs",   nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {"ngz",   nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {"yoi",   nullptr,   "yoe",   nullptr, nullptr, 1, 0x1004},
    {"yui",   nullptr,   "ywi",   nullptr, nullptr, 1, 0x1004},
    {"kk",    nullptr,   nullptr, nullptr, nullptr, 0, 4},
    {"ks",    nullptr,   "gs",    nullptr, nullptr, 0, 4},
    {"nj",    nullptr,   nullptr, nullptr, nullptr, 0, 4},
    {"nh",    nullptr,   nullptr, nullptr, nullptr, 0, 4},
    {"tt",    nullptr,   nullptr, nullptr, nullptr, 0, 4},
    {"rk",    nullptr,   "lk",    "lg",    "rg",    0, 4},
    {"rm",    nullptr,   "lm",    nullptr, nullptr, 0, 4},
    {"rp",    nullptr,   "lp",    "lb",    "rb",    0, 4},
    {"rs",    nullptr,   "ls",    nullptr, nullptr, 0, 4},
    {"rh",    nullptr,   "lh",    nullptr, nullptr, 0, 4},
    {"pp",    nullptr,   nullptr, nullptr, nullptr, 0, 4},
    {"ps",    nullptr,   "bs",    nullptr, nullptr, 0, 4},
    {"ss",    nullptr,   nullptr, nullptr, nullptr, 0, 4},
    {"jj",    nullptr,   nullptr, nullptr, nullptr, 0, 4},
    {"ch",    nullptr,   nullptr, nullptr, nullptr, 0, 4},
    {"kh",    nullptr,   nullptr, nullptr, nullptr, 0, 4},
    {"th",    nullptr,   nullptr, nullptr, nullptr, 0, 4},
    {"ph",    nullptr,   nullptr, nullptr, nullptr, 0, 4},
    {"ng",    nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"ae",    nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"ya",    nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"eo",    nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"ye",    nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"wa",    nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"oe",    nullptr,   "woe",   nullptr, nullptr, 1, 4},
    {"yo",    nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"wo",    nullptr,   "weo",   nullptr, nullptr, 1, 4},
    {"we",    nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"wi",    nullptr,   "yi",    nullptr, nullptr, 1, 4},
    {"yu",    nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"eu",    nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"nn",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {"nt",    nullptr,   "nd",    nullptr, nullptr, 0, 0x1004},
    {"ns",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {"nz",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {"rt",    nullptr,   "lt",    "ld",    "rd",    0, 0x1004},
    {"rz",    nullptr,   "lz",    nullptr, nullptr, 0, 0x1004},
    {"rq",    nullptr,   "lq",    nullptr, nullptr, 0, 0x1004},
    {"mp",    nullptr,   "mb",    nullptr, nullptr, 0, 0x1004},
    {"ms",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {"mz",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {"pk",    nullptr,   "pg",    "bk",    "bg",    0, 0x1004},
    {"pt",    nullptr,   "pd",    "bt",    "bd",    0, 0x1004},
    {"pj",    nullptr,   "bj",    nullptr, nullptr, 0, 0x1004},
    {"sk",    nullptr,   "sg",    nullptr, nullptr, 0, 0x1004},
    {"sn",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {"st",    nullptr,   "sd",    nullptr, nullptr, 0, 0x1004},
    {"sp",    nullptr,   "sb",    nullptr, nullptr, 0, 0x1004},
    {"sj",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {"gn",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {"hh",    nullptr,   "qq",    nullptr, nullptr, 0, 0x1004},
    {"k",     nullptr,   "g",     nullptr, nullptr, 0, 4},
    {"n",     nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"t",     nullptr,   "d",     nullptr, nullptr, 0, 4},
    {"r",     nullptr,   "l",     nullptr, nullptr, 1, 4},
    {"m",     nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"p",     nullptr,   "b",     nullptr, nullptr, 0, 4},
    {"s",     nullptr,   nullptr, nullptr, nullptr, 0, 4},
    {"0",     nullptr,   nullptr, nullptr, nullptr, 0, 4},
    {"j",     nullptr,   nullptr, nullptr, nullptr, 0, 4},
    {"h",     nullptr,   nullptr, nullptr, nullptr, 0, 4},
    {"z",     nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {"q",     nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {"a",     nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"e",     nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"o",     nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"u",     nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"i",     nullptr,   nullptr, nullptr, nullptr, 1, 4},
    {"@i",    nullptr,   nullptr, nullptr, nullptr, 1, 0x1004},
    {"@",     nullptr,   nullptr, nullptr, nullptr, 1, 0x1004},
    {},
};

// Forms with an underscore on one side. Those that end in it begin with a letter of LetterTable,
// so a search that meets that table first takes k from k_ and leaves the underscore. Here _ps has
// to stay before _p, and _sp before _s. None of the rows has a variant or an alt, and none voices
// what follows.
inline constexpr JamoEntry LetterFragmentTable[] = {
    {"_ps",   nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {"_sp",   nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {"_p",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {"_s",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {"k_",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {"p_",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {"s_",    nullptr,   nullptr, nullptr, nullptr, 0, 0x1004},
    {},
};
// clang-format on

}  // namespace kova
