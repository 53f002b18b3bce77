// The costliest lines for each filter, each converted by a whole in-process run of the core,
// and the throughput of the cores on the same text cut into lines of different lengths: a cost
// per line that does not grow with the line shows as lower throughput on short lines.
//
//   bench_lines [runs]     (default 201; the median run is printed)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "cores.hpp"
#include "workloads.hpp"

namespace {

using benchload::Core;
using Clock = std::chrono::steady_clock;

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

void line(const char* what, Core core, std::initializer_list<std::string_view> args,
          const std::string& text, int runs) {
    std::string shownargs;
    for (const std::string_view a : args)
        shownargs.append(" ").append(a);
    std::printf("  %-8s%-10s %-48s %6zu bytes %9.1f us\n", name(core), shownargs.c_str(), what,
                text.size(), median(core, args, text, runs) * 1e6);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = std::max(1, argc > 1 ? std::atoi(argv[1]) : 201);
    using benchload::branchingword;
    using benchload::gaijiline;
    using benchload::syllableline;

    std::printf("Worst lines: one whole in-process run each, median of %d runs\n", runs);
    line("empty input (the cost of a run)", Core::veldra, {}, "", runs);
    line("empty input (the cost of a run)", Core::oskant, {}, "", runs);
    line("3,998 gaiji without a break", Core::veldra, {}, gaijiline(3998), runs);
    line("3,998 gaiji without a break", Core::veldra, {"-capon"}, gaijiline(3998), runs);
    line("branching word 'kakk'...'x', 7,997 bytes", Core::oskant, {}, branchingword(7997), runs);
    line("branching word 'kakk'...'x', 7,997 bytes", Core::oskant, {"-capoff"}, branchingword(7997),
         runs);
    line("3,998 syllables 'kaka...'", Core::oskant, {"-capoff"}, syllableline(3998, false), runs);
    line("3,998 syllables 'KaKa...' (veldra -capon)", Core::oskant, {}, syllableline(3998, true),
         runs);
    std::string capitals = syllableline(3998, true);
    std::transform(capitals.begin(), capitals.end(), capitals.begin(),
                   [](char c) { return c == 'a' ? 'A' : c; });
    line("3,998 syllables 'KAKA...' (capitals test)", Core::oskant, {}, capitals, runs);
    std::string branchcaps = branchingword(7997);
    std::transform(branchcaps.begin(), branchcaps.end(), branchcaps.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    line("branching word 'KAKK'...'X' (capitals test)", Core::oskant, {}, branchcaps, runs);

    constexpr std::size_t total = std::size_t{4} << 20;
    const int longruns = std::max(1, runs / 40);
    std::printf("\nThroughput by line length: %zu MiB of lines, median of %d runs\n", total >> 20,
                longruns);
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
