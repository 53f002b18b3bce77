// The program as users meet it: its command line, file operands and the output file, messages
// that name the program and the file, and the streams and files of a real process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/program_info.hpp"
#include "tests/kovaconv_run.hpp"
#include "tests/support/run_program.hpp"

namespace {

using kovaconvtest::MemoryFiles;
using kovaconvtest::run;

constexpr std::string_view tryhelp = "Try 'kovaconv --help'.\n";

struct OptionCase {
    std::vector<std::string_view> args;
    std::string input;
    std::string out;  // "help" for the help text
    std::string err;
    int status;
};

const std::vector<OptionCase> optioncases{
    {{"--version"}, "", "kovaconv " KOVA_EDITION "\n", "", 0},
    {{"--help"}, "", "help", "", 0},
    {{"--he"}, "", "help", "", 0},
    {{"-?"}, "", "help", "", 0},
    {{"//?"}, "", "help", "", 0},
    {{"-dosv", "-?x"}, "", "help", "", 0},
    {{"-x"}, "", "", "kovaconv: unknown option '-x'\n", 1},
    {{"-rev"}, "", "", "kovaconv: unknown option '-rev'\n", 1},
    {{"--frob"}, "", "", "kovaconv: unknown option '--frob'\n", 1},
    {{"--re"}, "", "", "kovaconv: option '--re' is ambiguous (--reverse, --replace)\n", 1},
    {{"--reverse=yes"}, "", "", "kovaconv: option '--reverse' takes no value\n", 1},
    {{"-o"}, "", "", "kovaconv: option '-o' needs a file name\n", 1},
    {{"-dosv", "--output"}, "", "", "kovaconv: option '--output' needs a file name\n", 1},
    {{"--output="}, "", "", "kovaconv: option '--output' needs a file name\n", 1},
    // A value joined to -o would make a file of a misspelt option.
    {{"-optthru"}, "", "", "kovaconv: unknown option '-optthru'\n", 1},
    {{"-output=x.txt"}, "", "", "kovaconv: unknown option '-output=x.txt'\n", 1},
    {{"-oout.txt"}, "", "", "kovaconv: unknown option '-oout.txt'\n", 1},
    {{"-o", "-"}, "\xF4\xBD\n", "학\n", "", 0},
    {{"--output=-", "-"}, "\xF4\xBD\n", "학\n", "", 0},
    {{"-x", "--help"}, "", "", "kovaconv: unknown option '-x'\n", 1},
    // Both forms of every option, keywords of the single-dash form by prefix and in any case.
    {{"-dosv"}, "\xF9\x5E\n", "학\n", "", 0},
    {{"--dosv"}, "\xF9\x5E\n", "학\n", "", 0},
    {{"-DOSVKOVA"}, "\xF9\x5E\n", "학\n", "", 0},
    {{"//dosv", "-"}, "\xF9\x5E\n", "학\n", "", 0},
    {{"-dosv", "--pc98"}, "\xF4\xBD\n", "학\n", "", 0},
    {{"-pc98", "-dosv"}, "\xF9\x5E\n", "학\n", "", 0},
    {{"-reverse", "//Dosv"}, "학\n", "\xF9\x5E\n", "", 0},
    {{"--rev", "--dosv"}, "학\n", "\xF9\x5E\n", "", 0},
    {{"--reverse"}, "학\n", "\xF4\xBD\n", "", 0},
    {{"--replace", "-pc98"},
     "\x80\n",
     "\uFFFD\n",
     "kovaconv: -: 1 bad byte sequence replaced\n",
     0},
    {{"--guess"}, "\xF9\x5E\n", "-: dosv\n", "", 0},
    {{"-guess"}, "\xF4\xBD\n", "-: pc98\n", "", 0},
    {{"--guess"}, "학교\n", "-: utf-8\n", "", 0},
    {{"--guess"}, "\xC7\xD0\xB1\xB3\n", "-: euc-kr\n", "", 0},
    // Text that is no KOVA text is not converted as such, unless the layout is given.
    {{},
     "학교\n",
     "",
     "kovaconv: -: the text is UTF-8 already; -reverse makes KOVA text of it\n",
     1},
    {{}, "\xC7\xD0\xB1\xB3\n", "", "kovaconv: -: the text reads as EUC-KR, not as KOVA text\n", 1},
    {{"-dosv"}, "\xC7\xD0\xB1\xB3\n", "\uFF87\uFF90\uFF71\uFF73\n", "", 0},
    // UTF-8 given for KOVA text the other way: a hint after the first message.
    {{"-reverse"},
     "\xF4\xBD\xEC\x72\n",
     "",
     "kovaconv: -: line 1, column 1: UTF-8 sequence beyond U+10FFFF\n"
     "kovaconv: -: (it reads as KOVA text: leave out -reverse)\n",
     1},
    {{"--", "-x"}, "", "", "kovaconv: -x: No such file or directory\n", 1},
    // A byte order mark opens UTF-8 text and is no part of it.
    {{"-reverse"}, "\uFEFF", "", "", 0},
    {{"-reverse"}, "\uFEFF\n", "\n", "", 0},
    {{"-reverse"}, "\uFEFFa", "a\n", "", 0},
    {{}, "", "", "", 0},
};

TEST(KovaconvOptions, CommandLine) {
    for (const OptionCase& c : optioncases) {
        const auto r = run(c.args, c.input);
        std::string shown;
        for (std::string_view a : c.args)
            shown += std::string(a) + " ";
        EXPECT_EQ(r.status, c.status) << shown;
        if (c.out == "help") {
            EXPECT_TRUE(r.out.starts_with("Usage: kovaconv [OPTION]... [FILE]...\n")) << shown;
            EXPECT_EQ(r.err, "") << shown;
            continue;
        }
        EXPECT_EQ(r.out, c.out) << shown;
        const bool usage = c.err.find("option '") != std::string::npos;
        EXPECT_EQ(r.err, usage ? c.err + std::string(tryhelp) : c.err) << shown;
    }
}

// Each file in turn into one output, each in the layout of its own bytes; one that cannot be
// read is reported, the others are converted, and the status is 1 at the end.
TEST(KovaconvFiles, EachFileInTurn) {
    MemoryFiles files;
    files.inputs["pc98.txt"] = "\xF4\xBD\xEC\x72\n";  // hak-kyo in the PC-98 layout
    files.inputs["dosv.txt"] = "\xF9\x5E\xF0\xD1\n";  // and in the DOS/V layout
    files.inputs["-"] = "std\r\nin";
    files.inputs["broken.txt"] = "\x93\xFA\x96\x7B and more";
    files.failat["broken.txt"] = 4;
    for (const std::size_t piece : {std::string_view::npos, std::size_t{1}}) {
        files.piece = piece;
        // The read of broken.txt fails while its layout is being found: nothing of it is
        // converted.
        const auto r = run({"pc98.txt", "missing.txt", "-", "broken.txt", "dosv.txt"}, files);
        EXPECT_EQ(r.out, "학교\nstd\r\nin\n학교\n");
        EXPECT_EQ(r.err,
                  "kovaconv: missing.txt: No such file or directory\n"
                  "kovaconv: broken.txt: Input/output error\n");
        EXPECT_EQ(r.status, 1);
    }
    // With the layout given, what was read before the failure is converted.
    const auto forced = run({"-pc98", "broken.txt", "pc98.txt"}, files);
    EXPECT_TRUE(std::string("日本").starts_with(forced.out.substr(0, forced.out.size() - 7)))
        << forced.out;
    EXPECT_TRUE(forced.out.ends_with("학교\n")) << forced.out;
    EXPECT_EQ(forced.err, "kovaconv: broken.txt: Input/output error\n");
    EXPECT_EQ(forced.status, 1);
    const auto guess = run({"--guess", "pc98.txt", "dosv.txt", "-", "missing.txt"}, files);
    EXPECT_EQ(guess.out, "pc98.txt: pc98\ndosv.txt: dosv\n-: none\n");
    EXPECT_EQ(guess.err, "kovaconv: missing.txt: No such file or directory\n");
    EXPECT_EQ(guess.status, 1);
}

// Bad input stops the whole run, as iconv does: what came before is written, the message names
// the file, and the files after it are not converted. With -replace each file reports its own
// count.
TEST(KovaconvFiles, BadInputNamesItsFile) {
    MemoryFiles files;
    files.inputs["a.txt"] = "ok\n";
    files.inputs["b.txt"] = "one\n\x93\xFA\x80\n";
    files.inputs["c.txt"] = "\x80\x80";
    const auto r = run({"-pc98", "a.txt", "b.txt", "c.txt"}, files);
    EXPECT_EQ(r.out, "ok\none\n日");
    EXPECT_EQ(r.err, "kovaconv: b.txt: line 2, column 3: byte 0x80 is no CP932 character\n");
    EXPECT_EQ(r.status, 1);
    const auto replaced = run({"-pc98", "-replace", "a.txt", "b.txt", "c.txt"}, files);
    EXPECT_EQ(replaced.out, "ok\none\n日\uFFFD\n\uFFFD\uFFFD\n");
    EXPECT_EQ(replaced.err,
              "kovaconv: b.txt: 1 bad byte sequence replaced\n"
              "kovaconv: c.txt: 2 bad byte sequences replaced\n");
    EXPECT_EQ(replaced.status, 0);
}

// The file that -o names takes the output only when the whole run went well; it may be one of
// the inputs, which is read before it is replaced, except by --guess.
TEST(KovaconvFiles, OutputFile) {
    MemoryFiles files;
    files.inputs["a.txt"] = "\xF4\xBD\n";
    files.inputs["u.txt"] = "학교\n";
    files.readonly.insert("locked.txt");
    files.uncommittable.insert("full.txt");
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"-o", "out.txt", "a.txt"},
          std::vector<std::string_view>{"a.txt", "--output=out.txt"},
          std::vector<std::string_view>{"--output", "out.txt", "a.txt"}}) {
        files.outputs.clear();
        const auto r = run(args, files);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(files.outputs, (std::map<std::string, std::string>{{"out.txt", "학\n"}}));
    }
    struct Case {
        std::vector<std::string_view> args;
        std::map<std::string, std::string> outputs;
        std::string err;
        int status;
    };
    const std::vector<Case> cases{
        {{"-o", "a.txt", "a.txt"}, {{"a.txt", "학\n"}}, "", 0},
        {{"-reverse", "-o", "u.txt", "u.txt"}, {{"u.txt", "\xF4\xBD\xEC\x72\n"}}, "", 0},
        {{"--guess", "-o", "a.txt", "u.txt", "a.txt"},
         {},
         "kovaconv: a.txt: input file is output file\n"
         "kovaconv: a.txt: not written, since the run failed\n",
         1},
        {{"-o", "out.txt", "a.txt", "missing.txt"},
         {},
         "kovaconv: missing.txt: No such file or directory\n"
         "kovaconv: out.txt: not written, since the run failed\n",
         1},
        {{"-o", "locked.txt", "a.txt"}, {}, "kovaconv: locked.txt: Permission denied\n", 1},
        {{"-o", "full.txt", "a.txt"}, {}, "kovaconv: full.txt: Input/output error\n", 1},
    };
    for (const Case& c : cases) {
        files.outputs.clear();
        const auto r = run(c.args, files);
        EXPECT_EQ(r.status, c.status) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(files.outputs, c.outputs) << c.err;
    }
}

