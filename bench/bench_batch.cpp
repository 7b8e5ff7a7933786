// The batch count: lines "START,END" in memory through the same loop that reads standard input,
// periods of up to ten years, Monday to Friday, 99 holidays. bench/compare_batch.py times the
// whole program against numpy.
#include "bench_inputs.h"
#include "core/batch_count.h"
#include "core/iso_date.h"
#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace periodix;

QByteArray periodLines(int count) {
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> start(0, 30 * 365);
    std::uniform_int_distribution<int> length(0, 3652);
    QByteArray text;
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

void batchCount(benchmark::State& state, const HolidayList& dated) {
    const int lines = int(state.range(0));
    const QByteArray input = periodLines(lines);
    const BatchCounter counter(bench::mondayToFriday(), bench::spreadHolidays(), dated);
    std::size_t written = 0;
    for (auto _ : state) {
        qsizetype at = 0;
        BatchStream stream;
        stream.read = [&](char* data, std::size_t size) {
            const auto n = std::min<qsizetype>(qsizetype(size), input.size() - at);
            std::copy_n(input.constData() + at, n, data);
            at += n;
            return std::ptrdiff_t(n);
        };
        stream.write = [&](const char*, std::size_t size) {
            written += size;
            return true;
        };
        stream.reportBadLine = [](const QString&) {};
        benchmark::DoNotOptimize(runBatch(counter, stream));
    }
    benchmark::DoNotOptimize(written);
    state.SetItemsProcessed(state.iterations() * lines);
}

void BM_BatchCount(benchmark::State& state) {
    batchCount(state, {});
}
BENCHMARK(BM_BatchCount)->Arg(100000)->Unit(benchmark::kMillisecond);

// With the calendar of exact dates besides the annual holidays.
void BM_BatchCountCalendar(benchmark::State& state) {
    batchCount(state, bench::calendarHolidays());
}
BENCHMARK(BM_BatchCountCalendar)->Arg(100000)->Unit(benchmark::kMillisecond);

// Building the yearly sums, once per batch.
void BM_BatchCounterSetUp(benchmark::State& state) {
    const HolidayList holidays = bench::spreadHolidays();
    for (auto _ : state) {
        BatchCounter counter(bench::mondayToFriday(), holidays);
        benchmark::DoNotOptimize(counter);
    }
}
BENCHMARK(BM_BatchCounterSetUp)->Unit(benchmark::kMicrosecond);

} // namespace
