// The holiday list's import of an .ics file at its worst: the costliest texts libical is still
// given, each as large as an import file may be. The window imports on its event loop, so this
// is the longest it can stop answering; the texts refused before libical sees them are timed too.
// And the count's reading of a calendar, recurrences expanded: the costliest files it accepts,
// each at a bound (the work its rules may do, the holidays, values and parameter copies it may
// hold), and one at all of them at once, which a count takes before its first answer.
#include "core/holiday_calendar.h"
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

// A count's reading of `text`, which it must accept.
void readDays(benchmark::State& state, const QByteArray& text) {
    for (auto _ : state) {
        const Result<DatedHolidays> read = readCalendar(text, HolidayFormat::Ics);
        if (!read) {
            state.SkipWithError(read.message().toUtf8().constData());
            return;
        }
        state.counters["holidays"] = double(read->size());
    }
    state.counters["bytes"] = double(text.size());
}

QByteArray event(const QByteArray& lines, int uid) {
    return "BEGIN:VEVENT\r\nUID:" + QByteArray::number(uid) + "\r\n" + lines +
           "SUMMARY:Day\r\nEND:VEVENT\r\n";
}

// Rules that look at every day from the year 1 to 2582 and give none, the costliest look there
// is (each day its own period, picked by position): ten of them spend the 10 million looks a
// file's rules may take, all but 260,000.
QByteArray costliestRules() {
    QByteArray events;
    for (int i = 0; i < 10; ++i)
        events += event("DTSTART;VALUE=DATE:00010101\r\nRRULE:FREQ=DAILY;BYSETPOS=2\r\n", i);
    return events;
}

void BM_IcsRulesAtTheirBudget(benchmark::State& state) {
    readDays(state, calendar(costliestRules()));
}
BENCHMARK(BM_IcsRulesAtTheirBudget)->Unit(benchmark::kMillisecond)->Iterations(3);

// 170 yearly holidays from 2000 to 2582: 99,110 days of the 100,000 a file may hold.
void BM_IcsHolidaysAtTheirBound(benchmark::State& state) {
    QByteArray events;
    for (int i = 0; i < 170; ++i)
        events +=
            event("DTSTART;VALUE=DATE:" + QByteArray::number(20000101 + (i % 12) * 100 + i % 28) +
                      "\r\nRRULE:FREQ=YEARLY\r\n",
                  i);
    readDays(state, calendar(events));
}
BENCHMARK(BM_IcsHolidaysAtTheirBound)->Unit(benchmark::kMillisecond)->Iterations(3);

// A daily rule with 99,000 of its days left out (EXDATE), 500 a line.
void BM_IcsExcludedDays(benchmark::State& state) {
    QByteArray lines = "DTSTART;VALUE=DATE:20000101\r\nRRULE:FREQ=DAILY;COUNT=99500\r\n";
    const QDate first(2000, 1, 1);
    for (int line = 0; line < 198; ++line) {
        lines += "EXDATE;VALUE=DATE:";
        for (int i = 0; i < 500; ++i)
            lines +=
                (i ? "," : "") + first.addDays(line * 500 + i).toString(u"yyyyMMdd").toLatin1();
        lines += "\r\n";
    }
    readDays(state, calendar(event(lines, 0)));
}
BENCHMARK(BM_IcsExcludedDays)->Unit(benchmark::kMillisecond)->Iterations(3);

// Lines of values a comma parts, as many as all values together may be; the first `copied`
// lines with 16 parameters each, which libical copies for every value.
QByteArray valueFlood(qsizetype values, int copied) {
    QByteArray plain = "CATEGORIES:v0";
    for (int i = 1; i < kIcsLimits.values; ++i)
        plain += ",v" + QByteArray::number(i);
    QByteArray withParameters = "CATEGORIES";
    for (int i = 0; i < kIcsLimits.parameters; ++i)
        withParameters += ";X-P" + QByteArray::number(i) + "=p";
    withParameters += plain.mid(10);
    QByteArray lines;
    for (qsizetype line = 0; line < values / kIcsLimits.values; ++line)
        lines += (line < copied ? withParameters : plain) + "\r\n";
    return lines;
}

void BM_IcsValuesAtTheirBound(benchmark::State& state) {
    readDays(state, calendar(event("DTSTART;VALUE=DATE:20260101\r\n" +
                                       valueFlood(kIcsLimits.allValues - 1000, 0),
                                   0)));
}
BENCHMARK(BM_IcsValuesAtTheirBound)->Unit(benchmark::kMillisecond)->Iterations(3);

// 12 lines of 16 parameters and 500 values: 96,000 parameters for libical to copy.
void BM_IcsParameterCopiesAtTheirBound(benchmark::State& state) {
    readDays(state,
             calendar(event(
                 "DTSTART;VALUE=DATE:20260101\r\n" + valueFlood(12 * kIcsLimits.values, 12), 0)));
}
BENCHMARK(BM_IcsParameterCopiesAtTheirBound)->Unit(benchmark::kMillisecond)->Iterations(3);

// All of them in one file: the rules at their budget, the parameter copies at their bound, the
// values at theirs, and the rest of the 16 MiB an import file may have in long lines. The most a
// count waits for its calendar.
void BM_IcsCostliestCalendar(benchmark::State& state) {
    const qsizetype longLines = 45000;
    QByteArray text =
        calendar(costliestRules() +
                 event("DTSTART;VALUE=DATE:20260101\r\n" +
                           valueFlood(kIcsLimits.allValues - longLines - 1000, 12) + "X-FILL:",
                       10));
    const qsizetype fill = (kMaxImportBytes - text.size() - 64) / longLines - 9;
    text.replace("X-FILL:", ("X-NOTE:" + QByteArray(fill, 'n') + "\r\n").repeated(longLines));
    readDays(state, text);
}
BENCHMARK(BM_IcsCostliestCalendar)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
