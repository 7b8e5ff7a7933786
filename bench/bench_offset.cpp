// The offset search over ten years of working days with a full holiday list.
#include "bench_inputs.h"
#include <benchmark/benchmark.h>

namespace {

using namespace periodix;

void searchOver(benchmark::State& state, std::int32_t dayShift) {
    const HolidayList holidays = bench::spreadHolidays();
    const CalcInputs inputs = bench::mondayToFriday();
    for (auto _ : state) {
        OffsetResult result = searchOffset(bench::kStart, dayShift, inputs, holidays);
        benchmark::DoNotOptimize(result);
    }
}

// 3650 counted days forwards.
void BM_OffsetSearch(benchmark::State& state) {
    searchOver(state, 3650);
}
BENCHMARK(BM_OffsetSearch);

// The same distance backwards.
void BM_OffsetSearchBackwards(benchmark::State& state) {
    searchOver(state, -3650);
}
BENCHMARK(BM_OffsetSearchBackwards);

} // namespace
