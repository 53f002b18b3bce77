// What the fuzz targets do with their bytes, as plain routines, so that the regression tests
// replay a saved input through exactly the path on which fuzzing found it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tests/support/round_trip.hpp"

namespace fuzzentry {

using Bytes = std::span<const std::uint8_t>;

enum class Filter { veldra, oskant };

// A fuzz input cut into command-line arguments and the text on standard input. The first byte
// gives the number of arguments (0 to 5); each following byte picks one from a fixed list, or,
// from 0xF0 up, takes the bytes up to the next newline as one argument of its own.
struct FilterInput {
    std::vector<std::string> args;
    std::string text;
};
FilterInput splitinput(Bytes data);

struct FilterRun {
    int status = -1;
    std::string out;
    std::string err;
};
// A run of the filter, in-process.
FilterRun runfilter(Filter filter, const FilterInput& input);

// What every run must satisfy whatever its input; the fault found, or nothing.
std::optional<std::string> checkrun(const FilterInput& input, const FilterRun& run);

// Whether a run of the filter gave, byte for byte, what its plain reference gives on the same
// input: the first difference in exit status, standard output or standard error, or nothing.
std::optional<std::string> checkreference(Filter filter, const FilterInput& input,
                                          const FilterRun& run);

// A round trip whose settings and document the bytes choose, piece by piece.
testsupport::RoundTripCase makeroundtrip(Bytes data);

// Runs it; the fault found, or nothing when it came back (or its settings draw the notice).
std::optional<std::string> checkroundtrip(const testsupport::RoundTripCase& trip);

// Bytes shown for a message: printable ASCII as it is, everything else as \xNN.
std::string shown(std::string_view bytes);

}  // namespace fuzzentry
