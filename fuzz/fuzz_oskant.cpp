// oskant on arbitrary bytes: options picked by the first bytes, the rest as its input, which
// may hold option lines of its own.
#include <cstdio>
#include <cstdlib>

#include "fuzz/entries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzentry::FilterInput input = fuzzentry::splitinput({data, size});
    const fuzzentry::FilterRun run = fuzzentry::runfilter(fuzzentry::Filter::oskant, input);
    if (const auto fault = fuzzentry::checkrun(input, run)) {
        std::fprintf(stderr, "oskant: %s\n", fault->c_str());
        std::abort();
    }
    return 0;
}
