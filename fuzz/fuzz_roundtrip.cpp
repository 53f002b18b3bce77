// Settings and a document that the bytes choose go through veldra and back through oskant: every
// text line must come back byte for byte unless the settings draw veldra's notice.
#include <cstdio>
#include <cstdlib>

#include "fuzz/entries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const testsupport::RoundTripCase trip = fuzzentry::makeroundtrip({data, size});
    if (const auto fault = fuzzentry::checkroundtrip(trip)) {
        std::fprintf(stderr, "round trip: %s\n", fault->c_str());
        std::abort();
    }
    return 0;
}
