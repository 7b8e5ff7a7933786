// The period count over the longest period the windows allow, with a full holiday table.
// bench/compare_numpy.py times numpy's busday_count on the same period and holidays; keep the
// figures below in step with it.
#include "counting.h"
#include <benchmark/benchmark.h>

namespace {

using namespace periodix;

// 99 holidays on distinct days spread over a common year: day-of-year offsets i * 365 / 99.
HolidayTable spreadHolidays(bool calendarOrder) {
    HolidayTable table;
    table.HolidayCount = HolidayTable::kMaxHolidays;
    const DayNumber jan1 = fromCivil(2001, 1, 1);
    for (int i = 0; i < HolidayTable::kMaxHolidays; ++i) {
        const int slot = calendarOrder ? i + 1 : HolidayTable::kMaxHolidays - i;
        table.HolidayDates[slot] = jan1 + i * 365 / 99;
        table.HolidayNames[slot] = "Holiday " + QByteArray::number(i + 1);
    }
    return table;
}

// Today plus or minus 3650 days: 7301 days, both ends included.
const DayNumber kStart = fromCivil(2016, 3, 15);
const DayNumber kEnd = kStart + 7300;

void periodCount(benchmark::State& state, bool calendarOrder) {
    const HolidayTable table = spreadHolidays(calendarOrder);
    CalcInputs inputs;
    inputs.weekdays = {false, true, true, true, true, true, false}; // Monday to Friday
    inputs.holidaysCount = false;
    std::int32_t days = 0;
    for (auto _ : state) {
        PeriodResult result = countPeriod(kStart, kEnd, inputs, table);
        days = result.dayTotal;
        benchmark::DoNotOptimize(result);
    }
    // Read by compare_numpy.py to check that both sides counted the same thing.
    state.counters["days"] = days;
}

// The table as the holiday list keeps it: in calendar order.
void BM_PeriodCount(benchmark::State& state) {
    periodCount(state, true);
}
BENCHMARK(BM_PeriodCount);

// The same holidays in reverse slot order, which the count has to sort on every call.
BENCHMARK_CAPTURE(periodCount, reversed_table, false)->Name("BM_PeriodCount/reversed_table");

} // namespace
