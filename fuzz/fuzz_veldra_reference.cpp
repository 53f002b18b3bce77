// veldra against its plain reference on arbitrary bytes, cut into arguments and text as
// fuzz_veldra cuts them: both must end with the same status and write the same bytes to standard
// output and standard error.
#include <cstdio>
#include <cstdlib>

#include "fuzz/entries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzentry::FilterInput input = fuzzentry::splitinput({data, size});
    const fuzzentry::FilterRun run = fuzzentry::runfilter(fuzzentry::Filter::veldra, input);
    if (const auto fault = fuzzentry::checkreference(fuzzentry::Filter::veldra, input, run)) {
        std::fprintf(stderr, "veldra and its reference differ: %s\n", fault->c_str());
        std::abort();
    }
    return 0;
}
