// End-to-end tests: the built veldra run on tables of (arguments, input, output, messages,
// status), the shared conversion tables among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_program.hpp"
#include "tests/veldra_cases.hpp"

namespace {

using veldratest::Case;
using veldratest::clicases;
using veldratest::expand;
using veldratest::helptext;

void runtable(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::RunResult r =
            testsupport::runprogram(VELDRA_PATH, c.args, expand(c.input));
        EXPECT_EQ(r.out, expand(c.out));
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.status, c.status);
    }
}

TEST(VeldraProgram, Options) {
    runtable(clicases);
}

// --help goes to standard output, where a write error is an error as for any output; "?" leaves
// standard output alone.
TEST(VeldraProgram, HelpStreams) {
    const testsupport::RunResult full =
        testsupport::runprogram("/bin/sh", {"-c", VELDRA_PATH " --help > /dev/full"}, "");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.out, "");
    EXPECT_EQ(full.err, "write error on standard output: No space left on device\n");
    const testsupport::RunResult question =
        testsupport::runprogram("/bin/sh", {"-c", VELDRA_PATH " '-?' > /dev/full"}, "");
    EXPECT_EQ(question.status, 0);
    EXPECT_EQ(question.err, helptext);
    // The help of "?" is all the run writes: when standard error cannot take it, the run failed.
    const testsupport::RunResult lost =
        testsupport::runprogram("/bin/sh", {"-c", VELDRA_PATH " '-?' 2>/dev/full"}, "");
    EXPECT_EQ(lost.status, 1);
}

TEST(VeldraProgram, RomaniserCases) {
    runtable(veldratest::romanisercases);
}
TEST(VeldraProgram, EmitterCases) {
    runtable(veldratest::emittercases);
}
TEST(VeldraProgram, NoticeCases) {
    runtable(veldratest::noticecases);
}

}  // namespace
