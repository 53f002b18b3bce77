// Every input in fuzz/regressions/ showed a fault once. Each file is named after its target and
// the fault ("roundtrip-...", "veldra-...", "oskant-...", "reference-veldra-...",
// "reference-oskant-...", "kovaconv-..."), and goes through that target's own entry: a filter
// run must end cleanly and, where the right output is known, give it; a round trip must bring
// its document back byte for byte; a filter must give what its plain reference gives; a kovaconv
// run must pass all the checks of its target.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/entries.hpp"
#include "fuzz/kovaconv_entry.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readbytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replays one saved input through the entry its name gives; the fault, or nothing.
std::optional<std::string> replay(const fs::path& path, std::string* out = nullptr) {
    const std::vector<std::uint8_t> bytes = readbytes(path);
    const std::string name = path.filename().string();
    if (name.starts_with("roundtrip-")) {
        return fuzzentry::checkroundtrip(fuzzentry::makeroundtrip(bytes));
    }
    for (const auto& [prefix, filter] :
         {std::pair{"reference-veldra-", fuzzentry::Filter::veldra},
          std::pair{"reference-oskant-", fuzzentry::Filter::oskant}}) {
        if (!name.starts_with(prefix)) continue;
        const fuzzentry::FilterInput input = fuzzentry::splitinput(bytes);
        return fuzzentry::checkreference(filter, input, fuzzentry::runfilter(filter, input));
    }
    if (name.starts_with("kovaconv-")) return fuzzentry::checkkovaconv(bytes);
    const bool isveldra = name.starts_with("veldra-");
    if (!isveldra && !name.starts_with("oskant-")) return "no fuzz target is named " + name;
    const fuzzentry::FilterInput input = fuzzentry::splitinput(bytes);
    const fuzzentry::Filter filter =
        isveldra ? fuzzentry::Filter::veldra : fuzzentry::Filter::oskant;
    const fuzzentry::FilterRun run = fuzzentry::runfilter(filter, input);
    if (out != nullptr) *out = run.out;
    return fuzzentry::checkrun(input, run);
}

struct Regression {
    const char* file;
    const char* fault;
};

// The round-trip documents that once came back changed, each for a fault of the document maker:
// option combinations and texts that no filter can carry through.
const Regression RoundTrips[] = {
    // With seox, a letter s and the delimiter "_" make the fragment "s_": seox and "-delim=_"
    // are no pair for a round trip.
    {"roundtrip-seox-fragment-delimiter", "seox with delimiter _"},
    // Two ASCII pieces in a row made "<ks:1996", a KS escape that oskant copies whole, closing
    // mark included; the whole line must be free of them.
    {"roundtrip-ks-escape-across-pieces", "KS escape across two pieces"},
};

class RoundTripRegression : public testing::TestWithParam<Regression> {};

TEST_P(RoundTripRegression, ComesBackByteForByte) {
    const fs::path path = fs::path(FUZZ_REGRESSIONS_DIR) / GetParam().file;
    ASSERT_TRUE(fs::exists(path)) << path;
    const testsupport::RoundTripCase trip = fuzzentry::makeroundtrip(readbytes(path));
    ASSERT_FALSE(trip.document.empty());
    const std::optional<std::string> fault = fuzzentry::checkroundtrip(trip);
    EXPECT_FALSE(fault) << GetParam().fault << ": " << fault.value_or("");
}

INSTANTIATE_TEST_SUITE_P(Saved, RoundTripRegression, testing::ValuesIn(RoundTrips),
                         [](const testing::TestParamInfo<Regression>& info) {
                             std::string name = info.param.file;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

// Whatever else is saved there goes through its entry as well, so that no reproducer is left
// out of the tests.
TEST(FuzzRegressions, EverySavedInputReplaysCleanly) {
    for (const fs::directory_entry& e : fs::directory_iterator(FUZZ_REGRESSIONS_DIR)) {
        const std::optional<std::string> fault = replay(e.path());
        EXPECT_FALSE(fault) << e.path().filename() << ": " << fault.value_or("");
    }
}

}  // namespace
