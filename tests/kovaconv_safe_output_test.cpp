// The mistakes a user makes with files, on a scratch folder: -o naming an input (by another path,
// a symbolic link, a hard link), a run that fails or is killed while -o's file is being
// written, input that is the file standard output writes, and misspelt options that would have
// made a file. No document is emptied or changed by a failed or mistaken run, and no file is
// left beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kovaconv/kovaconv.hpp"
#include "kovaconv/system_files.hpp"
#include "tests/support/run_program.hpp"

namespace {

namespace fs = std::filesystem;

const std::string kova = "\xF4\xBD\xEC\x72\n";  // hak-kyo in the PC-98 layout
const std::string utf8 = "학교\n";

std::string readfile(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void writefile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

class ScratchFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kovaconv-files-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // kovaconv run by the shell in the folder, so that redirections and limits are the user's.
    testsupport::RunResult shell(const std::string& command, const std::string& input = "") {
        return testsupport::runprogram(
            "/bin/sh", {"-c", "cd '" + dir_.string() + "' && umask 022 && " + command}, input);
    }
    fs::path dir_;
};

const std::string kovaconv = KOVACONV_PATH;

struct Mistake {
    std::string what;
    std::string command;     // run in the folder, after the files below are made
    std::string status_err;  // the expected status, a blank and standard error
    std::string out;         // standard output
    // The folder's files afterwards, with their contents; a name ending in "@" is a symbolic
    // link to the file that follows the "@".
    std::vector<std::pair<std::string, std::string>> after;
};

// The folder holds doc.txt (KOVA text), out.txt (a good file), u.txt (UTF-8), bad.txt (no
// CP932 at its end), hard.txt (a hard link to doc.txt) and link.txt (a symbolic link to doc.txt)
// before each run.
TEST_F(ScratchFolder, MistakesWithFiles) {
    const std::string k = kovaconv + " ";
    const std::vector<Mistake> mistakes{
        {"-o names the input",
         k + "-o doc.txt doc.txt",
         "0 ",
         "",
         {{"doc.txt", utf8}, {"hard.txt", kova}}},
        {"-o names the input by another path",
         k + "-o ./doc.txt doc.txt",
         "0 ",
         "",
         {{"doc.txt", utf8}, {"hard.txt", kova}}},
        {"-o names a symbolic link to the input: the file it names is replaced",
         k + "-o link.txt doc.txt",
         "0 ",
         "",
         {{"doc.txt", utf8}, {"link.txt@", "doc.txt"}}},
        {"-o names a hard link to the input: the input keeps its text",
         k + "-o hard.txt doc.txt",
         "0 ",
         "",
         {{"doc.txt", kova}, {"hard.txt", utf8}}},
        {"-reverse -o names the input", k + "-reverse -o u.txt u.txt", "0 ", "", {{"u.txt", kova}}},
        {"--guess -o names the input",
         k + "--guess -o doc.txt doc.txt",
         "1 kovaconv: doc.txt: input file is output file\n"
         "kovaconv: doc.txt: not written, since the run failed\n",
         "",
         {{"doc.txt", kova}}},
        {"a missing input",
         k + "-o out.txt missing.txt",
         "1 kovaconv: missing.txt: No such file or directory\n"
         "kovaconv: out.txt: not written, since the run failed\n",
         "",
         {{"out.txt", "good\n"}}},
        {"bad input",
         k + "-pc98 -o out.txt doc.txt bad.txt",
         "1 kovaconv: bad.txt: line 1, column 3: byte 0x80 is no CP932 character\n"
         "kovaconv: out.txt: not written, since the run failed\n",
         "",
         {{"out.txt", "good\n"}}},
        {"UTF-8 given for KOVA text",
         k + "-o out.txt doc.txt u.txt",
         "1 kovaconv: u.txt: the text is UTF-8 already; -reverse makes KOVA text of it\n"
         "kovaconv: out.txt: not written, since the run failed\n",
         "",
         {{"out.txt", "good\n"}}},
        {"standard output appends to the input",
         k + "doc.txt >> doc.txt",
         "1 kovaconv: doc.txt: input file is output file\n",
         "",
         {{"doc.txt", kova}}},
        {"standard input is the file standard output appends to",
         k + "< doc.txt >> doc.txt",
         "1 kovaconv: -: input file is output file\n",
         "",
         {{"doc.txt", kova}}},
        {"the other files go on",
         k + "u.txt doc.txt >> doc.txt",
         "1 kovaconv: u.txt: the text is UTF-8 already; -reverse makes KOVA text of it\n"
         "kovaconv: doc.txt: input file is output file\n",
         "",
         {{"doc.txt", kova}}},
        {"/dev/null is no input's file", k + "doc.txt > /dev/null", "0 ", "", {{"doc.txt", kova}}},
        {"-o - is standard output", k + "-o - doc.txt", "0 ", utf8, {{"doc.txt", kova}}},
        {"-o /dev/stdout, a pipe, is written as it stands",
         k + "-o /dev/stdout doc.txt",
         "0 ",
         utf8,
         {{"doc.txt", kova}}},
        {"-optthru makes no file",
         k + "-optthru doc.txt",
         "1 kovaconv: unknown option '-optthru'\nTry 'kovaconv --help'.\n",
         "",
         {{"doc.txt", kova}}},
        {"-output=x.txt makes no file",
         k + "-output=x.txt doc.txt",
         "1 kovaconv: unknown option '-output=x.txt'\nTry 'kovaconv --help'.\n",
         "",
         {{"doc.txt", kova}}},
        {"a file too large for the limit",
         "ulimit -f 1; " + k + "-o out.txt big.txt",
         "1 kovaconv: write error on out.txt: File too large\n"
         "kovaconv: out.txt: not written, since the run failed\n",
         "",
         {{"out.txt", "good\n"}}},
    };
    std::string big;
    while (big.size() < 8192)
        big += kova;
    for (const Mistake& m : mistakes) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        writefile(dir_ / "doc.txt", kova);
        writefile(dir_ / "out.txt", "good\n");
        writefile(dir_ / "u.txt", utf8);
        writefile(dir_ / "bad.txt", "ok\x80\n");
        writefile(dir_ / "big.txt", big);
        fs::create_hard_link(dir_ / "doc.txt", dir_ / "hard.txt");
        fs::create_symlink("doc.txt", dir_ / "link.txt");
        const std::set<std::string> before = entries(dir_);

        const testsupport::RunResult r = shell(m.command);
        EXPECT_EQ(std::to_string(r.status) + " " + r.err, m.status_err) << m.what;
        EXPECT_EQ(r.out, m.out) << m.what;
        EXPECT_EQ(entries(dir_), before) << m.what << ": a file was made or removed";
        for (const auto& [name, text] : m.after) {
            if (name.ends_with('@')) {
                const fs::path link = dir_ / name.substr(0, name.size() - 1);
                EXPECT_TRUE(fs::is_symlink(link)) << m.what;
                EXPECT_EQ(fs::read_symlink(link).string(), text) << m.what;
            } else {
                EXPECT_EQ(readfile(dir_ / name), text) << m.what << ": " << name;
            }
        }
    }
}

