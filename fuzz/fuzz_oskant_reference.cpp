// oskant against its plain reference on arbitrary bytes, cut into options and input as
// fuzz_oskant cuts them: status, standard output and standard error must agree byte for byte.
#include <cstdio>
#include <cstdlib>

#include "difference.hpp"
#include "entries.hpp"
#include "oskant_reference.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzentry::FilterInput input = fuzzentry::splitinput({data, size});
    const fuzzentry::FilterRun run = fuzzentry::runfilter(fuzzentry::Filter::oskant, input);
    const reference::Run program{run.status, run.out, run.err};
    const reference::Run plain = reference::referenceoskant(input.args, input.text);
    if (const auto d = reference::difference(program, plain)) {
        std::string args;
        for (const std::string& a : input.args)
            args += " '" + reference::shown(a) + "'";
        std::fprintf(stderr, "oskant%s and its reference differ: %s\n", args.c_str(), d->c_str());
        std::abort();
    }
    return 0;
}
