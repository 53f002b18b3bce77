// The layout found from a file's own bytes: Korean prose and generated documents of either
// layout, whole and in snippets of one to three lines, text full of the IBM extension kanji of
// rows ED and EE, text without gaiji, and how far the guess reads ahead. And text that is no
// KOVA text: Korean in UTF-8 and in EUC-KR, down to two syllables, named as such, and KOVA text
// of a few lines never taken for either.
#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "kovaconv/byte_input.hpp"
#include "kovaconv/cp932_table.hpp"
#include "kovaconv/layout_guess.hpp"
#include "tests/kovaconv_run.hpp"
#include "tests/support/document_generator.hpp"
#include "tests/support/kovaconv_reference.hpp"

namespace {

using kovaconvtest::code2;
using kovaconvtest::lines;
using kovaconvtest::run;

std::string prose() {
    std::ifstream f(KOVACONV_PROSE_PATH, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string tokova(const std::string& unicode, bool dosv) {
    return testsupport::referencekovaconv(unicode, true, dosv, false).out;
}

std::string guessof(const std::string& text, std::size_t piece = std::string_view::npos) {
    return run({"--guess"}, text, piece).out;
}

const char* layoutname(bool dosv) {
    return dosv ? "-: dosv\n" : "-: pc98\n";
}

// Every run of one to three lines of a text, each line with its newline.
std::vector<std::string> windows(const std::vector<std::string>& textlines) {
    std::vector<std::string> all;
    for (std::size_t count = 1; count <= 3; ++count) {
        for (std::size_t first = 0; first + count <= textlines.size(); ++first) {
            std::string snippet;
            for (std::size_t k = first; k < first + count; ++k)
                snippet += textlines[k] + "\n";
            all.push_back(snippet);
        }
    }
    return all;
}

TEST(KovaconvGuess, ProseOfEitherLayoutConvertsWithoutALayoutGiven) {
    const std::string unicode = prose();
    ASSERT_GT(unicode.size(), 1000u);
    for (const bool dosv : {false, true}) {
        const std::string kova = tokova(unicode, dosv);
        EXPECT_EQ(guessof(kova), layoutname(dosv));
        const auto r = run({}, kova);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(kovaconvtest::firstdifference(r.out, unicode), "") << "dosv " << dosv;
    }
}

TEST(KovaconvGuess, SnippetsOfProse) {
    for (const bool dosv : {false, true}) {
        for (const std::string& snippet : windows(lines(prose())))
            EXPECT_EQ(guessof(tokova(snippet, dosv)), layoutname(dosv)) << snippet;
    }
}

// Words of the prose alone, one or two at a time.
TEST(KovaconvGuess, WordsOfProse) {
    std::istringstream words(prose());
    std::vector<std::string> all;
    for (std::string w; words >> w;)
        all.push_back(w);
    int wrong[2] = {0, 0};
    for (const bool dosv : {false, true}) {
        for (std::size_t i = 0; i + 1 < all.size(); ++i) {
            const std::string two = all[i] + " " + all[i + 1] + "\n";
            if (guessof(tokova(two, dosv)) != layoutname(dosv)) ++wrong[dosv ? 1 : 0];
        }
    }
    // Two words may read as Korean in both layouts; it is rare.
    EXPECT_LE(wrong[0], static_cast<int>(all.size() / 20));
    EXPECT_LE(wrong[1], static_cast<int>(all.size() / 20));
}

TEST(KovaconvGuess, GeneratedDocuments) {
    std::mt19937 rng(56);
    for (const bool dosv : {false, true}) {
        for (int seed = 0; seed < 10; ++seed) {
            testsupport::DocumentShape shape;
            shape.dosv = dosv;
            shape.lines = 30;
            shape.everygaiji = false;
            const std::string doc = testsupport::makedocument(rng, shape);
            EXPECT_EQ(guessof(doc), layoutname(dosv));
            const auto r = run({}, doc);
            EXPECT_EQ(r.out, testsupport::referencekovaconv(doc, false, dosv, false).out);
        }
    }
}

// The NEC-selected IBM extension kanji of rows ED and EE are gaiji in the PC-98 layout; a text
// full of them reads as kanji, not as random Hangul.
std::string ibmkanjitext(std::mt19937& rng, int linecount) {
    std::vector<unsigned> ibm;
    for (const kovaconv::cp932::Pair& p : kovaconv::cp932::ToUnicode) {
        if (p.from >= 0xED40 && p.from <= 0xEEFC) ibm.push_back(p.from);
    }
    constexpr unsigned japanese[] = {0x93FA, 0x967B, 0x82CC, 0x82C9, 0x82CD, 0x8141, 0x8142};
    std::string text;
    for (int line = 0; line < linecount; ++line) {
        for (int k = 0; k < 12; ++k) {
            const unsigned code =
                rng() % 3 == 0 ? japanese[rng() % std::size(japanese)] : ibm[rng() % ibm.size()];
            text += code2(code);
            if (rng() % 6 == 0) text += " (1996) ";
        }
        text += "\n";
    }
    return text;
}

TEST(KovaconvGuess, TextFullOfIbmExtensionKanji) {
    std::mt19937 rng(78);
    for (const int linecount : {1, 2, 3, 40}) {
        for (int round = 0; round < 10; ++round) {
            const std::string text = ibmkanjitext(rng, linecount);
            EXPECT_EQ(guessof(text), "-: none\n") << linecount << " lines";
            // Read as CP932, as the DOS/V layout reads them.
            const auto r = run({}, text);
            EXPECT_EQ(r.out, testsupport::referencekovaconv(text, false, true, false).out);
        }
    }
    // Korean text in the DOS/V layout with such kanji among it stays DOS/V.
    const std::string mixed = tokova(lines(prose())[3] + "\n", true) + ibmkanjitext(rng, 3);
    EXPECT_EQ(guessof(mixed), "-: dosv\n");
}

TEST(KovaconvGuess, NoGaijiAtAll) {
    const std::string japanese = "\x93\xFA\x96\x7B\x8C\xEA abc \xB1\xB2\n";
    EXPECT_EQ(guessof(japanese), "-: none\n");
    EXPECT_EQ(guessof(""), "-: none\n");
    EXPECT_EQ(guessof("abc\n"), "-: none\n");
    // With no evidence the layout is PC-98: a gaiji after the window reads as PC-98.
    const std::string late = std::string(kovaconv::LayoutGuess::window, 'a') + "\xF4\xBD\n";
    EXPECT_EQ(guessof(late), "-: none\n");
    EXPECT_TRUE(run({}, late).out.ends_with("학\n"));
}

// The guess reads the text in whatever pieces it comes; it settles at the same byte however it
// comes, and reads no further than needed, never beyond the window.
TEST(KovaconvGuess, ReadsAheadNoFurtherThanNeeded) {
    const std::string kova = tokova(prose(), false);
    std::string longkova;
    while (longkova.size() < 4 * kovaconv::LayoutGuess::window)
        longkova += kova;
    const std::string ascii(4 * kovaconv::LayoutGuess::window, 'x');
    std::string longutf8;
    while (longutf8.size() < 4 * kovaconv::LayoutGuess::window)
        longutf8 += prose();
    struct Case {
        const std::string* text;
        kovaconv::TextKind kind;
        std::size_t mostread;
    };
    for (const Case& c : {Case{&longkova, kovaconv::TextKind::pc98, 2048},
                          Case{&longutf8, kovaconv::TextKind::utf8, 2048},
                          Case{&ascii, kovaconv::TextKind::none, kovaconv::LayoutGuess::window}}) {
        std::size_t settledat = 0;
        for (const std::size_t piece :
             {std::size_t{1}, std::size_t{3}, std::size_t{256}, std::size_t{1} << 20}) {
            testsupport::PieceSource source(*c.text, piece);
            kovaconv::ByteInput in(source);
            const kovaconv::TextGuess g = kovaconv::guesstext(in);
            EXPECT_EQ(g.kind(), c.kind);
            EXPECT_FALSE(g.dosv());
            // A read takes what comes, up to the room in the buffer: the window at most.
            EXPECT_LE(source.given(),
                      piece <= 256 ? c.mostread + piece : kovaconv::LayoutGuess::window);
            EXPECT_EQ(in.taken(), 0u);
            if (piece == 1) settledat = source.given();
        }
        if (c.kind != kovaconv::TextKind::none) {
            EXPECT_LT(settledat, c.mostread);
        }
    }
}

// Korean text in another encoding, made by the C library's converter.
std::string converted(const std::string& utf8, const char* to) {
    iconv_t cd = iconv_open(to, "UTF-8");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << to;
    std::string out(utf8.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inleft = utf8.size();
    char* o = out.data();
    std::size_t outleft = out.size();
    EXPECT_NE(iconv(cd, &in, &inleft, &o, &outleft), static_cast<std::size_t>(-1)) << utf8;
    iconv_close(cd);
    out.resize(out.size() - outleft);
    return out;
}

// Snippets of the prose: one to three whole lines, and each word with the one after it (most
// words are two or three syllables), each with its newline.
std::vector<std::string> snippets() {
    std::vector<std::string> all = windows(lines(prose()));
    std::istringstream words(prose());
    std::vector<std::string> word;
    for (std::string w; words >> w;)
        word.push_back(w);
    for (std::size_t i = 0; i < word.size(); ++i) {
        all.push_back(word[i] + "\n");
        if (i + 1 < word.size()) all.push_back(word[i] + " " + word[i + 1] + "\n");
    }
    return all;
}

// Bytes as hex, for a message.
std::string hexof(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        static constexpr char digits[] = "0123456789ABCDEF";
        const auto b = static_cast<unsigned char>(c);
        shown += digits[b >> 4];
        shown += digits[b & 15];
        shown += ' ';
    }
    return shown;
}

std::size_t hangulcount(const std::string& utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 2 < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b >= 0xEA && b <= 0xED) ++n;  // the lead bytes of U+AC00 to U+D7A3
    }
    return n;
}

TEST(KovaconvGuess, KoreanInUtf8OrEucKrIsNamedFromTwoSyllables) {
    int named = 0;
    for (const std::string& snippet : snippets()) {
        if (hangulcount(snippet) < 2) continue;
        EXPECT_EQ(guessof(snippet), "-: utf-8\n") << snippet;
        EXPECT_EQ(guessof(converted(snippet, "EUC-KR")), "-: euc-kr\n") << snippet;
        ++named;
    }
    EXPECT_GT(named, 100);
    // Text of the extended code page, whose further syllables are rare among the others.
    const std::string rare = converted("똠방각하 " + lines(prose())[0] + "\n", "CP949");
    EXPECT_EQ(guessof(rare), "-: euc-kr\n");
    // A byte order mark says UTF-8 by itself; ASCII alone is no kind of its own.
    EXPECT_EQ(guessof("\xEF\xBB\xBF"
                      "abc\n"),
              "-: utf-8\n");
    EXPECT_EQ(guessof("abc\n"), "-: none\n");
}

// KOVA text of one to three lines, in either layout, is never taken for UTF-8 or EUC-KR, nor is
// text of kanji, kana and half-width katakana without gaiji.
TEST(KovaconvGuess, KovaTextIsNeverUtf8OrEucKr) {
    std::vector<std::string> texts;
    for (const bool dosv : {false, true}) {
        for (const std::string& snippet : snippets())
            texts.push_back(tokova(snippet, dosv));
    }
    std::mt19937 rng(91);
    for (const bool dosv : {false, true}) {
        for (int seed = 0; seed < 20; ++seed) {
            testsupport::DocumentShape shape;
            shape.dosv = dosv;
            shape.lines = 3;
            shape.everygaiji = seed % 2 == 0;
            for (const std::string& snippet : windows(lines(testsupport::makedocument(rng, shape))))
                texts.push_back(snippet);
        }
    }
    for (const char* japanese :
         {"日本語の文章です。カタカナも少し。\n", "ｶﾀｶﾅ ﾃﾞｽ ｺﾝﾋﾟｭｰﾀ ﾌﾟﾛｸﾞﾗﾑ\n", "ﾃｽﾄ ﾃﾞｰﾀ\n"}) {
        texts.push_back(converted(japanese, "CP932"));
    }
    for (const std::string& text : texts) {
        const std::string said = guessof(text);
        EXPECT_NE(said, "-: utf-8\n") << hexof(text);
        EXPECT_NE(said, "-: euc-kr\n") << hexof(text);
    }
}

}  // namespace
