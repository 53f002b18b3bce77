// In-process tests of veldra's core: the case tables through runveldra on memory streams, and
// the romaniser and emitter classes directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "emitter.hpp"
#include "fatal.hpp"
#include "options.hpp"
#include "romaniser.hpp"
#include "veldra.hpp"
#include "veldra_cases.hpp"

namespace {

using veldratest::Case;
using veldratest::expand;

struct CoreRun {
    std::string out, err;
    int status;
};

CoreRun runcore(const std::vector<std::string>& args, const std::string& input) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    kova::MemorySource in(input);
    kova::StringSink out;
    kova::StringSink err;
    const int status = veldra::runveldra(views, in, out, err);
    return {out.text, err.text, status};
}

void runtable(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CoreRun r = runcore(c.args, expand(c.input));
        EXPECT_EQ(r.out, expand(c.out));
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.status, c.status);
    }
}

TEST(VeldraCore, RomaniserCases) {
    runtable(veldratest::romanisercases);
}
TEST(VeldraCore, EmitterCases) {
    runtable(veldratest::emittercases);
}

TEST(VeldraCore, RunsManyTimesInOneProcess) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(runcore({"-capon"}, expand("{han}{kuk}{eo}\n")).out, "//capon\nHanGugEo\n");
        EXPECT_EQ(runcore({}, expand("{ta}\n")).out, "ta\n");  // no context left from earlier runs
    }
}

// The romaniser on its own: pieces in, run text out.
struct RomaniserTest : ::testing::Test {
    kova::FilterSettings settings;
    veldra::Romaniser r{settings};
    std::string add(std::string_view roman, kova::PieceType type = kova::syllable) {
        return std::string{r.wxgen(roman, false, type)};
    }
    std::string end(std::optional<std::string_view> next = std::nullopt) {
        return std::string{r.wxgen(next, true, kova::plain)};
    }
};

TEST_F(RomaniserTest, EmptyRunEndKeepsContextUnlessBreak) {
    add("ka");
    EXPECT_EQ(end(), "ka");
    EXPECT_EQ(end("x"), "");  // no run open: empty, the carried vowel stays
    add("ta");
    EXPECT_EQ(end(), "da");
    EXPECT_EQ(end(" "), "");  // a break clears the context even without a run
    add("ta");
    EXPECT_EQ(end(), "ta");
}

TEST_F(RomaniserTest, LastLetter) {
    EXPECT_FALSE(r.lastletter());
    add("0", kova::letter);
    EXPECT_EQ(r.lastletter(), "0");
    add("ka");
    EXPECT_FALSE(r.lastletter());
    end();
    EXPECT_FALSE(r.lastletter());
}

TEST_F(RomaniserTest, MissingTableEntriesAreFatal) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"kq", "wxgen(): missing table entry, vowel:\"q\"\n"},
        {"kaq", "wxgen(): missing table entry, patchim:\"q\"\n"},
        {"kakx", "wxgen(): patchim length does not match\n"},
        {"k%s", "wxgen(): missing table entry, vowel:\"%s\"\n"},
    };
    for (const auto& [roman, message] : cases) {
        try {
            add(roman);
            ADD_FAILURE() << roman;
        } catch (const kova::ProgramExit& e) {
            EXPECT_EQ(e.status, 1);
            EXPECT_EQ(e.message, message);
        }
    }
}

TEST_F(RomaniserTest, SeoxChangesNoSyllableSlot) {
    for (const kova::SlotEntry& e : kova::SlotTable) {
        if (e.jamo != 0 || e.roman.view() == "-") continue;
        settings.seox = false;
        add(e.roman.view());
        const std::string plain = end(" ");
        settings.seox = true;
        add(e.roman.view());
        EXPECT_EQ(end(" "), plain) << e.roman.view();
        EXPECT_EQ(plain, e.roman.view());
    }
}

// The emitter on its own.
struct EmitterTest : ::testing::Test {
    kova::FilterSettings settings;
    kova::StringSink sink;
    kova::OutBuffer out{sink};
    veldra::Romaniser r{settings};
    veldra::Emitter e{settings, r, out};
    std::string written() {
        out.flush();
        return sink.text;
    }
};

