// Writes the benchmark corpus to standard output.
//
//   bench_corpus [megabytes [seed]]     (default 64 MiB, seed 1996)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "workloads.hpp"

int main(int argc, char** argv) {
    const unsigned long megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 64;
    const auto seed =
        static_cast<std::uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1996);
    bool ok = true;
    benchload::makecorpus(std::uint64_t{megabytes} << 20, seed, [&](std::string_view block) {
        ok = ok && std::fwrite(block.data(), 1, block.size(), stdout) == block.size();
    });
    if (std::fflush(stdout) != 0 || !ok) {
        std::perror("bench_corpus");
        return 1;
    }
    return 0;
}
