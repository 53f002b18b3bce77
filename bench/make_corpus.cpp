// Writes a benchmark corpus of one kind to standard output.
//
//   bench_corpus KIND MEGABYTES     (MEGABYTES in MiB)
//
// Every line is checked on the way out: no NUL byte and at most 7,997 bytes before its
// newline, the longest line the filters take.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/corpus.hpp"

namespace {

int usage() {
    std::fputs("usage: bench_corpus KIND MEGABYTES\nkinds:\n", stderr);
    for (const benchload::KindInfo& k : benchload::kinds())
        std::fprintf(stderr, "  %-8.*s %.*s\n", static_cast<int>(k.name.size()), k.name.data(),
                     static_cast<int>(k.what.size()), k.what.data());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return usage();
    const std::optional<benchload::Kind> kind = benchload::kindnamed(argv[1]);
    char* end = nullptr;
    const unsigned long megabytes = std::strtoul(argv[2], &end, 10);
    if (!kind || end == argv[2] || *end != '\0') return usage();

    bool ok = true;
    std::size_t linelength = 0;
    benchload::makecorpus(*kind, std::uint64_t{megabytes} << 20, [&](std::string_view block) {
        for (const char c : block) {
            if (c == '\0') {
                std::fputs("bench_corpus: the generator wrote a NUL byte\n", stderr);
                std::exit(1);
            }
            linelength = c == '\n' ? 0 : linelength + 1;
            if (linelength > 7997) {
                std::fputs("bench_corpus: the generator wrote a line too long\n", stderr);
                std::exit(1);
            }
        }
        ok = ok && std::fwrite(block.data(), 1, block.size(), stdout) == block.size();
    });
    if (std::fflush(stdout) != 0 || !ok) {
        std::perror("bench_corpus");
        return 1;
    }
    return 0;
}
