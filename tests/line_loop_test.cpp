// Both filters' line loops against their plain references on whole documents: exit status,
// standard output and standard error must be the same, byte for byte. The documents hold option
// lines of every kind (which change the settings of the lines after them, write messages, or end
// the run), and state that lines carry across many lines (an open roman run, a frame, the
// voicing context), over more than one stretch of input.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/entries.hpp"
#include "tests/support/document_generator.hpp"
#include "tests/support/gaiji_notation.hpp"

namespace {

using fuzzentry::Filter;
using Args = std::vector<std::string>;

// Runs the input and its reference; the first difference, or nothing.
std::optional<std::string> compare(Filter filter, const Args& args, const std::string& text) {
    const fuzzentry::FilterInput input{args, text};
    return fuzzentry::checkreference(filter, input, fuzzentry::runfilter(filter, input));
}

void expectsame(Filter filter, const Args& args, const std::string& text, std::string_view what) {
    const std::optional<std::string> d = compare(filter, args, text);
    EXPECT_FALSE(d) << what << ": " << d.value_or("");
}

// Option lines of every kind: settings of the scans, the modes that decide what is written
// through, messages (debug traces, the notice of ambiguous settings), the run state.
constexpr std::array<std::string_view, 25> OptionLines{
    "//vvoice",  "//nvoice",  "//norm",    "//capon",    "//capoff", "//delim _", "//delim -",
    "//nath #",  "//nath *",  "//wxon >>", "//wxoff <<", "//wxon ]", "//wxoff [", "//inwx",
    "//outwx",   "//notra",   "//trans",   "//optthru",  "//optrm",  "//optdft",  "//q",
    "//debug 2", "//debug 3", "  //seox",  "//debug 1"};

// The lines of text with option lines put in among them, one in every few lines.
std::string withoptionlines(std::mt19937& rng, const std::string& text, int every) {
    std::string out;
    std::uniform_int_distribution<int> pick(0, static_cast<int>(OptionLines.size()) - 1);
    std::uniform_int_distribution<int> often(0, every - 1);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t nl = text.find('\n', at);
        nl = nl == std::string::npos ? text.size() : nl + 1;
        out.append(text, at, nl - at);
        if (often(rng) == 0)
            out.append(OptionLines[static_cast<std::size_t>(pick(rng))]).append("\n");
        at = nl;
    }
    return out;
}

const std::vector<Args> ArgLists{{}, {"-capon"}, {"-vvoice", "-delim=_"}, {"-optthru", "-seox"}};

TEST(LineLoop, GeneratedDocumentsWithOptionLines) {
    std::mt19937 rng(20261220);
    int failures = 0;
    for (int doc = 0; doc < 24 && failures < 3; ++doc) {
        testsupport::DocumentShape shape;
        shape.dosv = doc % 5 == 4;
        shape.lines = 120;
        shape.crlf = doc % 3 == 2;
        shape.everygaiji = doc == 0;
        const std::string kova = testsupport::makedocument(rng, shape);
        const Args& args = ArgLists[static_cast<std::size_t>(doc) % ArgLists.size()];
        Args veldraargs = args;
        if (shape.dosv) veldraargs.emplace_back("-dosv");
        const std::string veldrain = doc % 2 == 0 ? kova : withoptionlines(rng, kova, 9);
        if (auto d = compare(Filter::veldra, veldraargs, veldrain)) {
            ADD_FAILURE() << "veldra, document " << doc << ": " << *d;
            ++failures;
        }
        // oskant on veldra's output, which holds roman text, frames and head lines.
        const std::string roman = fuzzentry::runfilter(Filter::veldra, {veldraargs, kova}).out;
        const std::string oskantin = doc % 2 == 1 ? roman : withoptionlines(rng, roman, 9);
        if (auto d = compare(Filter::oskant, args, oskantin)) {
            ADD_FAILURE() << "oskant, document " << doc << ": " << *d;
            ++failures;
        }
    }
}

// A roman run left open or a frame left closed over many lines, and voicing carried over lines
// that leave it as it is: the state at each line comes from lines far before it.
TEST(LineLoop, StatesCarriedOverManyLines) {
    const std::string han = testsupport::gaiji("han", false, false);
    const std::string ka = testsupport::gaiji("ka", false, false);
    // Blocks of as many lines as it takes for the cuts to fall on every line of one.
    for (int lines = 9; lines <= 24; ++lines) {
        std::string roman;
        std::string kova;
        for (int block = 0; block < 13; ++block) {
            roman += block % 2 == 0 ? "han-guk [\n" : "] ka-na\n";
            kova += (block % 2 == 0 ? han : ka) + "\n";
            for (int line = 0; line < lines; ++line) {
                roman += "plain words " + std::to_string(line) + "\n";
                kova += "abc\n";  // letters only, which leave the voicing context as it is
            }
        }
        const std::string n = std::to_string(lines) + " lines a block";
        expectsame(Filter::oskant, {}, roman, "frames over " + n);
        expectsame(Filter::oskant, {"-capoff"}, roman, "frames over " + n + ", -capoff");
        expectsame(Filter::veldra, {}, kova, "voicing over " + n);
        expectsame(Filter::veldra, {"-vvoice"}, kova, "voicing over " + n + ", -vvoice");
    }
}

// An option line that ends the run after more than a stretch of input: what the lines before it
// gave is written, its message gives its line number, and the status is 1.
TEST(LineLoop, AFatalOptionLineAfterManyLines) {
    std::string text;
    for (int line = 0; line < 12000; ++line)
        text += "han-guk mal " + std::to_string(line) + "\n";
    text += "//wxon " + std::string(30, 'x') + "\n" + text;
    expectsame(Filter::oskant, {}, text, "oskant");
    expectsame(Filter::veldra, {}, text, "veldra");
    for (const Filter filter : {Filter::oskant, Filter::veldra}) {
        const fuzzentry::FilterRun run = fuzzentry::runfilter(filter, {{}, text});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("line #12001"), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 12000);
    }
}

}  // namespace
