// Bad input: the message names the file, the line and the column of the first byte of the bad
// sequence, what came before is written out, the status is 1; with -replace the sequence
// becomes U+FFFD (or "?" towards KOVA text), the run goes on and the count is reported at the
// end of the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/kovaconv_run.hpp"

namespace {

using kovaconvtest::run;
using namespace std::string_literals;

struct BadCase {
    std::vector<std::string_view> args;
    std::string input;
    std::string before;    // the output up to the bad sequence
    std::string message;   // its message, without the program's exit
    std::string replaced;  // the whole output under -replace
    int count;             // the replacements in it
};

const std::vector<BadCase> badcases{
    // KOVA text to UTF-8.
    {{"-pc98"},
     "ok\nab\x82",
     "ok\nab",
     "kovaconv: -: line 2, column 3: lead byte 0x82 without a trail byte\n",
     "ok\nab\uFFFD\n",
     1},
    {{"-pc98"},
     "\x82\r\nx\n",
     "",
     "kovaconv: -: line 1, column 1: lead byte 0x82 without a trail byte\n",
     "\uFFFD\r\nx\n",
     1},
    {{"-pc98"},
     "\x93\xFA\x82 z\n",
     "日",
     "kovaconv: -: line 1, column 3: lead byte 0x82 followed by 0x20, no trail byte\n",
     "日\uFFFD z\n",
     1},
    {{"-pc98"},
     "\x82\x7F\n",
     "",
     "kovaconv: -: line 1, column 1: lead byte 0x82 followed by 0x7F, no trail byte\n",
     "\uFFFD\x7F\n",
     1},
    {{"-pc98"},
     "a\x80"
     "b\n",
     "a",
     "kovaconv: -: line 1, column 2: byte 0x80 is no CP932 character\n",
     "a\uFFFD"
     "b\n",
     1},
    {{"-pc98"},
     "\xA0\n",
     "",
     "kovaconv: -: line 1, column 1: byte 0xA0 is no CP932 character\n",
     "\uFFFD\n",
     1},
    {{"-pc98"},
     "\xFD\xFE\xFF\n",
     "",
     "kovaconv: -: line 1, column 1: byte 0xFD is no CP932 character\n",
     "\uFFFD\uFFFD\uFFFD\n",
     3},
    {{"-pc98"},
     "\xB1\x85\x40\xB1\n",
     "ｱ",
     "kovaconv: -: line 1, column 2: code 0x8540 is neither a CP932 character nor a PC-98 gaiji\n",
     "ｱ\uFFFDｱ\n",
     1},
    {{"-pc98"},
     "\xF4\xBD\xEB\x40\n",
     "학",
     "kovaconv: -: line 1, column 3: code 0xEB40 is neither a CP932 character nor a PC-98 gaiji\n",
     "학\uFFFD\n",
     1},
    {{"-dosv"},
     "\xF9\x5E\xEB\x9F\n",
     "학",
     "kovaconv: -: line 1, column 3: code 0xEB9F is neither a CP932 character nor a DOS/V gaiji\n",
     "학\uFFFD\n",
     1},
    // UTF-8 to KOVA text.
    {{"-reverse"},
     "a\x80\n",
     "a",
     "kovaconv: -: line 1, column 2: byte 0x80 is no UTF-8 lead byte\n",
     "a?\n",
     1},
    {{"-reverse"},
     "\xF8\x88\x80\x80\x80\n",
     "",
     "kovaconv: -: line 1, column 1: byte 0xF8 is no UTF-8 lead byte\n",
     "?????\n",
     5},
    {{"-reverse"},
     "\xC0\xAF\n",
     "",
     "kovaconv: -: line 1, column 1: overlong UTF-8 sequence\n",
     "??\n",
     2},
    {{"-reverse"},
     "\xE0\x80\xAF\n",
     "",
     "kovaconv: -: line 1, column 1: overlong UTF-8 sequence\n",
     "???\n",
     3},
    {{"-reverse"},
     "\xF0\x8F\xBF\xBF\n",
     "",
     "kovaconv: -: line 1, column 1: overlong UTF-8 sequence\n",
     "????\n",
     4},
    {{"-reverse"},
     "\xED\xA0\x80\n",
     "",
     "kovaconv: -: line 1, column 1: UTF-8 sequence of a surrogate\n",
     "???\n",
     3},
    {{"-reverse"},
     "\xF4\x90\x80\x80\n",
     "",
     "kovaconv: -: line 1, column 1: UTF-8 sequence beyond U+10FFFF\n",
     "????\n",
     4},
    {{"-reverse"},
     "\xF5\x80\n",
     "",
     "kovaconv: -: line 1, column 1: UTF-8 sequence beyond U+10FFFF\n",
     "??\n",
     2},
    {{"-reverse"},
     "x\nyy학\xED\x95\n",
     "x\nyy\xF4\xBD",
     "kovaconv: -: line 2, column 6: UTF-8 sequence cut short\n",
     "x\nyy\xF4\xBD?\n",
     1},
    {{"-reverse"},
     "\xF0\x9F\x98z\n",
     "",
     "kovaconv: -: line 1, column 1: UTF-8 sequence cut short\n",
     "?z\n",
     1},
};

// The bad UTF-8 above that opens with a gaiji code reads as KOVA text: after its first message
// comes the hint that the text may be meant the other way.
const std::string kovahint = "kovaconv: -: (it reads as KOVA text: leave out -reverse)\n";
bool readsaskova(const std::string& input) {
    for (const char* gaiji : {"\xF8\x88", "\xF0\x8F", "\xF4\x90", "\xF5\x80", "\xF0\x9F"}) {
        if (input.starts_with(gaiji)) return true;
    }
    return false;
}

TEST(KovaconvErrors, BadInputStopsWithLineAndColumn) {
    for (const BadCase& c : badcases) {
        const auto r = run(c.args, c.input);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_EQ(r.out, c.before) << c.message;
        EXPECT_EQ(r.err, c.message + (readsaskova(c.input) ? kovahint : ""));
    }
}

TEST(KovaconvErrors, ReplaceGoesOnAndCounts) {
    for (const BadCase& c : badcases) {
        std::vector<std::string_view> args = c.args;
        args.push_back("-replace");
        const auto r = run(args, c.input);
        EXPECT_EQ(r.status, 0) << c.message;
        EXPECT_EQ(r.out, c.replaced) << c.message;
        EXPECT_EQ(r.err, "kovaconv: -: " + std::to_string(c.count) +
                             (c.count == 1 ? " bad byte sequence" : " bad byte sequences") +
                             " replaced\n" + (readsaskova(c.input) ? kovahint : ""))
            << c.message;
    }
}

TEST(KovaconvErrors, NothingToReplaceIsNotReported) {
    const auto r = run({"-replace"}, "a\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "a\n");
    EXPECT_EQ(r.err, "");
}

// Lines have no length limit in either direction: a line far longer than the input buffer,
// handed out in pieces of many sizes, converts whole, and a bad sequence at its end is placed
// by line and column. A NUL byte is a character like any other.
TEST(KovaconvErrors, LongLinesAndNulBytes) {
    const std::string kova = "\xF4\xBD";        // PC-98 hak
    const std::string hangul = "\xED\x95\x99";  // hak
    const std::size_t count = 100'000;          // 200 kB of KOVA text, 300 kB of UTF-8
    std::string longkova;
    std::string longutf8;
    for (std::size_t i = 0; i < count; ++i) {
        longkova += kova;
        longutf8 += hangul;
    }
    struct Case {
        std::vector<std::string_view> args;
        std::string input;
        std::string output;
        std::string err;
    };
    const std::vector<Case> cases{
        {{"-pc98"}, "x\n" + longkova + "\n", "x\n" + longutf8 + "\n", ""},
        {{"-reverse"}, "x\n" + longutf8 + "\n", "x\n" + longkova + "\n", ""},
        {{"-pc98"},
         "x\n" + longkova + "\x82\r\n",
         "x\n" + longutf8,
         "kovaconv: -: line 2, column 200001: lead byte 0x82 without a trail byte\n"},
        {{"-reverse"},
         "x\r\n" + longutf8 + "\xFF",
         "x\r\n" + longkova,
         "kovaconv: -: line 2, column 300001: byte 0xFF is no UTF-8 lead byte\n"},
        {{"-pc98"}, std::string("a\0b\n\0", 5), std::string("a\0b\n\0\n", 6), ""},
        {{"-reverse"}, std::string("a\0b\n\0", 5), std::string("a\0b\n\0\n", 6), ""},
    };
    for (const Case& c : cases) {
        for (const std::size_t piece :
             {std::size_t{1} << 20, std::size_t{65536}, std::size_t{4099}, std::size_t{7}}) {
            const auto r = run(c.args, c.input, piece);
            EXPECT_EQ(r.status, c.err.empty() ? 0 : 1) << c.args[0] << " pieces of " << piece;
            EXPECT_TRUE(r.out == c.output) << c.args[0] << " pieces of " << piece << ": "
                                           << kovaconvtest::firstdifference(r.out, c.output);
            EXPECT_EQ(r.err, c.err) << c.args[0] << " pieces of " << piece;
        }
    }
}

}  // namespace
