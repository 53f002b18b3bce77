// The layout found from a file's own bytes: Korean prose and generated documents of either
// layout, whole and in snippets of one to three lines, text full of the IBM extension kanji of
// rows ED and EE, text without gaiji, and how far the guess reads ahead.
#include <gtest/gtest.h>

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
    const std::vector<std::string> prose_lines = lines(prose());
    for (const bool dosv : {false, true}) {
        for (std::size_t count = 1; count <= 3; ++count) {
            for (std::size_t first = 0; first + count <= prose_lines.size(); ++first) {
                std::string snippet;
                for (std::size_t k = first; k < first + count; ++k)
                    snippet += prose_lines[k] + "\n";
                EXPECT_EQ(guessof(tokova(snippet, dosv)), layoutname(dosv)) << snippet;
            }
        }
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
    struct Case {
        const std::string* text;
        bool dosv;
        bool gaiji;
        std::size_t mostread;
    };
    for (const Case& c : {Case{&longkova, false, true, 2048},
                          Case{&ascii, false, false, kovaconv::LayoutGuess::window}}) {
        std::size_t settledat = 0;
        for (const std::size_t piece :
             {std::size_t{1}, std::size_t{3}, std::size_t{256}, std::size_t{1} << 20}) {
            testsupport::PieceSource source(*c.text, piece);
            kovaconv::ByteInput in(source);
            const kovaconv::Guess g = kovaconv::guesslayout(in);
            EXPECT_EQ(g.dosv, c.dosv);
            EXPECT_EQ(g.gaiji, c.gaiji);
            // A read takes what comes, up to the room in the buffer: the window at most.
            EXPECT_LE(source.given(),
                      piece <= 256 ? c.mostread + piece : kovaconv::LayoutGuess::window);
            EXPECT_EQ(in.taken(), 0u);
            if (piece == 1) settledat = source.given();
        }
        if (c.gaiji) {
            EXPECT_LT(settledat, c.mostread);
        }
    }
}

}  // namespace
