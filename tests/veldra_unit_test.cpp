// In-process tests of veldra's core: the case tables through runveldra on memory streams, and
// the romaniser and emitter classes directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/bytes.hpp"
#include "common/bytes16.hpp"
#include "common/fatal.hpp"
#include "common/options.hpp"
#include "tests/veldra_cases.hpp"
#include "veldra/run_pieces.hpp"
#include "veldra/scan_setup.hpp"
#include "veldra/text_rules.hpp"
#include "veldra/veldra.hpp"
#include "veldra/wrong_text.hpp"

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
TEST(VeldraCore, NoticeCases) {
    runtable(veldratest::noticecases);
}

// UTF-8 Korean read in the PC-98 layout, whose lead bytes it shares: the notice, and the output
// and status of the same run under q, which writes no notice.
TEST(VeldraCore, Utf8NoticeLeavesTheOutputAsItWas) {
    const std::string text =
        "\xec\x95\x88\xeb\x85\x95\xed\x95\x98\xec\x84\xb8\xec\x9a\x94 "
        "\xec\x84\xb8\xea\xb3\x84\n";
    const CoreRun told = runcore({}, "ok\n" + text + text);
    const CoreRun quiet = runcore({"-q"}, "ok\n" + text + text);
    EXPECT_EQ(told.err, "line #00002" + veldratest::utf8notice);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(told.out, quiet.out);
    EXPECT_EQ(told.status, 0);
    EXPECT_EQ(quiet.status, 0);
    // One syllable is no Korean text.
    EXPECT_EQ(runcore({}, "\xec\x95\x88 ok\n").err, "");
}

TEST(VeldraCore, RunsManyTimesInOneProcess) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(runcore({"-capon"}, expand("{han}{kuk}{eo}\n")).out, "//capon\nHanGugEo\n");
        EXPECT_EQ(runcore({}, expand("{ta}\n")).out, "ta\n");  // no context left from earlier runs
    }
}

// The romaniser's split of a syllable: a roman form that the jamo tables do not cut is fatal.
TEST(RunPieces, MissingTableEntriesAreFatal) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"kq", "wxgen(): missing table entry, vowel:\"q\"\n"},
        {"kaq", "wxgen(): missing table entry, patchim:\"q\"\n"},
        {"kakx", "wxgen(): patchim length does not match\n"},
        {"k%s", "wxgen(): missing table entry, vowel:\"%s\"\n"},
    };
    for (const auto& [roman, message] : cases) {
        try {
            veldra::splitsyllable(roman, false);
            ADD_FAILURE() << roman;
        } catch (const kova::ProgramExit& e) {
            EXPECT_EQ(e.status, 1);
            EXPECT_EQ(e.message, message);
        }
    }
}

// The old-letter tables, searched first under seox, change the split of no syllable of the set,
// which is why the run pieces are made without them.
TEST(RunPieces, SeoxChangesNoSyllableSlot) {
    for (const kova::SlotEntry& e : kova::SlotTable) {
        if (e.jamo != 0 || e.hangul == 0) continue;
        const veldra::Split plain = veldra::splitsyllable(e.roman.view(), false);
        const veldra::Split old = veldra::splitsyllable(e.roman.view(), true);
        EXPECT_EQ(old.initial, plain.initial) << e.roman.view();
        EXPECT_EQ(old.vowel, plain.vowel) << e.roman.view();
        EXPECT_EQ(old.patchim, plain.patchim) << e.roman.view();
        EXPECT_EQ(
            std::string{plain.initial} + std::string{plain.vowel} + std::string{plain.patchim},
            e.roman.view());
    }
}

TEST(VeldraCore, PiecesInLineOrder) {
    EXPECT_EQ(runcore({}, expand("{ka}b\x82\xa0{*k}\r\n")).out, "ka[b]\x82\xa0*k\r\n");
}

