// The period count over the longest period the windows allow, with a full holiday list.
#include "bench_inputs.h"
#include "core/kept_calendars.h"
#include <benchmark/benchmark.h>

namespace {

using namespace periodix;

void periodCount(benchmark::State& state, bool calendarOrder) {
    const HolidayList holidays = bench::spreadHolidays(calendarOrder);
    const CalcInputs inputs = bench::mondayToFriday();
    const DayNumber end = bench::kStart + 7300; // 7301 days, both ends included
    std::int32_t days = 0;
    for (auto _ : state) {
        PeriodResult result = countPeriod(bench::kStart, end, inputs, holidays);
        days = result.dayTotal;
        benchmark::DoNotOptimize(result);
    }
    // Read by compare_numpy.py to check that both sides counted the same thing.
    state.counters["days"] = days;
}

// The list as the holiday list keeps it: in calendar order.
void BM_PeriodCount(benchmark::State& state) {
    periodCount(state, true);
}
BENCHMARK(BM_PeriodCount);

// The same with a calendar of 240 exact dates over twenty years besides the annual holidays.
void BM_PeriodCountCalendar(benchmark::State& state) {
    const HolidayList list = bench::spreadHolidays();
    const HolidayList dated = bench::calendarHolidays();
    const CalcInputs inputs = bench::mondayToFriday();
    const DayNumber end = bench::kStart + 7300;
    std::int32_t days = 0;
    for (auto _ : state) {
        PeriodResult result = countPeriod(bench::kStart, end, inputs, list, dated);
        days = result.dayTotal;
        benchmark::DoNotOptimize(result);
    }
    state.counters["days"] = days;
}
BENCHMARK(BM_PeriodCountCalendar);

// The same with three calendars of twenty years kept in a folder, as a count joins them.
void BM_PeriodCountThreeCalendars(benchmark::State& state) {
    const HolidayList list = bench::spreadHolidays();
    CalendarSet calendars;
    for (int variant = 0; variant < 3; ++variant)
        calendars.add(QStringLiteral("calendar-%1.ics").arg(variant),
                      {bench::calendarHolidays(variant), {2010, 2029, false}});
    const CalcInputs inputs = bench::mondayToFriday();
    const DayNumber end = bench::kStart + 7300;
    std::int32_t days = 0;
    for (auto _ : state) {
        PeriodResult result = countPeriod(bench::kStart, end, inputs, list, calendars.days());
        days = result.dayTotal;
        benchmark::DoNotOptimize(result);
    }
    state.counters["days"] = days;
}
BENCHMARK(BM_PeriodCountThreeCalendars);

// The same holidays in reverse list order, which the count has to sort on every call.
BENCHMARK_CAPTURE(periodCount, reversed_table, false)->Name("BM_PeriodCount/reversed_table");

} // namespace
