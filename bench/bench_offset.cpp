// The offset search over ten years of working days with a full holiday table.

#include "counting.h"
#include <benchmark/benchmark.h>

namespace {

using periodix::CalcInputs;
using periodix::DayNumber;

// 99 holidays on distinct days spread evenly over the year.
HolidayTable spreadHolidays() {
    HolidayTable table;
    const DayNumber first = periodix::fromCivil(2024, 1, 1);
    for (int i = 0; i < HolidayTable::kMaxHolidays; ++i) {
        table.HolidayCount = i + 1;
        table.HolidayDates[static_cast<std::size_t>(i + 1)] =
            first + i * 365 / HolidayTable::kMaxHolidays;
        table.HolidayNames[static_cast<std::size_t>(i + 1)] = "holiday";
    }
    return table;
}

CalcInputs mondayToFriday() {
    CalcInputs inputs;
    inputs.weekdays = {false, true, true, true, true, true, false};
    inputs.holidaysCount = false;
    return inputs;
}

void searchOver(benchmark::State& state, std::int32_t dayShift) {
    const HolidayTable table = spreadHolidays();
    const CalcInputs inputs = mondayToFriday();
    const DayNumber start = periodix::fromCivil(2024, 3, 4);
    for (auto _ : state) {
        auto result = periodix::searchOffset(start, dayShift, inputs, table);
        benchmark::DoNotOptimize(result);
    }
}

// 3650 counted days forwards: Monday to Friday ticked, holidays left out.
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