TEST_F(EmitterTest, HoldAndRelease) {
    EXPECT_EQ(e.wxescape("ab"), "");
    EXPECT_EQ(e.wxescape("  "), "");
    EXPECT_EQ(e.wxescape(std::nullopt), "[ab]  ");
    EXPECT_EQ(e.wxescape(std::nullopt), "");
    EXPECT_EQ(e.wxescape("*"), "");
    EXPECT_EQ(e.wxescape(std::nullopt, true), "[*]");
}

TEST_F(EmitterTest, PieceOrder) {
    e.putpiece("ka", kova::syllable);
    e.putpiece("b", kova::ascii);
    e.putpiece("\x82\xa0", kova::plain);
    e.putpiece("k", kova::letter);
    e.putpiece("\r\n", kova::plain);
    e.putpiece(std::nullopt, kova::plain);
    EXPECT_EQ(written(), "ka[b]\x82\xa0*k\r\n");
}

TEST_F(EmitterTest, ManyLongMarksFit) {
    const std::string on(19, ']');
    settings.wxon.assign(on);
    std::string text = "a";
    while (text.size() + on.size() <= 7997)
        text += on;
    e.putpiece(text, kova::ascii);
    e.putpiece("\n", kova::plain);
    std::string expected;
    for (std::size_t i = 0; i < (text.size() - 1) / on.size(); ++i) {
        expected += std::string{"["} + (i == 0 ? "a" : "") + on + on;
    }
    EXPECT_EQ(written(), expected + "\n");
    EXPECT_GT(expected.size(), 8040u);
}

// The line scan writes runs straight from each slot's run piece; the emitter, handed the same
// pieces one by one, splits every roman form again. Both must write the same text: every slot,
// between neighbours of all kinds, in every style.
TEST(VeldraCore, RunsMatchPiecesHandedOneByOne) {
    struct Piece {
        std::string bytes;
        std::string_view roman;
        kova::PieceType type;
    };
    std::vector<Piece> gaiji;
    for (int i = 0; i < kova::slotcount; ++i) {
        const kova::SlotEntry& e = kova::SlotTable[static_cast<std::size_t>(i)];
        if (e.hangul == 0) continue;
        const kova::GaijiCode code = kova::topc98(kova::slotcode(i));
        gaiji.push_back({{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)},
                         e.roman.view(),
                         e.jamo != 0 ? kova::letter : kova::syllable});
    }
    const std::vector<Piece> between{
        {" ", {}, kova::ascii},        {"x", {}, kova::ascii},        {",", {}, kova::ascii},
        {"0", {}, kova::ascii},        {"_", {}, kova::ascii},        {"*", {}, kova::ascii},
        {"\x88\x9f", {}, kova::plain}, {"\x81\x40", {}, kova::plain}, {"\x81\x44", {}, kova::plain},
        {"\x88,", {}, kova::plain},    {"\x88\t", {}, kova::plain},   {"\xb1", {}, kova::plain},
    };
    std::mt19937 random(4);
    std::vector<std::vector<Piece>> lines;
    for (int pass = 0; pass < 3; ++pass) {
        std::shuffle(gaiji.begin(), gaiji.end(), random);
        std::vector<Piece> line;
        for (std::size_t i = 0; i < gaiji.size();) {
            for (std::size_t n = 1 + random() % 5; n > 0 && i < gaiji.size(); --n)
                line.push_back(gaiji[i++]);
            if (random() % 8 == 0) {
                lines.push_back(std::move(line));
                line.clear();
            } else {
                line.push_back(between[random() % between.size()]);
            }
        }
        lines.push_back(std::move(line));
    }
    std::string input;
    for (const auto& line : lines) {
        for (const Piece& piece : line)
            input += piece.bytes;
        input += '\n';
    }

    const std::vector<std::vector<std::string>> styles{
        {},
        {"-delim=_"},  // the pieces of the default style again, with another delimiter
        {"-capon"},
        {"-norm"},
        {"-vvoice"},
        {"-seox"},
        {"-nath=x", "-delim=_"},
        {"-seox", "-capon", "-delim=."},
    };
    for (const auto& style : styles) {
        SCOPED_TRACE(style.empty() ? "default" : style.front());
        kova::FilterSettings settings;
        kova::StringSink messages;
        kova::OutBuffer err{messages};
        for (const std::string& option : style)
            ASSERT_TRUE(kova::setopt(settings, std::string_view{option}.substr(1), err));
        kova::StringSink sink;
        kova::OutBuffer out{sink};
        veldra::Romaniser romaniser{settings};
        veldra::Emitter emitter{settings, romaniser, out};
        for (const auto& line : lines) {
            for (const Piece& piece : line)
                emitter.putpiece(piece.roman.empty() ? piece.bytes : piece.roman, piece.type);
            emitter.putpiece("\n", kova::plain);
        }
        emitter.putpiece(std::nullopt, kova::plain);
        out.flush();

        std::string scanned = runcore(style, input).out;
        while (scanned.starts_with("//"))
            scanned.erase(0, scanned.find('\n') + 1);
        EXPECT_EQ(scanned, sink.text);
    }
}

