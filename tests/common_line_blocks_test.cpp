#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/fatal.hpp"
#include "common/filter_run.hpp"
#include "common/line_blocks.hpp"
#include "common/padded_text.hpp"
#include "common/streams.hpp"

using namespace std::string_literals;

namespace {

// A source that hands out its bytes a few at a time, so lines straddle reads.
class TrickleSource final : public kova::ByteSource {
  public:
    TrickleSource(std::string data, std::size_t step) : data_(std::move(data)), step_(step) {}
    std::size_t read(char* buf, std::size_t n) override {
        const std::size_t got = data_.copy(buf, std::min(n, step_), pos_);
        pos_ += got;
        return got;
    }

  private:
    std::string data_;
    std::size_t step_;
    std::size_t pos_ = 0;
};

// Every line of the input as the block reader hands them out, each with its newline.
std::vector<std::string> readall(kova::ByteSource& source) {
    kova::LineBlockReader reader(source);
    std::vector<std::string> lines;
    for (kova::PaddedText text; !(text = reader.next()).empty();) {
        for (const char* p = text.begin(); p < text.end();) {
            const kova::Line line = kova::lineat(p);
            const std::size_t size = line.text.size() + line.ending().size();
            lines.emplace_back(p, size);
            p += size;
        }
    }
    return lines;
}

std::string fatalmessage(const std::string& input) {
    kova::MemorySource source(input);
    try {
        readall(source);
    } catch (const kova::ProgramExit& e) {
        EXPECT_EQ(e.status, 1);
        return e.message;
    }
    return "(no error)";
}

TEST(LineInput, LengthLimitCountsTheBytesRead) {
    const std::string ok(7997, 'a');
    const std::string input = ok + "\n" + std::string(7998, 'b');
    kova::MemorySource source(input);
    const auto lines = readall(source);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 7998u);
    // A last line without newline may be one byte longer; it is handed out with one.
    EXPECT_EQ(lines[1], std::string(7998, 'b') + "\n");

    EXPECT_EQ(fatalmessage("x\n" + std::string(7998, 'a') + "\n"), "line #2 too long\n");
    EXPECT_EQ(fatalmessage(std::string(7999, 'a')), "line #1 too long\n");
    EXPECT_EQ(fatalmessage(std::string(20000, 'a')), "line #1 too long\n");
    // The carriage return counts as a byte read.
    EXPECT_EQ(fatalmessage(std::string(7997, 'a') + "\r\n"), "line #1 too long\n");
}

TEST(LineInput, NulByteIsRefusedAndWinsOverLength) {
    EXPECT_EQ(fatalmessage("ok\nab\0cd\n"s), "line #2 holds a NUL byte\n");
    EXPECT_EQ(fatalmessage("\0\n"s), "line #1 holds a NUL byte\n");
    EXPECT_EQ(fatalmessage(std::string(100, 'a') + '\0' + std::string(9000, 'a')),
              "line #1 holds a NUL byte\n");
    // Far into the input, after the buffer has been refilled and moved many times, and with
    // reads of any size: the line that holds the first NUL byte is refused, none before it.
    std::string many;
    for (int i = 0; i < 30000; ++i)
        many += "line\n";
    const std::string nul = many + "ab\0\n"s + "\0\n"s;
    for (const std::size_t step : {std::size_t{7}, std::size_t{4096}, nul.size()}) {
        TrickleSource source(nul, step);
        std::size_t lines = 0;
        try {
            kova::LineBlockReader reader(source);
            for (kova::PaddedText text; !(text = reader.next()).empty();) {
                for (const char c : text.view())
                    lines += c == '\n' ? 1 : 0;
            }
            ADD_FAILURE() << step;
        } catch (const kova::ProgramExit& e) {
            EXPECT_EQ(e.message, "line #30001 holds a NUL byte\n") << step;
            EXPECT_EQ(lines, 30000u) << step;  // every line before it was handed out
        }
    }
}

TEST(LineInput, LinesSurviveReadsOfAnySize) {
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
        expected.push_back(std::string(static_cast<std::size_t>(i * 37 % 7990), 'x') + "\n");
        text += expected.back();
    }
    for (std::size_t step : {1u, 7u, 4096u, 100000u}) {
        TrickleSource source(text, step);
        EXPECT_EQ(readall(source), expected) << "step " << step;
    }
}

