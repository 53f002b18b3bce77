// End-to-end tests: the built oskant run on tables of (arguments, input, output, messages,
// status). Gaiji in the expected output are written in braces (gaiji_notation.hpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/oskant_cases.hpp"
#include "tests/support/run_program.hpp"

namespace {

using namespace oskanttest;

void runtable(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const testsupport::RunResult r = testsupport::runprogram(OSKANT_PATH, c.args, c.input);
        EXPECT_EQ(r.out, expand(c.out)) << c.name;
        EXPECT_EQ(r.err, c.err) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
    }
}

TEST(OskantProgram, StartUp) {
    runtable(startcases);
}
// --help goes to standard output, where a write error is an error as for any output; "?" leaves
// standard output alone.
TEST(OskantProgram, HelpStreams) {
    const testsupport::RunResult full =
        testsupport::runprogram("/bin/sh", {"-c", OSKANT_PATH " --help > /dev/full"}, "");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.out, "");
    EXPECT_EQ(full.err, "write error on standard output: No space left on device\n");
    const testsupport::RunResult question =
        testsupport::runprogram("/bin/sh", {"-c", OSKANT_PATH " '-?' > /dev/full"}, "");
    EXPECT_EQ(question.status, 0);
    EXPECT_EQ(question.err, helptext);
    // The help of "?" is all the run writes: when standard error cannot take it, the run failed.
    const testsupport::RunResult lost =
        testsupport::runprogram("/bin/sh", {"-c", OSKANT_PATH " '-?' 2>/dev/full"}, "");
    EXPECT_EQ(lost.status, 1);
}
TEST(OskantProgram, LineScan) {
    runtable(scancases);
}
TEST(OskantProgram, OptionLines) {
    runtable(optionlinecases);
}
TEST(OskantProgram, DebugTraces) {
    runtable(debugcases);
}
TEST(OskantProgram, KovaTextNotice) {
    runtable(noticecases);
}

}  // namespace