std::string readfile(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The program itself, on real files and streams.
TEST(KovaconvProgram, FilesAndStreamsOfAProcess) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kovaconv-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a.txt", std::ios::binary) << "\xF4\xBD\xEC\x72 \x93\xFA\r\n";
    std::ofstream(dir / "b.txt", std::ios::binary) << "\xF9\x5E\n";
    const std::string a = (dir / "a.txt").string();
    const std::string b = (dir / "b.txt").string();
    const std::string out = (dir / "out.txt").string();
    const std::string d = dir.string();

    auto r = testsupport::runprogram(KOVACONV_PATH, {a, d, "-", b}, "x\n");
    EXPECT_EQ(r.out, "학교 日\r\nx\n학\n");
    EXPECT_EQ(r.err, "kovaconv: " + d + ": Is a directory\n");
    EXPECT_EQ(r.status, 1);

    r = testsupport::runprogram(KOVACONV_PATH, {"-o", out, a, b}, "");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readfile(out), "학교 日\r\n학\n");
    r = testsupport::runprogram(KOVACONV_PATH, {"-reverse", "-dosv", "--output=" + out, "-"},
                                "학\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readfile(out), "\xF9\x5E\n");

    r = testsupport::runprogram(KOVACONV_PATH, {"-o", (dir / "no" / "x").string(), a}, "");
    EXPECT_EQ(r.err, "kovaconv: " + (dir / "no" / "x").string() + ": No such file or directory\n");
    EXPECT_EQ(r.status, 1);

    r = testsupport::runprogram("/bin/sh", {"-c", KOVACONV_PATH " > /dev/full"}, "abc\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "kovaconv: write error on standard output: No space left on device\n");
    r = testsupport::runprogram("/bin/sh", {"-c", KOVACONV_PATH " -o /dev/full"}, "abc\n");
    EXPECT_EQ(r.err, "kovaconv: write error on /dev/full: No space left on device\n");
    r = testsupport::runprogram("/bin/sh", {"-c", KOVACONV_PATH " < /"}, "");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "kovaconv: -: Is a directory\n");

    r = testsupport::runprogram(KOVACONV_PATH, {"--help"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("Usage: kovaconv ")) << r.out;
    EXPECT_EQ(r.err, "");
    std::filesystem::remove_all(dir);
}

// Every option that the help lists is described in the manual page, in each form it is listed
// in ("-reverse, --reverse", "-o, --output=FILE").
TEST(KovaconvProgram, ManualPageDescribesEveryOptionOfTheHelp) {
    const std::string page = readfile(KOVACONV_PAGE_PATH);
    const std::string help = run({"--help"}, "").out;
    const std::regex option(R"((^|[ ,])(--?[a-z0-9?]+))");
    std::set<std::string> names;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("  -") && !line.starts_with("      --")) continue;
        const std::size_t start = line.find('-');
        const std::string column = line.substr(start, line.find("  ", start) - start);
        for (std::sregex_iterator it(column.begin(), column.end(), option), end; it != end; ++it)
            names.insert((*it)[2]);
    }
    for (const char* listed : {"-reverse", "--reverse", "-o", "--output", "-?", "--version"})
        EXPECT_EQ(names.count(listed), 1u) << listed << " is not read from the help";
    for (const std::string& name : names) {
        std::string escaped;
        for (char ch : name)
            escaped += ch == '-' ? "\\-" : std::string(1, ch);
        EXPECT_NE(page.find(escaped), std::string::npos) << name << " is not in the page";
    }
}

}  // namespace
