// The filters on the file that their output goes to, on a scratch folder: appended to, standard
// input that is standard output's file stops the run before a byte is written, and the file is
// as it was. Standard output to /dev/null or a pipe is never the input's file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.hpp"

namespace {

namespace fs = std::filesystem;

std::string readfile(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(FiltersSameFile, InputFileIsOutputFile) {
    const fs::path dir = fs::temp_directory_path() / ("kova-same-file-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string kova = "\xF4\xBD\xEC\x72 abc\n";  // hak-kyo in the PC-98 layout
    const std::string roman = "hak-kyo [abc]\n";
    struct Case {
        std::string command;  // %s: the file
        std::string text;     // the file's text before and, unless written, after
        std::string err;
        int status;
        std::string out;
    };
    const std::vector<Case> cases{
        {VELDRA_PATH " < F >> F", kova, "input file is output file\n", 1, ""},
        {OSKANT_PATH " < F >> F", roman, "input file is output file\n", 1, ""},
        {VELDRA_PATH " -capon < F 1<> F", kova, "input file is output file\n", 1, ""},
        {VELDRA_PATH " < F > /dev/null", kova, "", 0, ""},
        {VELDRA_PATH " < F | cat", kova, "", 0, "hak-kyo [abc]\n"},
        {OSKANT_PATH " < F | cat", roman, "", 0, kova},
    };
    const std::string file = (dir / "doc.txt").string();
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::binary) << c.text;
        std::string command = c.command;
        for (std::size_t at; (at = command.find(" F")) != std::string::npos;)
            command.replace(at, 2, " '" + file + "'");
        const testsupport::RunResult r = testsupport::runprogram("/bin/sh", {"-c", command}, "");
        EXPECT_EQ(r.err, c.err) << c.command;
        EXPECT_EQ(r.status, c.status) << c.command;
        EXPECT_EQ(r.out, c.out) << c.command;
        EXPECT_EQ(readfile(file), c.text) << c.command;
    }
    fs::remove_all(dir);
}

}  // namespace
