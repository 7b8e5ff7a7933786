// The holiday list's import of an .ics file at its worst: the costliest texts libical is still
// given, each as large as an import file may be. The window imports on its event loop, so this
// is the longest it can stop answering; the texts refused before libical sees them are timed too.
#include "core/holiday_transfer.h"
#include "core/ics_limits.h"
#include <benchmark/benchmark.h>

namespace {

QByteArray calendar(const QByteArray& body) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + body + "END:VCALENDAR\r\n";
}

// `line` repeated as often as the limits and the import size allow.
using namespace periodix;

QByteArray filled(const QByteArray& line, qsizetype lines) {
    const qsizetype fit = (kMaxImportBytes - 64) / line.size();
    return calendar(line.repeated(std::min(lines, fit)));
}

void readIcs(benchmark::State& state, const QByteArray& text) {
    for (auto _ : state) {
        const Result<HolidayFileContents> read = readHolidayIcs(text);
        benchmark::DoNotOptimize(read.ok());
    }
    state.counters["bytes"] = double(text.size());
}

constexpr qsizetype kLines = kIcsLimits.contentLines - 4;

void BM_IcsUnknownProperties(benchmark::State& state) {
    readIcs(state, filled("X-NOTE:" + QByteArray(320, 'b') + "\r\n", kLines));
}
BENCHMARK(BM_IcsUnknownProperties)->Unit(benchmark::kMillisecond)->Iterations(3);

// Parameters cost libical more than anything else a line holds: as many as a line may hold, on
// as many lines as all parameters together allow, and two a line on every line.
void parameters(benchmark::State& state, int perLine) {
    QByteArray line = "X-NOTE";
    for (int i = 0; i < perLine; ++i)
        line += ";P" + QByteArray::number(i) + "=" + QByteArray(12, 'v');
    readIcs(state, filled(line + ":x\r\n", std::min(kLines, kIcsLimits.allParameters / perLine)));
}
void BM_IcsParametersPerLine(benchmark::State& state) {
    parameters(state, kIcsLimits.parameters);
}
BENCHMARK(BM_IcsParametersPerLine)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_IcsParametersOnEveryLine(benchmark::State& state) {
    parameters(state, 2);
}
BENCHMARK(BM_IcsParametersOnEveryLine)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IcsLongestLines(benchmark::State& state) {
    readIcs(state, filled("X-NOTE:" + QByteArray(kIcsLimits.lineBytes - 9, 'b') + "\r\n", kLines));
}
BENCHMARK(BM_IcsLongestLines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IcsEvents(benchmark::State& state) {
    readIcs(state, filled("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20261225\r\nSUMMARY:Day\r\n"
                          "END:VEVENT\r\n",
                          kLines / 4));
}
BENCHMARK(BM_IcsEvents)->Unit(benchmark::kMillisecond)->Iterations(3);

// 15 MB in one line took libical 51 s; it is now refused unread.
void BM_IcsRefusedLongLine(benchmark::State& state) {
    readIcs(state, calendar("SUMMARY:" + QByteArray(15'000'000, 'x') + "\r\n"));
}
BENCHMARK(BM_IcsRefusedLongLine)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
