// Google Benchmark microbenchmarks of the conversion cores, in-process on memory (no I/O):
// bytes of input per second on every kind of corpus of bench/run (oskant on veldra's output),
// and on the costliest lines.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/cores.hpp"
#include "bench/corpus.hpp"
#include "bench/workloads.hpp"

namespace {

using benchload::Core;
using benchload::Kind;

// 4 MiB, or 4,194,304 bytes, is asked of makecorpus for each kind, so this also sets how much work
// one timed iteration does.
constexpr std::uint64_t corpusbytes = std::uint64_t{4} << 20;

// Makes the text of a kind on the first call and keeps it, so later benchmarks of that kind read
// the same bytes. The returned reference stays good while other kinds are added, since a std::map
// does not move its elements.
const std::string& corpus(Kind kind) {
    static std::map<Kind, std::string> made;
    auto found = made.find(kind);
    if (found == made.end())
        found = made.emplace(kind, benchload::makecorpus(kind, corpusbytes)).first;
    return found->second;
}

// veldra's output on a corpus, as oskant reads it.
const std::string& romancorpus(Kind kind, bool capon) {
    static std::map<std::pair<Kind, bool>, std::string> made;
    // The option is part of the key because one corpus is converted under two settings and the
    // results must not be mixed.
    auto found = made.find({kind, capon});
    if (found == made.end()) {
        const std::vector<std::string_view> args =
            capon ? std::vector<std::string_view>{"-capon"} : std::vector<std::string_view>{};
        found = made.emplace(std::pair{kind, capon},
                             benchload::output(Core::veldra, args, corpus(kind)))
                    .first;
    }
    return found->second;
}

// Times one core over a text that the callers fetch as an argument, so making or converting a
// corpus is over before the timed loop starts.
void runon(benchmark::State& state, Core core, const std::vector<std::string_view>& args,
           const std::string& text) {
    if (!benchload::havecore(core)) {
        state.SkipWithError("this build has no kovaconv core");
        return;
    }
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        // New sinks for each iteration, so the counts of one run are not added to those of the
        // next.
        benchload::CountingSink out;
        benchload::CountingSink err;
        // The status and the byte count go to DoNotOptimize so that the compiler cannot drop the
        // run as unused work.
        benchmark::DoNotOptimize(benchload::runcore(core, args, text, out, err));
        benchmark::DoNotOptimize(out.count);
    }
    // Input is counted, not output: 10 iterations over 4,194,304 bytes report 41,943,040 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void registerkinds() {
    for (const benchload::KindInfo& k : benchload::kinds()) {
        const Kind kind = k.kind;
        const std::string name(k.name);
        // The lambda runs after this loop has ended, so it holds its own copy of kind; the corpus
        // is made then, not at registration.
        benchmark::RegisterBenchmark(("veldra/" + name).c_str(), [kind](benchmark::State& s) {
            runon(s, Core::veldra, {}, corpus(kind));
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("oskant/" + name).c_str(), [kind](benchmark::State& s) {
            runon(s, Core::oskant, {}, romancorpus(kind, false));
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("kovaconv/" + name).c_str(), [kind](benchmark::State& s) {
            runon(s, Core::kovaconv, {}, corpus(kind));
        })->Unit(benchmark::kMillisecond);
    }
    // The prose through veldra -capon, which oskant then reads with its capitals test.
    benchmark::RegisterBenchmark("veldra/capon", [](benchmark::State& s) {
        runon(s, Core::veldra, {"-capon"}, corpus(Kind::prose));
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("oskant/capon", [](benchmark::State& s) {
        runon(s, Core::oskant, {}, romancorpus(Kind::prose, true));
    })->Unit(benchmark::kMillisecond);
}

void BM_VeldraGaijiLine(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the
    // iteration count.
    static const std::string line = benchload::gaijiline(3998);
    runon(state, Core::veldra, {}, line);
}
void BM_OskantBranchingWord(benchmark::State& state) {
    static const std::string line = benchload::branchingword(7997);
    runon(state, Core::oskant, {}, line);
}
void BM_OskantSyllableLine(benchmark::State& state) {
    static const std::string line = benchload::syllableline(3998, true);
    runon(state, Core::oskant, {}, line);
}

}  // namespace

BENCHMARK(BM_VeldraGaijiLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OskantBranchingWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OskantSyllableLine)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Has to come before RunSpecifiedBenchmarks, which runs only what is registered by then.
    registerkinds();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
