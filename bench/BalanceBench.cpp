#include <benchmark/benchmark.h>

#include "bench/QuietLog.h"
#include "game/config/DataFolder.h"
#include "tools/balance/Simulation.h"

namespace {

// The balance report's sampling over the shipped tables: 10,000 careers per strategy (the first
// attempts of every sub-case, the retries after a defeat) and 10,000 shows of each special case,
// on one core, as `balance` runs it (without writing the csv and the picture).
void BM_BalanceReport(benchmark::State& state) {
    const bench::QuietLog quiet;
    balance::Tables tables;
    if (!balance::LoadTables(ResourcesFolder(), tables).empty()) {
        state.SkipWithError("the shipped tables did not load");
        return;
    }
    long long shows = 0;
    for (auto _ : state) {
        const balance::Results results = balance::Run(tables, {10000, 1});
        shows = results.showsPlayed;
        benchmark::DoNotOptimize(shows);
    }
    state.counters["shows"] = static_cast<double>(shows);
}
BENCHMARK(BM_BalanceReport)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