TEST(LineInput, TheLineEndTakesItsCarriageReturn) {
    struct Case {
        const char* input;
        const char* text;
        bool crlf;
    };
    // A last line without a newline is handed out with one.
    const Case cases[] = {{"abc\n", "abc", false},   {"abc\r\n", "abc", true},
                          {"abc\r", "abc", true},    {"abc", "abc", false},
                          {"a\rb\n", "a\rb", false}, {"\r\r\n", "\r", true},
                          {"\n", "", false}};
    for (const Case& c : cases) {
        kova::MemorySource source(c.input);
        kova::LineBlockReader reader(source);
        const kova::PaddedText text = reader.next();
        ASSERT_FALSE(text.empty()) << c.input;
        const kova::Line line = kova::lineat(text.begin());
        EXPECT_EQ(line.text, c.text) << c.input;
        EXPECT_EQ(line.crlf, c.crlf) << c.input;
        EXPECT_EQ(line.ending(), c.crlf ? "\r\n" : "\n");
        EXPECT_EQ(line.text.size() + line.ending().size(), text.size()) << c.input;
    }
}

// The first option line at or after the line at offset from and before offset end, found line by
// line; end for none.
std::size_t firstoptionline(const std::string& text, std::size_t from, std::size_t end) {
    for (std::size_t at = from; at < end; at = text.find('\n', at) + 1) {
        if (kova::isoptionline(text.data() + at)) return at;
    }
    return end;
}

TEST(LineInput, OptionLinesAreFoundForAStretch) {
    struct Case {
        const char* text;
        std::size_t from;
        std::size_t found;  // 0 for none: the offset of the stretch's end
    };
    const Case cases[] = {
        {"a\n//x\n", 0, 2},      {" \t //x\n", 0, 0},      {"a//b\n", 0, 5},
        {"a //b\n//c\n", 0, 6},  {"x/\n/y\n/ /\n", 0, 10}, {"ab\r\n///\r\n", 0, 4},
        {"//a\nb\n//c\n", 4, 6}, {"//a\nb\n//c\n", 6, 6},  {"b\n c //\n\t/\n", 0, 11},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        const kova::PaddedCopy copy(text);
        const char* const begin = copy.text().begin();
        EXPECT_EQ(kova::nextoptionline(begin + c.from, copy.text().end()) - begin, c.found) << text;
        EXPECT_EQ(firstoptionline(text, c.from, text.size()), c.found) << text;
    }
    // Texts of slashes, blanks and letters, looked at in stretches that end before the text
    // does: what follows a stretch is no part of it.
    std::mt19937 rng(11);
    const char alphabet[] = {'/', '/', ' ', '\t', 'a', '\n', '\r'};
    for (int round = 0; round < 20000; ++round) {
        std::string text(rng() % 40, 'a');
        for (char& c : text)
            c = alphabet[rng() % sizeof alphabet];
        text += "\n//\n";
        const kova::PaddedCopy copy(text);
        const char* const begin = copy.text().begin();
        std::vector<std::size_t> starts;
        for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1)
            starts.push_back(at);
        starts.push_back(text.size());
        const std::size_t end = starts[rng() % starts.size()];
        for (const std::size_t from : starts) {
            if (from > end) break;
            ASSERT_EQ(kova::nextoptionline(begin + from, begin + end) - begin,
                      firstoptionline(text, from, end))
                << text << " from " << from << " to " << end;
        }
    }
}

TEST(Streams, ReadAndWriteErrorsAreFatal) {
    const int dir = open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(dir, 0);
    kova::FdSource source(dir);
    try {
        kova::LineBlockReader reader(source);
        static_cast<void>(reader.next());
        ADD_FAILURE() << "reading a directory succeeded";
    } catch (const kova::ProgramExit& e) {
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.message.rfind("read error on standard input: ", 0), 0u) << e.message;
    }
    close(dir);

    const int full = open("/dev/full", O_WRONLY);
    if (full < 0) GTEST_SKIP() << "no /dev/full";
    kova::FdSink sink(full, "standard output", true);
    kova::StringSink errors;
    kova::OutBuffer out(sink);
    kova::OutBuffer err(errors);
    const int status = kova::runprotected(out, err, [&] { out.put("hello\n"); });
    close(full);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors.text.rfind("write error on standard output: ", 0), 0u) << errors.text;
}

TEST(Streams, OutBufferKeepsOrderAcrossLargeAndSmallPieces) {
    kova::StringSink sink;
    kova::OutBuffer out(sink);
    std::string expected;
    for (std::size_t size : {1u, 70000u, 3u, 65535u, 65536u, 2u}) {
        const std::string piece(size, static_cast<char>('a' + size % 26));
        out.put(piece);
        expected += piece;
    }
    out.put('!');
    out.format("%s=%d", "n", 5);
    expected += "!n=5";
    out.flush();
    EXPECT_EQ(sink.text, expected);
}

}  // namespace
