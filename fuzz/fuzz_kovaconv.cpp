// kovaconv on arbitrary bytes, both directions: the direction, -replace, the layout or its guess
// and the size of the input's pieces drawn from the first bytes.
#include <cstdio>
#include <cstdlib>

#include "fuzz/kovaconv_entry.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto fault = fuzzentry::checkkovaconv({data, size})) {
        std::fprintf(stderr, "kovaconv: %s\n", fault->c_str());
        std::abort();
    }
    return 0;
}
