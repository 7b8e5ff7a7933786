// The batches: lines "START,END" and "START,N" in memory through the same loop that reads
// standard input, periods of up to ten years and walks of 1 to 3650 days, Monday to Friday, 99
// holidays, on one thread and on two. bench/compare_batch.py times the whole program against
// numpy.
#include "bench_inputs.h"
#include "core/batch_count.h"
#include "core/iso_date.h"
#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace periodix;

// The fixed seed makes runs of one build time the same lines. Each length is zero or more and is
// added to the start, so no line ends before it starts.
QByteArray periodLines(int count) {
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> start(0, 30 * 365);
    std::uniform_int_distribution<int> length(0, 3652);
    QByteArray text;
    // Two dates of ten characters, a comma and a line feed make 22 bytes a line, so the text need
    // not move while it grows.
    text.reserve(qsizetype(count) * 22);
    const DayNumber first = fromCivil(2000, 1, 1);
    for (int i = 0; i < count; ++i) {
        const DayNumber day = first + start(random);
        text += (formatIsoDate(day) + QLatin1Char(',') + formatIsoDate(day + length(random)))
                    .toLatin1() +
                '\n';
    }
    return text;
}

QByteArray shiftLines(int count) {
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> start(0, 30 * 365);
    std::uniform_int_distribution<int> shift(1, kMaxDayShift);
    QByteArray text;
    // Sized for the longest line: ten characters of date, a comma, up to four digits of shift and
    // the line feed, as in 2000-01-01,3650.
    text.reserve(qsizetype(count) * 16);
    const DayNumber first = fromCivil(2000, 1, 1);
    for (int i = 0; i < count; ++i)
        text += (formatIsoDate(first + start(random)) + QLatin1Char(',') +
                 QString::number(shift(random)))
                    .toLatin1() +
                '\n';
    return text;
}

// state.range(0) lines, on state.range(1) threads.
void batch(benchmark::State& state, BatchCalculation calculation, const HolidayList& dated) {
    const int lines = int(state.range(0));
    const QByteArray input =
        calculation == BatchCalculation::Count ? periodLines(lines) : shiftLines(lines);
    // Built before the timed loop, so its set-up stays out of these figures; BM_BatchCounterSetUp
    // times that alone.
    const BatchCounter counter(bench::mondayToFriday(), bench::spreadHolidays(), dated);
    std::size_t written = 0;
    for (auto _ : state) {
        // Each pass starts again at the first byte; kept outside the loop, the position would
        // leave later passes an empty input.
        qsizetype at = 0;
        BatchStream stream;
        stream.read = [&](char* data, std::size_t size) -> Result<std::size_t> {
            // The last block is cut to what is left and the call after it returns 0, the end of
            // the input: with 10 bytes left and room for 64, it gives 10, then 0.
            const auto n = std::min<qsizetype>(qsizetype(size), input.size() - at);
            std::copy_n(input.constData() + at, n, data);
            at += n;
            return std::size_t(n);
        };
        // The results are only counted, not kept, so no cost of an output file or pipe enters the
        // time.
        stream.write = [&](const char*, std::size_t size) -> Result<void> {
            written += size;
            return {};
        };
        stream.reportBadLine = [](const QString&) {};
        stream.jobs = int(state.range(1));
        benchmark::DoNotOptimize(runBatch(counter, stream, calculation));
    }
    benchmark::DoNotOptimize(written);
    // Counted in lines, so that the rate reported is lines per second: 3 passes over 100000 lines
    // make 300000 items.
    state.SetItemsProcessed(state.iterations() * lines);
}

void BM_BatchCount(benchmark::State& state) {
    batch(state, BatchCalculation::Count, {});
}
BENCHMARK(BM_BatchCount)->Args({100000, 1})->Args({100000, 2})->Unit(benchmark::kMillisecond);

// With the calendar of exact dates besides the annual holidays.
void BM_BatchCountCalendar(benchmark::State& state) {
    batch(state, BatchCalculation::Count, bench::calendarHolidays());
}
BENCHMARK(BM_BatchCountCalendar)->Args({100000, 1})->Unit(benchmark::kMillisecond);

void BM_BatchShift(benchmark::State& state) {
    batch(state, BatchCalculation::Shift, {});
}
BENCHMARK(BM_BatchShift)->Args({100000, 1})->Args({100000, 2})->Unit(benchmark::kMillisecond);

void BM_BatchShiftCalendar(benchmark::State& state) {
    batch(state, BatchCalculation::Shift, bench::calendarHolidays());
}
BENCHMARK(BM_BatchShiftCalendar)->Args({100000, 1})->Unit(benchmark::kMillisecond);

// Building the yearly sums, once per batch.
void BM_BatchCounterSetUp(benchmark::State& state) {
    const HolidayList holidays = bench::spreadHolidays();
    for (auto _ : state) {
        // Made without dated holidays and destroyed inside the loop, so its release is timed as
        // well.
        BatchCounter counter(bench::mondayToFriday(), holidays);
        benchmark::DoNotOptimize(counter);
    }
}
BENCHMARK(BM_BatchCounterSetUp)->Unit(benchmark::kMicrosecond);

} // namespace
