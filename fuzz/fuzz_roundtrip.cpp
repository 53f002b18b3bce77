// A gaiji document made from the bytes goes through veldra and back through oskant and must
// come back byte for byte.
#include <cstdio>
#include <cstdlib>

#include "entries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzentry::RoundTrip trip = fuzzentry::makeroundtrip({data, size});
    if (const auto fault = fuzzentry::checkroundtrip(trip)) {
        std::fprintf(stderr, "round trip: %s\n", fault->c_str());
        std::abort();
    }
    return 0;
}
