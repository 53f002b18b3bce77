// Google Benchmark microbenchmarks of the conversion cores, in-process on memory (no I/O):
// bytes of input per second on the corpus, and the costliest lines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cores.hpp"
#include "corpus.hpp"
#include "workloads.hpp"

namespace {

using benchload::Core;

const std::string& corpus() {
    static const std::string text =
        benchload::makecorpus(benchload::Kind::mixed, std::uint64_t{8} << 20);
    return text;
}

const std::string& romancorpus() {
    static const std::string text = benchload::output(Core::veldra, {}, corpus());
    return text;
}

void runon(benchmark::State& state, Core core, const std::vector<std::string_view>& args,
           const std::string& text) {
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
        benchload::CountingSink out;
        benchload::CountingSink err;
        benchmark::DoNotOptimize(benchload::runcore(core, args, text, out, err));
        benchmark::DoNotOptimize(out.count);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_VeldraCorpus(benchmark::State& state) {
    runon(state, Core::veldra, {}, corpus());
}
void BM_OskantCorpus(benchmark::State& state) {
    runon(state, Core::oskant, {}, romancorpus());
}
void BM_KovaconvCorpus(benchmark::State& state) {
    if (!benchload::havecore(Core::kovaconv)) {
        state.SkipWithError("this build has no kovaconv core");
        return;
    }
    runon(state, Core::kovaconv, {}, corpus());
}

void BM_VeldraGaijiLine(benchmark::State& state) {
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

BENCHMARK(BM_VeldraCorpus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OskantCorpus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KovaconvCorpus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VeldraGaijiLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OskantBranchingWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OskantSyllableLine)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