// The scan reads the text between runs several bytes at a time: a byte that decides the text's
// frame or the voicing after it counts wherever it stands, and so does the end of the text.
TEST(VeldraCore, EveryByteOfTheTextBetweenRunsCounts) {
    for (std::size_t at = 0; at < 20; ++at) {
        SCOPED_TRACE(at);
        std::string digits(20, '1');
        std::string letter = digits;
        letter[at] = 'x';
        std::string period = digits;
        period[at] = '.';
        EXPECT_EQ(runcore({}, expand("{ka}" + digits + "{ka}\n")).out, "ka" + digits + "ga\n");
        EXPECT_EQ(runcore({}, expand("{ka}" + period + "{ka}\n")).out, "ka" + period + "ka\n");
        EXPECT_EQ(runcore({}, expand("{ka}" + letter + "{ka}\n")).out, "ka[" + letter + "]ga\n");
        // The text ends at a high byte anywhere in the eight that are read together.
        const std::string shorter = digits.substr(0, at);
        EXPECT_EQ(runcore({}, expand("{ka}" + shorter + "{ka}x\n")).out,
                  "ka" + shorter + (at == 0 ? "-ga[x]\n" : "ga[x]\n"));
    }
}

TEST(VeldraCore, LongestRunFits) {
    std::string line;
    std::string expected;
    for (int i = 0; i < 3998; ++i) {
        line += "{hak}";
        expected += i == 0 ? "hak" : "-hak";
    }
    const CoreRun r = runcore({}, expand(line + "\n"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, expected + "\n");
    EXPECT_GT(expected.size(), 14464u);
}

}  // namespace

namespace {

struct FailingSink final : kova::ByteSink {
    void write(const char*, std::size_t) override {
        kova::fatal(1, "write error on %s\n", "standard output");
    }
};
struct FailingSource final : kova::ByteSource {
    std::size_t read(char*, std::size_t) override {
        kova::fatal(1, "read error on %s\n", "standard input");
    }
};

TEST(VeldraCore, WriteAndReadErrorsAreReported) {
    const std::string input = expand("{hak}\n");
    kova::MemorySource in(input);
    FailingSink out;
    kova::StringSink err;
    EXPECT_EQ(veldra::runveldra({}, in, out, err), 1);  // the error comes with the final flush
    EXPECT_EQ(err.text, "write error on standard output\n");

    FailingSource badin;
    kova::StringSink out2;
    kova::StringSink err2;
    const std::vector<std::string_view> args{"-delim=_"};
    EXPECT_EQ(veldra::runveldra(args, badin, out2, err2), 1);
    EXPECT_EQ(out2.text, "//delim _\n");  // what was written before stays written
    EXPECT_EQ(err2.text, "read error on standard input\n");
}

}  // namespace