TEST(VeldraCore, ManyLongMarksFit) {
    const std::string on(19, ']');
    std::string text = "a";
    while (text.size() + on.size() <= 7997)
        text += on;
    std::string expected;
    for (std::size_t i = 0; i < (text.size() - 1) / on.size(); ++i) {
        expected += std::string{"["} + (i == 0 ? "a" : "") + on + on;
    }
    const CoreRun r = runcore({"-wxon=" + on}, text + "\n");
    EXPECT_EQ(r.out, "//wxon " + on + "\n" + expected + "\n");
    EXPECT_GT(expected.size(), 8040u);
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

// Plain double-byte characters are also read several at a time: a break among them counts
// wherever it stands, whether it is a character of its own (the full-width full stop) or the
// second byte of one (a comma after a lead byte), and so does a gaiji or a line end after them.
TEST(VeldraCore, EveryCharacterOfPlainTextCounts) {
    const std::string kanji = "\x88\x9f";
    for (std::size_t at = 0; at < 20; ++at) {
        SCOPED_TRACE(at);
        std::string plain;
        for (std::size_t i = 0; i < 20; ++i)
            plain += kanji;
        const std::string before = plain.substr(0, 2 * at);
        const std::string after = plain.substr(2 * at + 2);
        const std::string period = before + "\x81\x44" + after;
        const std::string comma = before + "\x88," + after;
        EXPECT_EQ(runcore({}, expand("{ka}" + plain + "{ka}\n")).out, "ka" + plain + "ga\n");
        EXPECT_EQ(runcore({}, expand("{ka}" + period + "{ka}\n")).out, "ka" + period + "ka\n");
        EXPECT_EQ(runcore({}, expand("{ka}" + comma + "{ka}\n")).out, "ka" + comma + "ka\n");
        EXPECT_EQ(runcore({}, expand("{ka}" + before + "{ka}\n")).out,
                  "ka" + before + (at == 0 ? "-ga\n" : "ga\n"));
        EXPECT_EQ(runcore({}, expand(before + "\x88\n")).out, before + "\x88\n");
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

// UTF-8 holding two Hangul syllables or more: the first and last syllables count, the letters
// and the characters around them do not; the shortest form only, no surrogate, nothing beyond
// U+10FFFF, no sequence cut short.
TEST(WrongText, Utf8HangulFollowsTheRulesOfUtf8) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"\xea\xb0\x80\xed\x9e\xa3", true},                   // U+AC00 and U+D7A3
        {"ab \xea\xb0\x80 \xe2\x80\x9c\xed\x9e\xa3!", true},  // among other text
        {"\xea\xb0\x80", false},                              // one syllable
        {"\xea\xaf\xbf\xed\x9e\xa4", false},                  // U+ABFF and U+D7A4
        {"\xe3\x84\xb1\xe3\x84\xb2", false},                  // letters, no syllables
        {"\xea\xb0\x80\xea\xb0\x80\x80", false},              // a lone continuation byte
        {"\xea\xb0\x80\xea\xb0", false},                      // cut short
        {"\xea\xb0\x80\xea\xb0\x80\xc0\x80", false},          // overlong NUL
        {"\xea\xb0\x80\xea\xb0\x80\xe0\x80\xaf", false},      // overlong "/"
        {"\xea\xb0\x80\xea\xb0\x80\xed\xa0\x80", false},      // a surrogate
        {"\xea\xb0\x80\xea\xb0\x80\xf4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\xea\xb0\x80\xea\xb0\x80\xf0\x9f\x98\x80", true},   // an emoji is UTF-8
        {"\xea\xb0\x80\xea\xb0\x80\xff", false},              // no UTF-8 byte
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(veldra::isutf8hangul(cases[i].first), cases[i].second) << "case " << i;
}

// The byte classes of the scan setup, held against their rules run over every byte, for marks,
// delimiters and prefixes that fall on letters, on "<", on the blanks, on the newline and on
// bytes from 0x80 up.
TEST(ScanSetup, ByteClassesFollowTheirRules) {
    using veldra::ScanSetup;
    const std::vector<std::string_view> marks{"]", "[", "", "<<", ">>", "a", "\x81\x40", "\n", " "};
    const std::vector<char> characters{'-', '*', '_', 'a', '<', ' ', '\t', '\n', '@', '\x81', '['};
    std::mt19937 rng(41);
    for (int round = 0; round < 400; ++round) {
        ScanSetup::Source source;
        source.on.assign(marks[rng() % marks.size()]);
        source.off.assign(marks[rng() % marks.size()]);
        source.delim = characters[rng() % characters.size()];
        source.nath = characters[rng() % characters.size()];
        source.vvoice = rng() % 2 == 0;
        const ScanSetup s = ScanSetup::of(source);
        const std::string_view on = source.on.view();
        const std::string_view off = source.off.view();
        std::vector<unsigned char> cares;
        for (unsigned b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            unsigned cls = 0;
            if (b == '\n' || b >= 0x80) {
                cls = veldra::stopbyte;
            } else {
                if (veldra::looksroman(static_cast<unsigned char>(b), source.delim))
                    cls |= veldra::framebyte;
                if (veldra::breaksvoicing({&c, 1}, source.vvoice)) cls |= veldra::breakbyte;
                if (c == source.nath || (!off.empty() && c == off.front())) cls |= veldra::askbyte;
                if ((!on.empty() && c == on.front()) || c == '<') {
                    cls |= veldra::carebyte;
                    cares.push_back(static_cast<unsigned char>(b));
                }
            }
            ASSERT_EQ(s.ascii[b], cls) << "byte " << b << ", round " << round;
            const char after81[] = {'\x81', c};
            const char afterlead[] = {'\x82', c};
            ASSERT_EQ(s.breaksafter81[b], veldra::breaksvoicing({after81, 2}, source.vvoice));
            ASSERT_EQ(s.breaksafterlead[b], veldra::breaksvoicing({afterlead, 2}, source.vvoice));
        }
        ASSERT_TRUE(cares.size() == 1 || cares.size() == 2);
        EXPECT_EQ(s.carebytes[0], cares.front());
        EXPECT_EQ(s.carebytes[1], cares.back());
        // The bytes that the scan compares sixteen at a time give the same classes to every byte
        // of ASCII text.
        for (unsigned b = 0; b < 0x80; ++b) {
            if (b == '\n') continue;
            const auto c = static_cast<unsigned char>(b);
            bool special = false;
            for (const kova::Bytes16& v : s.askorcare16)
                special = special || v[0] == c;
            EXPECT_EQ(special, (s.ascii[b] & (veldra::askbyte | veldra::carebyte)) != 0) << b;
            const bool frame = kova::isletter(c) || c == '@' || s.delim16[0] == c;
            EXPECT_EQ(frame, (s.ascii[b] & veldra::framebyte) != 0) << b;
            const bool blank = c == ' ' || c == '\t';
            const bool breaks = c == '.' || c == ',' || (blank && s.blankbreaks16[0] != 0);
            EXPECT_EQ(breaks, (s.ascii[b] & veldra::breakbyte) != 0) << b;
        }
    }
}

}  // namespace
