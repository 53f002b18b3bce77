// oskant against its plain reference on arbitrary bytes, cut into options and input as
// fuzz_oskant cuts them: status, standard output and standard error must agree byte for byte.
#include <cstdio>
#include <cstdlib>

#include "fuzz/entries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzentry::FilterInput input = fuzzentry::splitinput({data, size});
    const fuzzentry::FilterRun run = fuzzentry::runfilter(fuzzentry::Filter::oskant, input);
    if (const auto fault = fuzzentry::checkreference(fuzzentry::Filter::oskant, input, run)) {
        std::fprintf(stderr, "oskant and its reference: %s\n", fault->c_str());
        std::abort();
    }
    return 0;
}
