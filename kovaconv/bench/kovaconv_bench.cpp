// Times kovaconv against the iconv command on the same generated corpus and prints the ratio,
// then the peak memory of kovaconv on that corpus and on one four times its size.
//
//   kovaconv_bench [megabytes]     (default 32)
//
// The corpus is DOS/V KOVA text, which the iconv command also reads (the gaiji are user-area
// codes to it): Korean lines of gaiji, Japanese lines of kanji and kana, and ASCII lines.
#include <fcntl.h>
#include <iconv.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "kova.hpp"

extern char** environ;

namespace {

// Double-byte CP932 codes below the user area that the converter knows.
std::vector<std::string> cp932codes() {
    std::vector<std::string> codes;
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return codes;  // NOLINT(performance-no-int-to-ptr)
    for (unsigned lead = 0x81; lead <= 0xEF; ++lead) {
        if (lead > 0x9F && lead < 0xE0) continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char out[8];
            char* ip = in;
            char* op = out;
            std::size_t il = 2;
            std::size_t ol = sizeof out;
            if (iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1))
                codes.emplace_back(in, 2);
        }
    }
    iconv_close(cd);
    return codes;
}

std::string makecorpus(std::size_t bytes) {
    std::vector<std::string> gaiji;
    for (int i = 0; i < kova::slotcount; ++i) {
        if (kova::SlotTable[static_cast<std::size_t>(i)].hangul == 0) continue;
        const kova::GaijiCode code = kova::slotcode(i);
        gaiji.push_back({static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)});
    }
    const std::vector<std::string> japanese = cp932codes();
    std::mt19937 rng(1996);
    auto pick = [&](const std::vector<std::string>& v) { return v[rng() % v.size()]; };
    std::string corpus;
    corpus.reserve(bytes + 200);
    while (corpus.size() < bytes) {
        const unsigned kind = rng() % 10;
        const unsigned words = 3 + rng() % 12;
        for (unsigned w = 0; w < words; ++w) {
            const unsigned len = 1 + rng() % 5;
            for (unsigned k = 0; k < len; ++k) {
                if (kind < 5) {
                    corpus += pick(gaiji);
                } else if (kind < 8) {
                    corpus += rng() % 4 == 0 ? std::string(1, static_cast<char>(0xB1 + rng() % 40))
                                             : pick(japanese);
                } else {
                    corpus += static_cast<char>('a' + rng() % 26);
                }
            }
            corpus += w + 1 < words ? (kind < 5 && rng() % 5 == 0 ? ", " : " ") : ".\n";
        }
    }
    return corpus;
}

struct Run {
    double seconds;
    long maxrsskb;
};

Run runone(const std::vector<std::string>& argv, const std::string& input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args(argv.size() + 1, nullptr);
    std::transform(argv.begin(), argv.end(), args.begin(),
                   [](const std::string& a) { return const_cast<char*>(a.c_str()); });
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", args[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto stop = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", args[0]);
        std::exit(1);
    }
    return {std::chrono::duration<double>(stop - start).count(), usage.ru_maxrss};
}

// The best of five runs: the least disturbed by the rest of the machine.
Run best(const std::vector<std::string>& argv, const std::string& input) {
    Run b = runone(argv, input);
    for (int i = 1; i < 5; ++i) {
        const Run r = runone(argv, input);
        b.seconds = std::min(b.seconds, r.seconds);
        b.maxrsskb = std::max(b.maxrsskb, r.maxrsskb);
    }
    return b;
}

std::string tmppath(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/" + name;
}

void writefile(const std::string& text, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 32;
    const std::string small = tmppath("kovaconv_bench_1.txt");
    const std::string large = tmppath("kovaconv_bench_4.txt");
    // The corpus is made in a child of its own: a child started later by posix_spawn begins
    // with this process's peak memory, which must stay small for the figures to mean anything.
    const pid_t maker = fork();
    if (maker == 0) {
        const std::string corpus = makecorpus(megabytes << 20);
        writefile(corpus, small);
        writefile(corpus + corpus + corpus + corpus, large);
        _exit(0);
    }
    int made = 0;
    if (maker < 0 || waitpid(maker, &made, 0) != maker || !WIFEXITED(made) ||
        WEXITSTATUS(made) != 0) {
        return 1;
    }
    struct stat st {};
    stat(small.c_str(), &st);
    const double mb = static_cast<double>(st.st_size) / (1 << 20);

    const Run iconv = best({"iconv", "-f", "CP932", "-t", "UTF-8"}, small);
    const Run kova = best({KOVACONV_PATH, "-dosv"}, small);
    const Run kova4 = best({KOVACONV_PATH, "-dosv"}, large);
    std::printf("corpus            %.1f MB\n", mb);
    std::printf("iconv -f CP932    %.3f s  %.0f MB/s\n", iconv.seconds, mb / iconv.seconds);
    std::printf("kovaconv -dosv    %.3f s  %.0f MB/s\n", kova.seconds, mb / kova.seconds);
    std::printf("ratio             %.2f (iconv time / kovaconv time; 1 or more is the goal)\n",
                iconv.seconds / kova.seconds);
    std::printf("kovaconv peak memory  %ld KB on %.0f MB, %ld KB on %.0f MB\n", kova.maxrsskb, mb,
                kova4.maxrsskb, 4 * mb);
    if (std::getenv("KOVACONV_BENCH_KEEP") == nullptr) {
        std::remove(small.c_str());
        std::remove(large.c_str());
    }
    return 0;
}