mode_t modeof(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}

// A file that -o replaces keeps its permission bits; a new one has those of the umask.
TEST_F(ScratchFolder, OutputFileKeepsItsPermissions) {
    writefile(dir_ / "doc.txt", kova);
    writefile(dir_ / "old.txt", "old\n");
    ASSERT_EQ(chmod((dir_ / "old.txt").c_str(), 0640), 0);
    ASSERT_EQ(chmod((dir_ / "doc.txt").c_str(), 0604), 0);
    for (const std::string& command :
         {kovaconv + " -o old.txt doc.txt", kovaconv + " -o new.txt doc.txt",
          kovaconv + " -o doc.txt doc.txt"}) {
        const testsupport::RunResult r = shell(command);
        EXPECT_EQ(r.status, 0) << r.err;
    }
    EXPECT_EQ(readfile(dir_ / "old.txt"), utf8);
    EXPECT_EQ(modeof(dir_ / "old.txt"), 0640u);
    EXPECT_EQ(modeof(dir_ / "new.txt"), 0644u);
    EXPECT_EQ(modeof(dir_ / "doc.txt"), 0604u);
    EXPECT_EQ(entries(dir_), (std::set<std::string>{"doc.txt", "new.txt", "old.txt"}));
}

// The run is ended by a signal at the point where the new file would replace the old one, with
// an unnamed new file (linked under a hidden name by then) and with one under a hidden name
// from the start: the old file is as it was, and nothing is left beside it.
TEST_F(ScratchFolder, RunKilledAtTheReplace) {
    writefile(dir_ / "doc.txt", kova);
    writefile(dir_ / "out.txt", "good\n");
    const std::string out = (dir_ / "out.txt").string();
    const std::string doc = (dir_ / "doc.txt").string();
    for (const bool unnamed : {true, false}) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                kovaconv::SystemFiles files({unnamed, [signal] { ::raise(signal); }});
                kova::StringSink sink;
                const std::vector<std::string_view> args{"-o", out, doc};
                kovaconv::runkovaconv(args, files, sink, sink);
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
                << "unnamed " << unnamed << ", signal " << signal << ", status " << status;
            EXPECT_EQ(readfile(out), "good\n");
            EXPECT_EQ(entries(dir_), (std::set<std::string>{"doc.txt", "out.txt"}));
        }
        // Without the signal the same files replace it.
        kovaconv::SystemFiles files({unnamed, nullptr});
        kova::StringSink sink;
        const std::vector<std::string_view> args{"-o", out, doc};
        EXPECT_EQ(kovaconv::runkovaconv(args, files, sink, sink), 0) << sink.text;
        EXPECT_EQ(readfile(out), utf8);
        EXPECT_EQ(entries(dir_), (std::set<std::string>{"doc.txt", "out.txt"}));
        writefile(out, "good\n");
    }
}

}  // namespace
