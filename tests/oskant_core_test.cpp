// The oskant core run in-process on memory: the longest lines it accepts, errors of the streams
// under it, and runs one after another in one process.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/fatal.hpp"
#include "common/streams.hpp"
#include "oskant/oskant.hpp"
#include "tests/support/gaiji_notation.hpp"

namespace {

using testsupport::expand;

struct CoreRun {
    std::string out;
    std::string err;
    int status;
};

CoreRun runcore(const std::vector<std::string_view>& args, kova::ByteSource& in) {
    kova::StringSink out;
    kova::StringSink err;
    const int status = oskant::runoskant(args, in, out, err);
    return {out.text, err.text, status};
}

CoreRun runcore(const std::vector<std::string_view>& args, const std::string& input) {
    kova::MemorySource in(input);
    return runcore(args, in);
}

TEST(OskantCore, WorstWordForTheLookahead) {
    // Every cut of this word tries a final both ways and fails only at the "x".
    std::string word;
    while (word.size() < 7996)
        word += "kakk";
    word += 'x';
    ASSERT_EQ(word.size(), 7997U);
    const CoreRun r = runcore({}, word + "\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "<*" + word + ">\n");
}

TEST(OskantCore, LineOfMostSyllables) {
    const std::array<const char*, 9> syllables{"ka", "na", "ta", "ra", "ma",
                                               "pa", "sa", "ja", "ha"};
    std::string line;
    std::string expected;
    for (std::size_t i = 0; i < 3998; ++i) {
        line += syllables[i % syllables.size()];
        expected += expand(std::string{"{"} + syllables[i % syllables.size()] + "}");
    }
    const CoreRun r = runcore({}, line + "\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected + "\n");
}

TEST(OskantCore, RunsShareNoState) {
    EXPECT_EQ(runcore({"-dosv"}, "han\n").out, "\xF9\x5F\n");
    EXPECT_EQ(runcore({}, "han[\n").out, "\xF4\xBE\n");
    EXPECT_EQ(runcore({}, "han\n").out, "\xF4\xBE\n");  // neither dosv nor the run state stays
}

class FailingSink final : public kova::ByteSink {
  public:
    void write(const char*, std::size_t) override {
        kova::fatal(1, "write error on %s: %s\n", "standard output", "No space left on device");
    }
};

// Gives its text, then fails the next read.
class FailingSource final : public kova::ByteSource {
  public:
    explicit FailingSource(std::string_view text) : text_(text) {}
    std::size_t read(char* buf, std::size_t n) override {
        if (text_.empty())
            kova::fatal(1, "read error on standard input: %s\n", "Input/output error");
        const std::size_t got = text_.copy(buf, n);
        text_.remove_prefix(got);
        return got;
    }

  private:
    std::string_view text_;
};

TEST(OskantCore, StreamErrorsEndTheRunWithStatusOne) {
    kova::MemorySource in("han\n");
    FailingSink out;
    kova::StringSink err;
    const std::vector<std::string_view> noargs;
    EXPECT_EQ(oskant::runoskant(noargs, in, out, err), 1);
    EXPECT_EQ(err.text, "write error on standard output: No space left on device\n");

    FailingSource failing("han\n");
    const CoreRun r = runcore({}, failing);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, expand("{han}\n"));  // what was written before the error stays
    EXPECT_EQ(r.err, "read error on standard input: Input/output error\n");
}

}  // namespace
