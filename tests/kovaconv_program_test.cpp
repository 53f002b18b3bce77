// The program as a filter: its command line, and the streams of a real process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kovaconv_run.hpp"
#include "run_program.hpp"

namespace {

using kovaconvtest::run;

struct OptionCase {
    std::vector<std::string_view> args;
    std::string out;  // "help" for the help text
    std::string err;  // "help" for the help text
    int status;
};

const std::vector<OptionCase> optioncases{
    {{"--version"}, "kovaconv 1.41\n", "", 0},
    {{"-?"}, "", "help", 0},
    {{"//?"}, "", "help", 0},
    {{"--help"}, "help", "", 0},
    {{"-dosv", "-?x"}, "", "help", 0},
    {{"old.txt"}, "", "no <filename> accepted\n", 1},
    {{"?"}, "", "no <filename> accepted\n", 1},
    {{"-dosv", "-x"}, "", "unknown or illegal option \"x\"\n", 1},
    {{"--reverse"}, "", "unknown or illegal option \"-reverse\"\n", 1},
    {{"-rev"}, "", "unknown or illegal option \"rev\"\n", 1},
    // Keywords match as in the filters: by prefix and in any case.
    {{"-DOSVKOVA"}, "\xED\x95\x99\n", "", 0},
    {{"//dosv", "-"}, "\xED\x95\x99\n", "", 0},
    {{"-reverse", "//Dosv"}, "\xF9\x5E\n", "", 0},
};

TEST(KovaconvOptions, CommandLine) {
    for (const OptionCase& c : optioncases) {
        const std::string input =
            c.args.size() > 1 && c.args[0] == "-reverse" ? "학\n" : "\xF9\x5E\n";
        const auto r = run(c.args, input);
        const std::string shown = c.args.empty() ? "" : std::string(c.args.back());
        EXPECT_EQ(r.status, c.status) << shown;
        const auto matches = [&](const std::string& got, const std::string& want) {
            if (want != "help") {
                EXPECT_EQ(got, want) << shown;
                return;
            }
            EXPECT_TRUE(got.starts_with("KOVACONV .. ")) << shown;
            EXPECT_NE(got.find("//reverse"), std::string::npos) << shown;
        };
        matches(r.out, c.out);
        matches(r.err, c.err);
    }
}

TEST(KovaconvProgram, FilterThroughItsStreams) {
    const auto r =
        testsupport::runprogram(KOVACONV_PATH, {"-dosv"}, "\xF9\x5E\xF0\xD1 \x93\xFA\r\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "학교 日\r\n");
    const auto v = testsupport::runprogram(KOVACONV_PATH, {"--version"}, "");
    EXPECT_EQ(v.out, "kovaconv 1.41\n");
    const auto bad = testsupport::runprogram(KOVACONV_PATH, {"-reverse"}, "\xFF\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "line #1, column 1: byte 0xFF is no UTF-8 lead byte\n");
}

TEST(KovaconvProgram, ReadAndWriteErrors) {
    const auto full =
        testsupport::runprogram("/bin/sh", {"-c", KOVACONV_PATH " > /dev/full"}, "abc\n");
    EXPECT_EQ(full.status, 1);
    EXPECT_TRUE(full.err.starts_with("write error on standard output: ")) << full.err;
    const auto dir = testsupport::runprogram("/bin/sh", {"-c", KOVACONV_PATH " < /"}, "");
    EXPECT_EQ(dir.status, 1);
    EXPECT_TRUE(dir.err.starts_with("read error on standard input: ")) << dir.err;
}

}  // namespace
