#include <benchmark/benchmark.h>

#include "bench/QuietLog.h"
#include "game/config/GlobalExcelData.h"

namespace {

// Loading the sixteen shipped tables from the packaged data folder, as start-up does.
void BM_LoadTables(benchmark::State& state) {
    const bench::QuietLog quiet;
    for (auto _ : state) {
        if (!GlobalExcelData::LoadConfigDataTable()) state.SkipWithError("a table did not load");
    }
    std::size_t rows = GlobalExcelData::dressUpExcelData.items.size() +
                       GlobalExcelData::pKLevelExcelData.items.size();
    state.counters["dress+show rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond);

}  // namespace
