// UTF-8 to KOVA text: which characters become gaiji, which escapes stand for the rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/kovaconv_run.hpp"

namespace {

using kovaconvtest::run;

struct Case {
    const char* what;
    std::vector<std::string_view> args;
    std::string input;
    std::string output;
};

const std::vector<Case> cases{
    {"syllables in both layouts", {"-reverse"}, "학교 가\n", "\xF4\xBD\xEC\x72 \xEB\xD0\n"},
    {"", {"-reverse", "-dosv"}, "학교 가\n", "\xF9\x5E\xF0\xD1 \xF0\x71\n"},
    {"letter", {"-reverse", "-dosv"}, "ㄶㅣ\n", "\xF0\x45\xF0\x6F\n"},
    {"one of the first five slots", {"-reverse", "-dosv"}, "백\n", "\xF0\x40\n"},
    {"syllable without gaiji", {"-reverse"}, "걍 꿹\n", "<kyang> <kkwelk>\n"},
    {"old letter: no gaiji, no CP932", {"-reverse"}, "ㅥㆍ\n", "<U+3165><U+318D>\n"},
    {"Japanese, symbols, kana",
     {"-reverse"},
     "日本語、ｱ①\n",
     "\x93\xFA\x96\x7B\x8C\xEA\x81\x41\xB1\x87\x40\n"},
    {"characters CP932 lacks", {"-reverse"}, "é😀\xEF\xBF\xBD\n", "<U+00E9><U+1F600><U+FFFD>\n"},
    {"mixed on one line",
     {"-reverse"},
     "a학é日b\n",
     "a\xF4\xBD<U+00E9>\x93\xFA"
     "b\n"},
    // Private use: the user-area code comes back unless it is a gaiji of the layout, where it
    // would read as Hangul. U+E000 is F040, U+E757 is F9FC, U+E725 is F9CA (an empty slot).
    {"private use, PC-98", {"-reverse"}, "\uE000\uE757\uE725\n", "<U+E000>\xF9\xFC\xF9\xCA\n"},
    {"private use, DOS/V",
     {"-reverse", "-dosv"},
     "\uE000\uE757\uE725\n",
     "<U+E000><U+E757>\xF9\xCA\n"},
    {"private use CP932 lacks", {"-reverse", "-dosv"}, "\uE758\uF8FF\n", "<U+E758><U+F8FF>\n"},
    {"byte order mark opening the input",
     {"-reverse"},
     "\uFEFF학\n\uFEFFx\n",
     "\xF4\xBD\n<U+FEFF>x\n"},
    {"line ends kept", {"-reverse"}, "a\r\nb\nc", "a\r\nb\nc\n"},
};

TEST(KovaconvReverse, GaijiAndEscapes) {
    for (const Case& c : cases) {
        const auto r = run(c.args, c.input);
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, c.output) << c.what;
        EXPECT_EQ(r.err, "") << c.what;
    }
}

}  // namespace
