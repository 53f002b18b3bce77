// The costliest lines for each filter, and the throughput of the cores on Korean prose cut into
// lines of different lengths: a cost per line that does not grow with the line shows as lower
// throughput on short lines. Every figure is the median of whole in-process runs of a core.
//
//   bench_lines [runs]     (default 21)
//
// Each costly line is repeated into a document of about a megabyte, so that the cost of
// starting a run weighs nothing; the figure is MB/s of input (1 MB = 10^6 bytes) and the time
// per line. oskant's costliest lines are held against their floor and marked "<" below it;
// the program reports and exits 0 either way.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "bench/cores.hpp"
#include "bench/workloads.hpp"

namespace {

using benchload::Core;
using Clock = std::chrono::steady_clock;

constexpr double oskantfloor = 50;  // MB/s on its costliest lines

const char* name(Core core) {
    return core == Core::veldra ? "veldra" : core == Core::oskant ? "oskant" : "kovaconv";
}

// Median seconds of one run of the core over text.
double median(Core core, std::initializer_list<std::string_view> args, std::string_view text,
              int runs) {
    const std::vector<std::string_view> argv(args);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        benchload::CountingSink out;
        benchload::CountingSink err;
        const Clock::time_point start = Clock::now();
        const int status = benchload::runcore(core, argv, text, out, err);
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        if (status != 0 || err.count != 0) {
            std::fprintf(stderr, "%s refused the input (status %d)\n", name(core), status);
            std::exit(1);
        }
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<std::size_t>(runs / 2)];
}

std::string shown(std::initializer_list<std::string_view> args) {
    std::string s;
    for (const std::string_view a : args)
        s.append(" ").append(a);
    return s;
}

// Returns whether the line was below its floor.
bool costly(const char* what, Core core, std::initializer_list<std::string_view> args,
            const std::string& line, int runs) {
    const std::size_t copies = std::max<std::size_t>(1, (std::size_t{1} << 20) / line.size());
    std::string document;
    for (std::size_t i = 0; i < copies; ++i)
        document += line;
    const double seconds = median(core, args, document, runs);
    const double mbs = static_cast<double>(document.size()) / seconds / 1e6;
    const bool below = core == Core::oskant && mbs < oskantfloor;
    std::printf("  %-8s%-9s %-44s %5zu %9.1f %8.1f%s\n", name(core), shown(args).c_str(), what,
                line.size(), seconds / static_cast<double>(copies) * 1e6, mbs,
                core != Core::oskant ? ""
                : below              ? " < 50"
                                     : "   50");
    return below;
}

std::string uppercase(std::string s, bool letters) {
    std::transform(s.begin(), s.end(), s.begin(), [&](char c) {
        return letters ? (c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c)
                       : (c == 'a' ? 'A' : c);
    });
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = std::max(1, argc > 1 ? std::atoi(argv[1]) : 21);
    using benchload::branchingword;
    using benchload::gaijiline;
    using benchload::syllableline;

    std::printf("Costliest lines, each repeated into a document of about 1 MB; median of %d runs\n",
                runs);
    std::printf("  %-8s%-9s %-44s %5s %9s %8s %s\n", "core", "options", "line", "bytes", "us/line",
                "MB/s", "floor");
    std::printf("  %-8s%-9s %-44s %5s %9.1f\n", "veldra", "", "empty input (the cost of a run)", "",
                median(Core::veldra, {}, "", 201) * 1e6);
    std::printf("  %-8s%-9s %-44s %5s %9.1f\n", "oskant", "", "empty input (the cost of a run)", "",
                median(Core::oskant, {}, "", 201) * 1e6);
    const std::string branching = branchingword(7997);
    const std::string kaka = syllableline(3998, false);
    const std::string capitalka = syllableline(3998, true);
    int below = 0;
    costly("3,998 gaiji without a break", Core::veldra, {}, gaijiline(3998), runs);
    costly("3,998 gaiji without a break", Core::veldra, {"-capon"}, gaijiline(3998), runs);
    below += costly("branching word 'kakk'...'x', 7,997 bytes", Core::oskant, {}, branching, runs);
    below += costly("branching word 'kakk'...'x', 7,997 bytes", Core::oskant, {"-capoff"},
                    branching, runs);
    below += costly("3,998 syllables 'kaka...'", Core::oskant, {"-capoff"}, kaka, runs);
    below += costly("3,998 syllables 'KaKa...' (veldra -capon)", Core::oskant, {}, capitalka, runs);
    below += costly("3,998 syllables 'KAKA...' (capitals test)", Core::oskant, {},
                    uppercase(capitalka, false), runs);
    below += costly("branching word 'KAKK'...'X' (capitals test)", Core::oskant, {},
                    uppercase(branching, true), runs);
    if (below > 0) std::printf("  %d of oskant's costliest lines below the floor\n", below);

    constexpr std::size_t total = std::size_t{4} << 20;
    const int longruns = std::max(1, runs / 4);
    std::printf("\nThroughput by line length: %zu MiB of Korean prose, median of %d runs\n",
                total >> 20, longruns);
    const std::string wx = benchload::output(Core::veldra, {}, benchload::linesoflength(80, total));
    for (const std::size_t length : {16, 80, 800, 7900}) {
        const std::string kova = benchload::linesoflength(length, total);
        const std::string roman = benchload::cutlines(wx, length, total);
        std::printf("  lines of %5zu bytes:", length);
        for (const Core core : {Core::veldra, Core::oskant, Core::kovaconv}) {
            if (!benchload::havecore(core)) continue;
            const std::string& text = core == Core::oskant ? roman : kova;
            std::printf("  %s %7.1f MB/s", name(core),
                        static_cast<double>(text.size()) / median(core, {}, text, longruns) / 1e6);
        }
        std::printf("\n");
    }
    return 0;
}
