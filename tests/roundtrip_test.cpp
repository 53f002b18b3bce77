/*
 * Sends documents through veldra, feeds the romanised text to oskant and demands the input back.
 * The generated tests run inside the process: one takes fixed option sets and compares whole
 * documents, the other draws its settings from a seed and leaves the comparison to the shared
 * round-trip helpers. The last test does the same with the built programs on a sample file. Random
 * engines start from fixed seeds, so a failure comes again on the next run.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/streams.hpp"
#include "oskant/oskant.hpp"
#include "tests/support/document_generator.hpp"
#include "tests/support/round_trip.hpp"
#include "tests/support/run_program.hpp"
#include "veldra/veldra.hpp"

namespace {

using Runner = int (*)(std::span<const std::string_view>, kova::ByteSource&, kova::ByteSink&,
                       kova::ByteSink&);

// Overwrites status and err on each call, so a caller must check them before running the second
// program.
std::string run(Runner runner, const std::vector<std::string_view>& args, const std::string& in,
                int& status, std::string& err) {
    kova::MemorySource source(in);
    kova::StringSink out;
    kova::StringSink errors;
    status = runner(args, source, out, errors);
    err = errors.text;
    return out.text;
}

std::string shown(const std::string& line) {
    std::string s;
    // The unsigned type matters: where char is signed, byte 0x88 would be negative and print as
    // \xFFFFFF88 instead of \x88.
    for (unsigned char c : line) {
        if (c >= 0x20 && c < 0x7F) {
            s += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            s += hex;
        }
    }
    return s;
}

// Splits at newlines only, so the carriage return of a CR LF stays on its line and shows as \x0D.
// A final newline adds no empty line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        all.push_back(l);
    return all;
}

// Where two documents part, with what veldra made of that line.
std::string firstdifference(const std::string& input, const std::string& roman,
                            const std::string& back) {
    const auto a = lines(input);
    const auto r = lines(roman);
    const auto b = lines(back);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)";
        const std::string y = i < b.size() ? b[i] : "(none)";
        if (x != y) {
            const std::size_t head = r.size() > a.size() ? r.size() - a.size() : 0;
            return "line " + std::to_string(i + 1) + "\n  input: " + shown(x) +
                   "\n  roman: " + shown(i + head < r.size() ? r[i + head] : "(none)") +
                   "\n  back:  " + shown(y);
        }
    }
    // Reached when the texts differ only in whether the last line ends with a newline, which the
    // split into lines hides.
    return "(no line differs)";
}

struct Options {
    std::vector<std::string_view> veldra;
    std::vector<std::string_view> oskant;
    const char* head;  // a line veldra writes at the head that reaches oskant's output
    bool dosv;
};

class RoundTrip : public testing::TestWithParam<Options> {};

TEST_P(RoundTrip, GeneratedDocumentsComeBackByteForByte) {
    const Options& o = GetParam();
    // One engine serves all four documents, so they differ from each other, while each option set
    // starts again from the same seed.
    std::mt19937 rng(19960601);
    for (int doc = 0; doc < 4; ++doc) {
        const std::string input =
            testsupport::makedocument(rng, {o.dosv, 150, 12, doc % 2 == 1, doc == 0});
        int status = 0;
        std::string err;
        const std::string roman = run(veldra::runveldra, o.veldra, input, status, err);
        ASSERT_EQ(status, 0) << err;
        const std::string back = run(oskant::runoskant, o.oskant, roman, status, err);
        ASSERT_EQ(status, 0) << err;
        const std::string compared = testsupport::dropheadline(back, o.head);
        // A plain truth check keeps whole documents out of the failure message; the first
        // differing line is worked out only on failure.
        ASSERT_TRUE(compared == input)
            << "document " << doc << ": " << firstdifference(input, roman, compared);
    }
}

const Options optionsets[] = {
    {{}, {}, "", false},
    {{"-capon"}, {}, "", false},
    {{"-vvoice"}, {}, "", false},
    {{"-norm"}, {}, "", false},
    {{"-seox"}, {}, "//seox", false},
    {{"-delim=_"}, {}, "", false},
    {{"-nath=#"}, {}, "", false},
    {{"-wxon=>>", "-wxoff=<<"}, {}, "", false},
    {{"-dosv"}, {"-dosv"}, "", true},
};

// Names go by position, so this table must keep the order and length of optionsets. The option
// strings themselves would not do, as test names may not hold characters such as '-' or '='.
std::string optionsname(const testing::TestParamInfo<Options>& info) {
    const char* names[] = {"none",  "capon", "vvoice", "norm", "seox",
                           "delim", "nath",  "marks",  "dosv"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Options, RoundTrip, testing::ValuesIn(optionsets), optionsname);

// Settings drawn from every value the parameters take, and documents made against them with
// option lines of every keyword: whatever draws no notice comes back text line by text line.
TEST(RoundTrip, AnySettingsThatDrawNoNoticeBringEveryTextLineBack) {
    int checked = 0;
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
        std::mt19937 rng(seed);
        testsupport::Choices choices(rng);
        const testsupport::RoundTripCase c = testsupport::makeroundtrip(choices, 12);
        const std::optional<std::string> fault = testsupport::checkroundtrip(c);
        ASSERT_FALSE(fault) << "seed " << seed << ": " << *fault;
        // A case that draws a notice must still pass the check above, but does not count towards
        // the total.
        if (!testsupport::drawsnotice(c)) ++checked;
    }
    // The settings are drawn so that most of them draw no notice and the comparison is made.
    EXPECT_GT(checked, 1000);
}

// The pipeline as a user runs it, on the sample letter that the repository ships.
TEST(RoundTripPipeline, SampleLetterThroughBothPrograms) {
    std::ifstream file(SAMPLE_PATH, std::ios::binary);
    // Without this stop, an unreadable file would give an empty sample, and the comparison could
    // pass on nothing.
    ASSERT_TRUE(file);
    std::stringstream sample;
    sample << file.rdbuf();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"-capon"}, {"-delim=_", "-nath=#"}}) {
        const auto roman = testsupport::runprogram(VELDRA_PATH, args, sample.str());
        ASSERT_EQ(roman.status, 0) << roman.err;
        // oskant gets no options even when veldra had some: what it needs to know travels in the
        // text, as the line "//nath #" does for -nath=#.
        const auto back = testsupport::runprogram(OSKANT_PATH, {}, roman.out);
        ASSERT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(back.out, sample.str());
    }
}

}  // namespace
