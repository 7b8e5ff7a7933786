// The batches of the command line: the same totals as the period count and the same days as the
// offset search, the line by line reading and writing around them, and the same output whatever
// the number of threads and wherever the input is cut.

#include "core/batch_count.h"
#include "core/clock.h"
#include "core/counting.h"
#include "core_support.h"
#include "random_holidays.h"
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

using namespace periodix;
using periodix::test::appendHoliday;
using periodix::test::DatedShape;
using periodix::test::day;

namespace {

// The value of a shape is added to the random seed in the comparisons below, so reordering or
// inserting enumerators gives the rows other random cases than they had.
enum class Shape { None, CalendarOrder, Reversed, RepeatsAndLeapDays, Random };

// Up to 99 holidays in one of the shapes a list can take.
HolidayList makeList(Shape shape, QRandomGenerator& random) {
    HolidayList list;
    // An empty list, made without drawing from `random`, so a caller's next draws do not depend on
    // how a list would have been filled.
    if (shape == Shape::None)
        return list;
    // `bounded(100)` gives 0 to 99, so a random table may also come out empty; the other shapes
    // have a fixed 99 entries.
    const int count = shape == Shape::Random ? random.bounded(100) : 99;
    for (int i = 1; i <= count; ++i) {
        DayNumber date = 0;
        switch (shape) {
        case Shape::CalendarOrder:
            // Multiplying before dividing spreads the 99 days over the year in steps of three or
            // four: i = 1 gives 1 January, i = 2 gives 365 / 99 = 3 days later, i = 99 gives 35770
            // / 99 = 361 days later, 28 December.
            date = day(2001, 1, 1) + (i - 1) * 365 / 99;
            break;
        case Shape::Reversed:
            // The same steps taken backwards from 31 December, ending 361 days earlier on 4
            // January, so the list is in strictly falling order.
            date = day(2001, 12, 31) - (i - 1) * 365 / 99;
            break;
        // Three draws in four name one of only six month and day pairs (28 or 29 of January,
        // February or March), so with 99 entries repeats are certain, under years spread up to
        // 9999.
        case Shape::RepeatsAndLeapDays:
            // Few distinct days, stored in many years, 29 February among them.
            date = random.bounded(4) == 0 ? day(4 * (1 + random.bounded(2400)), 2, 29)
                                          : day(1 + random.bounded(9999), 1 + random.bounded(3),
                                                28 + random.bounded(2));
            break;
        default:
            // The + 1 lets 31 December 9999 be drawn too, since the upper bound of `bounded` is
            // exclusive. Of the shapes only Random gets here, as None has returned above.
            date = day(1, 1, 1) + random.bounded(day(9999, 12, 31) - day(1, 1, 1) + 1);
            break;
        }
        // About one entry in three is stored with three quarters of a day added, so the
        // comparisons also cover lists whose values are not whole days.
        appendHoliday(list, date + (random.bounded(3) == 0 ? 0.75 : 0.0), "holiday");
    }
    return list;
}

// `dated` with the first and last days of the calendar besides.
HolidayList withEnds(const HolidayList& dated) {
    // The vector is not in order: both ends stand first, then the days of `dated`, and an end that
    // `dated` holds already appears twice. Only the days are carried over, not the names.
    std::vector<DayNumber> days{day(1, 1, 1), day(9999, 12, 31)};
    for (const Holiday& holiday : dated)
        days.push_back(holiday.day);
    return periodix::test::datedHolidays(days);
}

// Holidays on exact dates, in order, one a day, or none: twenty years of one of the shapes a
// calendar takes, now and then the first and last days of the calendar besides.
HolidayList makeDated(QRandomGenerator& random, const HolidayList& annual) {
    // One call in four gives no dates at all, so that the tests also cover a counter with nothing
    // but the annual list.
    if (random.bounded(4) == 0)
        return {};
    // The first year is at most 9980, which keeps the twentieth year, `firstYear + 19`, within
    // 9999.
    const int firstYear = 1 + random.bounded(9980);
    // The cast draws from the values 0 to 3. A shape added to DatedShape with a greater value is
    // not drawn here until the bound grows with it.
    const HolidayList dated = periodix::test::randomDated(random, DatedShape(random.bounded(4)),
                                                          firstYear, firstYear + 19, annual);
    if (random.bounded(5) != 0)
        return dated;
    return withEnds(dated);
}

// Weekdays are each counted with a chance of two in three. A set with no counted weekday can come
// up too, about once in 2187 draws, and is a valid input.
CalcInputs randomInputs(QRandomGenerator& random) {
    CalcInputs inputs;
    for (bool& t : inputs.weekdays)
        t = random.bounded(3) != 0;
    inputs.holidaysCount = random.bounded(2) == 1;
    return inputs;
}

// The array starts with Sunday, so index 0 and index 6 are the weekend. `holidaysCount` keeps its
// default; the expected figures of the line tests need holidays to be left out, as a period of
// Christmas alone gives 0 there.
CalcInputs mondayToFriday() {
    CalcInputs inputs;
    inputs.weekdays = {false, true, true, true, true, true, false};
    return inputs;
}

// What a batch wrote, reported and gave back.
struct Run {
    QByteArray output;
    QStringList messages;
    // Filled in only when the batch gives a result; after a problem it keeps its initial state
    // while `output` and `messages` still hold what came before the problem.
    BatchCounts counts;
    QString problem; // the message of the problem it gave, if any
    bool interrupted = false;
};

// A failing QCOMPARE returns from the function it stands in, here this helper and not the test.
// The test is marked as failed, but a loop that calls this goes on to its next round.
void compareRuns(const Run& run, const Run& expected) {
    QCOMPARE(run.output, expected.output);
    QCOMPARE(run.messages, expected.messages);
    QCOMPARE(run.counts.lines, expected.counts.lines);
    QCOMPARE(run.counts.badLines, expected.counts.badLines);
    QCOMPARE(run.problem, expected.problem);
}

// Callers fill this with designated initializers, which C++ accepts only in the order of
// declaration. Moving a field breaks the calls that name it together with its neighbours.
struct Options {
    BatchCalculation calculation = BatchCalculation::Count;
    bool keepGoing = false;
    bool header = true;
    int jobs = 1;
    // The most a read gives; each gives a random number of bytes up to it (a pipe's reads)
    // unless `wholeReads`.
    std::size_t piece = std::size_t(1) << 20;
    bool wholeReads = true;
};

// Runs a batch over a text held in memory and collects what it does. The callbacks take no lock:
// `at` and `random` belong to the read, `output` to the write and `messages` to the report, so
// this relies on runBatch not overlapping two calls of the same callback, however many jobs it
// has.
Run runOn(const BatchCounter& counter, const QByteArray& text, const Options& options) {
    Run run;
    // Seeded from the length of the text, so the sizes drawn for the reads come from the same
    // sequence each time the same input is run.
    QRandomGenerator random(quint32(text.size()));
    qsizetype at = 0;
    BatchStream stream;
    stream.read = [&](char* data, std::size_t size) -> Result<std::size_t> {
        // The least of what the caller has room for, what a read may give and what is left. Once
        // the text is used up this is 0, which tells the batch that the input has ended.
        std::size_t n = std::min({size, options.piece, std::size_t(text.size() - at)});
        // Draws 1 to n, as `bounded(n)` gives 0 to n - 1. A 0 before the end would pass for the
        // end of the input, and an n of 0 must stay 0, or the copy below would run past the text.
        if (!options.wholeReads && n > 1)
            n = 1 + std::size_t(random.bounded(quint32(n)));
        std::copy_n(text.constData() + at, n, data);
        at += qsizetype(n);
        return n;
    };
    stream.write = [&](const char* data, std::size_t size) -> Result<void> {
        run.output.append(data, qsizetype(size));
        return {};
    };
    stream.reportBadLine = [&](const QString& message) { run.messages << message; };
    stream.interruptRead = [&] { run.interrupted = true; };
    stream.keepGoing = options.keepGoing;
    stream.header = options.header;
    stream.jobs = options.jobs;
    // The callbacks hold references to the locals of this function, so the batch has to be done
    // with them by the time this call returns.
    const Result<BatchCounts> result = runBatch(counter, stream, options.calculation);
    // A bad line is no problem in this sense: a batch that stops at one still gives its counts.
    // The message is kept only when the batch itself failed.
    if (result)
        run.counts = *result;
    else
        run.problem = result.message();
    return run;
}

// Random lines of either kind, about one in `badOneIn` bad in some way, now and then a header
// first, line ends of both kinds, blanks and "today".
QByteArray randomLines(BatchCalculation calculation, int count, int badOneIn,
                       QRandomGenerator& random) {
    // The text has `count` lines, or one more when a header is drawn, and ends with a line end
    // whatever is drawn.
    QByteArray text;
    if (random.bounded(3) == 0)
        text += calculation == BatchCalculation::Count ? "start,end\n" : "start,days\n";
    // Days from 1990-01-01 to 2044-10-03, 19999 days later. The two dates of a period are drawn
    // apart, so the start is often after the end; that is a good line with a total of 0.
    const auto randomDay = [&] {
        return formatIsoDate(day(1990, 1, 1) + random.bounded(20000)).toLatin1();
    };
    for (int i = 0; i < count; ++i) {
        QByteArray line;
        // No fixed today is set by the tests that use these lines. They compare runs with one
        // another, so the day itself does not matter to them.
        const QByteArray start = random.bounded(50) == 0 ? QByteArray("Today") : randomDay();
        // The upper bound of the draw for N is exclusive, so N runs from -3650 to 3650, which is
        // the whole range a line may give.
        if (calculation == BatchCalculation::Count)
            line = start + ',' + randomDay();
        else
            line = start + ',' + QByteArray::number(random.bounded(-3650, 3651));
        // With a very large `badOneIn` the bad lines all but vanish, which is how a caller asks
        // for good lines only.
        if (random.bounded(badOneIn) == 0) {
            switch (random.bounded(8)) {
            // An empty line is bad only if a line that is not blank follows it somewhere; at the
            // very end of the input it passes.
            case 0:
                line = "";
                break;
            case 1:
                line.replace(',', ';');
                break;
            case 2:
                // After the replacement a month 0x reads 1x, and index 6 is the second digit of
                // the month in a dated start, so the start ends up in month 13 whatever it was:
                // 1995-04-20 becomes 1995-14-20, then 1995-13-20.
                line.replace("-0", "-1"); // months 10 to 19 and days 10 to 19 in place of 0x
                line[6] = '3';
                break;
            case 3:
                line += ",more";
                break;
            // For a count the year is out of range and reading the line fails. For a shift the
            // line reads well, and the fault shows only once the walk has gone before 0001-01-01.
            case 4:
                line = calculation == BatchCalculation::Count ? "0000-01-01,2026-01-01"
                                                              : "0001-01-05,-3650";
                break;
            case 5: // as a header would be, were it the first line
                line = "n/a, n/a";
                break;
            // A byte order mark is skipped before the first line of an input with a header
            // allowed, but makes a later line bad.
            case 6:
                line = "\xEF\xBB\xBF" + line;
                break;
            // The byte 0xFF occurs nowhere in UTF-8, so this line fails before its dates are
            // looked at.
            default:
                line = "\xff\x01 not a date at all";
                break;
            }
        } else if (random.bounded(20) == 0) {
            // Still a good line: blanks around either field are ignored. `replace` changes `line`
            // in place, so 2001-02-03,2001-03-04 gains a blank at both ends and has its comma set
            // between a blank and a tab.
            line = " " + line.replace(",", " ,\t") + " ";
        }
        text += line + (random.bounded(7) == 0 ? "\r\n" : "\n");
    }
    return text;
}

// The input's lines, each with its line end.
QList<QByteArray> linesOf(const QByteArray& text) {
    // Joining the list gives the input back byte for byte, which the tests that cut and rejoin an
    // input rest on.
    QList<QByteArray> lines;
    for (qsizetype from = 0; from < text.size();) {
        // A last line without a line feed runs to the end of the text: "a\\nb" gives "a\\n" and
        // "b". A text that ends with a line feed gives no empty line after it, and an empty text
        // gives an empty list.
        const qsizetype newline = text.indexOf('\n', from);
        const qsizetype end = newline < 0 ? text.size() : newline + 1;
        lines << text.mid(from, end - from);
        from = end;
    }
    return lines;
}

// The day a walk reaches as the command line writes it: YYYY-MM-DD, or nothing for a walk out of
// the calendar.
QString reachedText(std::optional<DayNumber> reached) {
    // Both this and searchedText turn a day out of the calendar into an empty text, so the two
    // results can be compared although one has no day and the other a day beyond the range.
    return reached ? formatIsoDate(*reached) : QString();
}

// The same for the offset search, which walks on beyond the calendar.
QString searchedText(DayNumber searched) {
    // Both ends belong to the calendar, so a walk that lands exactly on the first or last day
    // keeps its date.
    return searched >= kFirstDay && searched <= kLastDay ? formatIsoDate(searched) : QString();
}

} // namespace

// Lets QTest carry the calculation in a data column and hand it back through QFETCH. The macro has
// to stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(BatchCalculation)

class TestBatchCount : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this after every test function and every data row, failed ones too. The tests
    // that replace the provider of today do not put it back themselves but leave that to this
    // call.
    void cleanup() { periodix::test::restoreCoreState(); }
    void sameTotalsAsPeriodCount_data();
    void sameTotalsAsPeriodCount();
    void sameDaysAsOffsetSearch_data();
    void sameDaysAsOffsetSearch();
    void everyWeekdaySet();
    void handChecked_data();
    void handChecked();
    void datedHolidaysSameTotalsAsPeriodCount_data();
    void datedHolidaysSameTotalsAsPeriodCount();
    void lines_data();
    void lines();
    void shiftLines_data();
    void shiftLines();
    void lineTooLong();
    void longLinesOneAfterAnother();
    void readAndWriteFailures();
    void sameOutputWhateverTheThreads_data();
    void sameOutputWhateverTheThreads();
    void splitAndJoined_data();
    void splitAndJoined();
    void stopsWhereOneThreadStops();
    void waitingReadInterrupted();
    void answersAsLinesArrive_data();
    void answersAsLinesArrive();
};

void TestBatchCount::sameTotalsAsPeriodCount_data() {
    // The rows for the offset search come from this function as well, so a shape added here is
    // tried in both comparisons, and both fetch the column by this name.
    QTest::addColumn<Shape>("shape");
    QTest::newRow("no holidays") << Shape::None;
    QTest::newRow("99 holidays in calendar order") << Shape::CalendarOrder;
    QTest::newRow("99 holidays out of order") << Shape::Reversed;
    QTest::newRow("repeated days and 29 February") << Shape::RepeatsAndLeapDays;
    QTest::newRow("random tables") << Shape::Random;
}

// Random ticks, both holiday modes, calendars of exact dates or none, and periods anywhere from
// 0001-01-01 to 9999-12-31, the ends of that range among them.
void TestBatchCount::sameTotalsAsPeriodCount() {
    QFETCH(Shape, shape);
    // A fixed seed for each row, so a failure comes back with the same run number when the test is
    // started again.
    QRandomGenerator random(20260229 + quint32(shape));
    const DayNumber first = day(1, 1, 1);
    const DayNumber last = day(9999, 12, 31);
    // Sixty counters with forty periods each. What a counter sets up once is thus asked many
    // times, for near and far years.
    for (int run = 0; run < 60; ++run) {
        const HolidayList list = makeList(shape, random);
        const HolidayList dated = makeDated(random, list);
        const CalcInputs inputs = randomInputs(random);
        const BatchCounter counter(inputs, list, dated);
        for (int period = 0; period < 40; ++period) {
            DayNumber start = first + random.bounded(last - first + 1);
            // Half the periods start 0 to 399 days before one of the exact dates. Starts drawn
            // from ten thousand years would seldom come near a calendar of twenty years.
            if (!dated.empty() && period % 2 == 0)
                start =
                    dated[std::size_t(random.bounded(int(dated.size())))].day - random.bounded(400);
            // Lengths run from -10, a start after the end, to just under 4000 days, and for one
            // period in four to just under 400000, more than a thousand years.
            DayNumber end = start + random.bounded(-10, period % 4 == 0 ? 400000 : 4000);
            // Set after `end` was derived from the drawn start, so this period runs from the first
            // day of the calendar to wherever the draw led, which may be thousands of years.
            if (period == 0)
                start = first;
            if (period == 1)
                end = last;
            // A start taken before an exact date in year 1, or an end far past a late start, can
            // lie outside the calendar. Both are brought back to its ends before either count sees
            // them.
            start = std::clamp(start, first, last);
            end = std::clamp(end, first, last);
            // The period count is the reference here: it gets the same inputs and lists, and its
            // day total is what the batch counter has to give.
            const std::int32_t expected = countPeriod(start, end, inputs, list, dated).dayTotal;
            const std::int32_t counted = counter.count(start, end);
            // Compared by hand and not with QCOMPARE, so that the message can name the run and the
            // period next to the two totals.
            if (counted != expected)
                QFAIL(qPrintable(QStringLiteral("run %1: %2 to %3: %4, expected %5")
                                     .arg(run)
                                     .arg(formatIsoDate(start), formatIsoDate(end))
                                     .arg(counted)
                                     .arg(expected)));
        }
    }
}

void TestBatchCount::sameDaysAsOffsetSearch_data() {
    sameTotalsAsPeriodCount_data();
}

// The same for the offset search: random walks of up to 3650 counted days either way, from
// anywhere, walks off both ends of the calendar among them.
void TestBatchCount::sameDaysAsOffsetSearch() {
    QFETCH(Shape, shape);
    QRandomGenerator random(20261218 + quint32(shape));
    const DayNumber first = day(1, 1, 1);
    const DayNumber last = day(9999, 12, 31);
    for (int run = 0; run < 60; ++run) {
        const HolidayList list = makeList(shape, random);
        const HolidayList dated = makeDated(random, list);
        const CalcInputs inputs = randomInputs(random);
        const BatchCounter counter(inputs, list, dated);
        for (int walk = 0; walk < 40; ++walk) {
            DayNumber start = first + random.bounded(last - first + 1);
            // Starts within 30000 days of an end of the calendar make walks off it likely: with a
            // single counted weekday, 3650 counted days take about 25550 calendar days.
            if (walk % 5 == 1)
                start = first + random.bounded(30000);
            if (walk % 5 == 2)
                start = last - random.bounded(30000);
            // Within three days of an exact date on either side, so that walks begin on such a
            // day, just before it and just after it. The dates may include the ends of the
            // calendar, hence the clamp.
            if (walk % 5 == 3 && !dated.empty())
                start = std::clamp(dated[std::size_t(random.bounded(int(dated.size())))].day +
                                       random.bounded(-3, 4),
                                   first, last);
            // The + 1 makes the largest shift possible, as the upper bound is exclusive.
            std::int32_t shift = random.bounded(-kMaxDayShift, kMaxDayShift + 1);
            // Every seventh walk takes a shift from the edges of the range or around 0. As 5 and 7
            // share no factor, the forty walks pair this choice with each of the kinds of start
            // above.
            if (walk % 7 == 0)
                shift = std::array{-kMaxDayShift, -1, 0, 1,
                                   kMaxDayShift}[std::size_t(random.bounded(5))];
            // Compared as text, since the offset search gives a day number even beyond the
            // calendar where the counter gives none.
            const QString expected =
                searchedText(searchOffset(start, shift, inputs, list, dated).resultDay);
            const QString found = reachedText(counter.shift(start, shift));
            if (found != expected)
                QFAIL(qPrintable(QStringLiteral("run %1: %2 by %3: \"%4\", expected \"%5\"")
                                     .arg(run)
                                     .arg(formatIsoDate(start))
                                     .arg(shift)
                                     .arg(found, expected)));
        }
    }
}

void TestBatchCount::handChecked_data() {
    // One place for each weekday, Sunday first, with a dash for a day that is not counted:
    // "-MTWTF-" is Monday to Friday.
    QTest::addColumn<QString>("weekdays");
    QTest::addColumn<bool>("holidaysCount");
    QTest::addColumn<HolidayList>("list");
    QTest::addColumn<HolidayList>("dated");
    QTest::addColumn<DayNumber>("start");
    QTest::addColumn<DayNumber>("end");
    QTest::addColumn<int>("total");
    QTest::addColumn<DayNumber>("after"); // the day one counted day after `end - 3`
    // Stored under 2001 and expected to hold in 2026: an entry of the annual list counts by its
    // month and day, whatever its year.
    const HolidayList christmas =
        periodix::test::holidayList(QList<double>{double(day(2001, 12, 25))});
    // Monday 21 to Sunday 27 December has five weekdays, less Friday 25: 4. From Thursday 24 the
    // next counted day skips the holiday and the weekend and is Monday 28.
    QTest::newRow("Christmas a holiday")
        << "-MTWTF-" << false << christmas << HolidayList{} << day(2026, 12, 21)
        << day(2026, 12, 27) << 4 << day(2026, 12, 28);
    // The same week with holidays counted: Friday 25 stays in, so the total is 5 and the day after
    // Thursday 24 is Friday 25 itself.
    QTest::newRow("Christmas counted")
        << "-MTWTF-" << true << christmas << HolidayList{} << day(2026, 12, 21) << day(2026, 12, 27)
        << 5 << day(2026, 12, 25);
    // The exact date 2026-12-24, a Thursday, takes one from the five weekdays up to Saturday 26.
    // The walk starts on Wednesday 23 and passes over it to Friday 25.
    QTest::newRow("a calendar's Christmas Eve")
        << "-MTWTF-" << false << HolidayList{} << periodix::test::datedHolidays({day(2026, 12, 24)})
        << day(2026, 12, 21) << day(2026, 12, 26) << 4 << day(2026, 12, 25);
    // The entry is stored in a leap year and used in a common one. 28 February 2025 is a Friday,
    // so four of the five weekdays are left, and from Thursday 27 the next counted day is Monday 3
    // March.
    QTest::newRow("28 February in a common year")
        << "-MTWTF-" << false
        << periodix::test::holidayList(QList<double>{double(day(2004, 2, 28))}) << HolidayList{}
        << day(2025, 2, 24) << day(2025, 3, 2) << 4 << day(2025, 3, 3);
    // 31 December is day 366 of 2004 but day 365 of 2025, so matching by the number of the day in
    // the year would miss it. Monday 29 December to Friday 2 January loses the Wednesday and keeps
    // 4.
    QTest::newRow("31 December") << "-MTWTF-" << false
                                 << periodix::test::holidayList(
                                        QList<double>{double(day(2004, 12, 31))})
                                 << HolidayList{} << day(2025, 12, 29) << day(2026, 1, 2) << 4
                                 << day(2026, 1, 1);
    QTest::newRow("Saturdays") << "------S" << false << HolidayList{} << HolidayList{}
                               << day(2026, 12, 1) << day(2026, 12, 31) << 4 << day(2027, 1, 9);
}

// Figures worked out by hand, so that a fault the batch shares with the period count and the
// offset search (they take their counted days from one rule) shows here too.
void TestBatchCount::handChecked() {
    QFETCH(QString, weekdays);
    QFETCH(bool, holidaysCount);
    QFETCH(HolidayList, list);
    QFETCH(HolidayList, dated);
    QFETCH(DayNumber, start);
    QFETCH(DayNumber, end);
    QFETCH(int, total);
    QFETCH(DayNumber, after);
    const BatchCounter counter(
        periodix::test::inputsOf(weekdays.toLatin1().constData(), holidaysCount), list, dated);
    QCOMPARE(counter.count(start, end), total);
    // The third day before the end is where the walk starts, so the same row checks a count and a
    // walk of one day next to the same holiday.
    QCOMPARE(counter.shift(end - 3, 1), std::optional<DayNumber>(after));
}

// Every set of weekdays, none among them, with holidays counted or not and with a calendar or
// none, from and to both ends of the calendar and from holidays, against the offset search and
// the period count.
void TestBatchCount::everyWeekdaySet() {
    HolidayList list;
    for (const DayNumber d : {day(2001, 1, 1), day(2001, 1, 2), day(2020, 12, 25),
                              day(2020, 12, 26), day(2024, 2, 29), day(2003, 12, 31)})
        addHoliday(list, d, "holiday");
    // Entered in date order, with a date close to each end of the calendar and a Christmas that
    // the annual list has too, so that one day is a holiday twice over.
    HolidayList calendar;
    for (const DayNumber d : {day(1, 1, 3), day(2026, 4, 6), day(2026, 5, 25), day(2026, 12, 24),
                              day(2026, 12, 25), day(9999, 12, 29)})
        appendHoliday(calendar, d, "calendar");
    // The ends and days near them, a day on both lists, one on a single list, a 29 February and a
    // New Year's Day: starts that are holidays themselves, and starts from which a walk soon
    // leaves the calendar.
    const QList<DayNumber> starts{
        day(1, 1, 1),     day(1, 1, 2),    day(1, 1, 10),     day(2026, 12, 24), day(2026, 12, 25),
        day(2024, 2, 29), day(2001, 1, 1), day(9999, 12, 20), day(9999, 12, 30), day(9999, 12, 31)};
    const QList<std::int32_t> shifts{-kMaxDayShift, -7, -1, 0, 1, 7, kMaxDayShift};
    // Bit w of the mask stands for weekday w, Sunday being bit 0. Mask 0 counts no weekday, where
    // the counter and the reference have to agree on whether a day is reached at all.
    for (unsigned mask = 0; mask < 128; ++mask) {
        for (const bool holidaysCount : {false, true}) {
            for (const bool withCalendar : {false, true}) {
                CalcInputs inputs;
                for (std::size_t w = 0; w < 7; ++w)
                    inputs.weekdays[w] = (mask >> w) & 1u;
                inputs.holidaysCount = holidaysCount;
                // The two arms differ in kind, so the conditional makes a temporary list, a copy
                // of `calendar` or an empty one. Bound to this reference, it lives to the end of
                // the loop body, as long as the counter does.
                const HolidayList& dated = withCalendar ? calendar : HolidayList{};
                const BatchCounter counter(inputs, list, dated);
                for (const DayNumber start : starts) {
                    for (const std::int32_t shift : shifts) {
                        // The mask in the message is written as seven binary digits with bit 6 in
                        // front, so it reads from Saturday down to Sunday.
                        if (reachedText(counter.shift(start, shift)) !=
                            searchedText(searchOffset(start, shift, inputs, list, dated).resultDay))
                            QFAIL(qPrintable(QStringLiteral("weekdays %1, holidays %2, calendar "
                                                            "%3: %4 by %5")
                                                 .arg(mask, 7, 2, QLatin1Char('0'))
                                                 .arg(holidaysCount)
                                                 .arg(withCalendar)
                                                 .arg(formatIsoDate(start))
                                                 .arg(shift)));
                        // Five calendar days for each day of the shift gives periods of up to
                        // 18250 days. A shift of 0 makes a period of one day, and a negative one
                        // puts the end before the start.
                        const DayNumber end = std::clamp(start + 5 * shift, kFirstDay, kLastDay);
                        QCOMPARE(counter.count(start, end),
                                 countPeriod(start, end, inputs, list, dated).dayTotal);
                    }
                }
            }
        }
    }
}

// Holidays on exact dates besides the annual list: the totals of the period count with both,
// a row for each shape of the dates.
void TestBatchCount::datedHolidaysSameTotalsAsPeriodCount_data() {
    periodix::test::datedShapeRows();
}

// Random ticks, both holiday modes, annual lists of every shape; the dates with the first and
// last days of the calendar among them; periods that begin, end or lie inside a year with dates,
// or span many.
void TestBatchCount::datedHolidaysSameTotalsAsPeriodCount() {
    QFETCH(DatedShape, shape);
    QRandomGenerator random(20260525 + quint32(shape));
    const DayNumber first = day(1, 1, 1);
    const DayNumber last = day(9999, 12, 31);
    for (int run = 0; run < 40; ++run) {
        // The annual list changes with the run and the exact dates with the row, so each row meets
        // four of the list shapes, ten runs of each.
        const HolidayList list =
            makeList(std::array{Shape::None, Shape::CalendarOrder, Shape::RepeatsAndLeapDays,
                                Shape::Random}[std::size_t(run % 4)],
                     random);
        CalcInputs inputs;
        for (bool& t : inputs.weekdays)
            t = random.bounded(3) != 0;
        // Holidays are counted in one run in four. In the others they are left out, which is where
        // a missed or doubled date would show in a total.
        inputs.holidaysCount = random.bounded(4) == 0;

        // At most year 9900, and at most 90 years from there, so the dates end by 9989 and a
        // period can still reach past them.
        const int firstYear = 1 + random.bounded(9900);
        const int years = 1 + random.bounded(run % 3 == 0 ? 90 : 20);
        // withEnds adds the first and last days of the calendar, so the dates lie in a dense
        // stretch with two lone days thousands of years off.
        const HolidayList dated = withEnds(periodix::test::randomDated(
            random, shape, firstYear, std::min(firstYear + years - 1, 9999), list));
        const BatchCounter counter(inputs, list, dated);
        const DayNumber datedFirst = day(firstYear, 1, 1);
        for (int period = 0; period < 60; ++period) {
            DayNumber start = 0;
            DayNumber end = 0;
            switch (period % 4) {
            case 0: // anywhere
                start = first + random.bounded(last - first + 1);
                end = start + random.bounded(-10, 400000);
                break;
            case 1: // within the years with dates
            case 2:
                // From 400 days before the first year with dates to about the end of the last.
                // With 366 days for each year the draw covers the stretch, leap years or not, and
                // may go a little past it.
                start = datedFirst + random.bounded(-400, years * 366);
                // Up to 39 days, often inside one year, or up to 3999, over several years.
                end = start + random.bounded(-10, period % 4 == 1 ? 40 : 4000);
                break;
            default: // from before them to after them
                start = datedFirst - random.bounded(0, 800);
                // 366 days a year is never less than the years take, so the end lies past the last
                // year with dates until the clamp below cuts it at the end of the calendar.
                end = datedFirst + years * 366 + random.bounded(0, 800);
                break;
            }
            // As the end is already set, this period runs from the first day of the calendar,
            // itself an exact date here, to a random day.
            if (period == 0)
                start = first;
            if (period == 1)
                end = last;
            start = std::clamp(start, first, last);
            end = std::clamp(end, first, last);
            const std::int32_t expected = countPeriod(start, end, inputs, list, dated).dayTotal;
            const std::int32_t counted = counter.count(start, end);
            if (counted != expected)
                QFAIL(qPrintable(QStringLiteral("run %1: %2 to %3: %4, expected %5")
                                     .arg(run)
                                     .arg(formatIsoDate(start), formatIsoDate(end))
                                     .arg(counted)
                                     .arg(expected)));
        }
    }
}

void TestBatchCount::lines_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("keepGoing");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QStringList>("messages");

    // Monday to Friday, Christmas a holiday.
    const QByteArray week = "2026-12-14,2026-12-20\n";
    // Five weekdays, then four in the week of Christmas, then 0 for Christmas itself: a total of 0
    // is still written as a line.
    QTest::newRow("one total per line, in input order")
        << week + "2026-12-21,2026-12-27\n2026-12-25,2026-12-25\n"
        << false << QByteArray("5\n4\n0\n") << QStringList{};
    // The carriage return is not part of the end date, and the last line counts without a line
    // feed. The output ends its lines with a plain line feed either way.
    QTest::newRow("CR LF line ends and no newline at the end")
        << QByteArray("2026-12-14,2026-12-20\r\n2026-12-21,2026-12-27") << false
        << QByteArray("5\n4\n") << QStringList{};
    QTest::newRow("blanks around the dates and a byte order mark")
        << QByteArray("\xEF\xBB\xBF 2026-12-14 ,\t2026-12-20\n") << false << QByteArray("5\n")
        << QStringList{};
    // The header gives no line of output. From Monday 14 to Thursday 31 December there are 5 + 4 +
    // 4 counted days, Christmas left out: 13.
    QTest::newRow("a header line, and today") << QByteArray("Start,End\ntoday,2026-12-31\n")
                                              << false << QByteArray("13\n") << QStringList{};
    QTest::newRow("a start after the end counts nothing")
        << QByteArray("2026-12-20,2026-12-14\n") << false << QByteArray("0\n") << QStringList{};
    // The range has 3652059 days, 2608615 of them Monday to Friday. 25 December falls on one of
    // those in 7149 of the 9999 years, which leaves 2601466.
    QTest::newRow("the whole range of dates") << QByteArray("0001-01-01,9999-12-31\n") << false
                                              << QByteArray("2601466\n") << QStringList{};
    QTest::newRow("no input, no output") << QByteArray() << false << QByteArray() << QStringList{};
    // Today is Monday 14 December 2026 here.
    QTest::newRow("today, in any case, as either date")
        << QByteArray("today,2026-12-20\n2026-12-10,TODAY\n Today ,today\n") << false
        << QByteArray("5\n3\n1\n") << QStringList{};
    QTest::newRow("a first line that is a header is skipped")
        << QByteArray("start,end\r\n") + week << false << QByteArray("5\n") << QStringList{};
    // A header may hold blanks and other signs, as long as the line has one comma and no digit.
    // The byte order mark is taken off before the line is judged.
    QTest::newRow("a header after a byte order mark, with blanks and capitals")
        << QByteArray("\xEF\xBB\xBF Start Date ; , End\n") + week << false << QByteArray("5\n")
        << QStringList{};
    QTest::newRow("a header line alone")
        << QByteArray("start,end\n") << false << QByteArray() << QStringList{};
    QTest::newRow("a header in other words and scripts")
        << QByteArray("Anfang,\xE7\xB5\x82\xE4\xBA\x86\n") + week << false << QByteArray("5\n")
        << QStringList{};
    QTest::newRow("a first line today,today is a period, not a header")
        << QByteArray("today,today\n") + week << false << QByteArray("1\n5\n") << QStringList{};

    // Stopping leaves no empty line for the bad line: the output ends with the total before it,
    // and the third line is not answered.
    QTest::newRow("a bad line stops the batch; the lines before it are written")
        << week + "2026-02-30,2026-03-01\n" + week << false << QByteArray("5\n")
        << QStringList{"line 2: \"2026-02-30,2026-03-01\": the start: there is no day 30 in "
                       "2026-02"};
    // The empty line keeps the output in step with the input, so line n of one answers line n of
    // the other.
    QTest::newRow("kept going, a bad line leaves an empty line")
        << week + "2026-12-14,2026-13-01\r\n" + week << true << QByteArray("5\n\n5\n")
        << QStringList{"line 2: \"2026-12-14,2026-13-01\": the end: the month is 13; months run "
                       "from 01 to 12"};
    QTest::newRow("every kind of bad line")
        << QByteArray("\n2026-12-14\n2026-12-14,2026-12-20,2026-12-21\n26-12-14,2026-12-20\n"
                      "0000-01-01,2026-12-20\n2026-12-14,2026-12-20x\n2026-12-14,2026-12-2\n"
                      "2026-12-14,2026-12-200\n")
        << true << QByteArray("\n\n\n\n\n\n\n\n")
        << QStringList{
               "line 1: \"\": the line is empty; expected START,END",
               "line 2: \"2026-12-14\": expected START,END",
               "line 3: \"2026-12-14,2026-12-20,2026-12-21\": expected START,END, found more "
               "than one comma",
               "line 4: \"26-12-14,2026-12-20\": the start: expected a date as YYYY-MM-DD",
               "line 5: \"0000-01-01,2026-12-20\": the start: the year is 0000; years run from "
               "0001 to 9999",
               "line 6: \"2026-12-14,2026-12-20x\": the end: expected a date as YYYY-MM-DD",
               "line 7: \"2026-12-14,2026-12-2\": the end: expected a date as YYYY-MM-DD",
               "line 8: \"2026-12-14,2026-12-200\": the end: expected a date as YYYY-MM-DD"};
    QTest::newRow("a first line of one word is no header")
        << QByteArray("x\n") + week << true << QByteArray("\n5\n")
        << QStringList{"line 1: \"x\": expected START,END"};
    QTest::newRow("a first line with a bad date is no header")
        << QByteArray("2026-12-14,2026-12-3x\n") + week << true << QByteArray("\n5\n")
        << QStringList{"line 1: \"2026-12-14,2026-12-3x\": the end: expected a date as "
                       "YYYY-MM-DD"};
    QTest::newRow("a first line of words with a digit is no header")
        << QByteArray("start,end 2\n") + week << true << QByteArray("\n5\n")
        << QStringList{"line 1: \"start,end 2\": the start: expected a date as YYYY-MM-DD"};
    QTest::newRow("a first line with a digit of another script is no header")
        << QByteArray("start,end \xEF\xBC\x92\n") + week << true << QByteArray("\n5\n")
        << QStringList{
               "line 1: \"start,end \xEF\xBC\x92\": the start: expected a date as YYYY-MM-DD"};
    QTest::newRow("a header on the second line is a bad line")
        << week + "start,end\n"
        << true << QByteArray("5\n\n")
        << QStringList{"line 2: \"start,end\": the start: expected a date as YYYY-MM-DD"};
    QTest::newRow("a first line of three words is no header")
        << QByteArray("start,end,days\n") + week << true << QByteArray("\n5\n")
        << QStringList{"line 1: \"start,end,days\": expected START,END, found more than one "
                       "comma"};
    // The literal is split after \\x9b because a hexadecimal escape takes in every hex digit that
    // follows; joined, the 2 would become part of it. The bytes C2 9B are the UTF-8 form of one
    // control character, shown as \\x9B.
    QTest::newRow("control characters are written out, not shown as they are")
        << QByteArray("2026-12-14,\x1b[2J\n2026-12-14,\xc2\x9b"
                      "2J\n")
        << true << QByteArray("\n\n")
        << QStringList{"line 1: \"2026-12-14,\\x1B[2J\": the end: expected a date as YYYY-MM-DD",
                       "line 2: \"2026-12-14,\\x9B2J\": the end: expected a date as YYYY-MM-DD"};
    // C3 opens a character of two bytes and 31, the digit 1, cannot continue it. The message shows
    // the broken byte as \\xC3 with the 1 after it, which reads \\xC31.
    QTest::newRow("bytes that make no UTF-8 are named, and shown as they are")
        << QByteArray("2026-12-14,\xff\xfe\n2026-12-14,2026-\xc3\x31\n") << true
        << QByteArray("\n\n")
        << QStringList{"line 1: \"2026-12-14,\\xFF\\xFE\": the line is not valid UTF-8",
                       "line 2: \"2026-12-14,2026-\\xC31\": the line is not valid UTF-8"};
    // The length is given because the text holds NUL bytes, at the first of which a plain literal
    // would end. The line feed is the fifth byte, so the first line is FF FE, x and one NUL.
    QTest::newRow("UTF-16 is named")
        << QByteArray("\xff\xfex\0\n\0", 6) << false << QByteArray()
        << QStringList{"line 1: \"\\xFF\\xFEx\\x00\": the input is UTF-16 (it holds NUL bytes); "
                       "give it as UTF-8"};
    // Each keeps its empty line, so that the output has a line for each line read, and a batch
    // cut into parts gives what the whole gives.
    QTest::newRow("blank lines at the end are no bad lines")
        << week + "\n\r\n \t\n"
        << false << QByteArray("5\n\n\n\n") << QStringList{};
    // Whether blank lines are bad depends on what follows them, so the answer for a long run of
    // them stays open over several blocks until the input ends.
    QTest::newRow("blank lines at the end over several blocks")
        << week + QByteArray(150000, '\n') << false << QByteArray("5\n") + QByteArray(150000, '\n')
        << QStringList{};
    QTest::newRow("blank lines alone are no bad lines")
        << QByteArray("\n\r\n") << false << QByteArray("\n\n") << QStringList{};
    // The same blank lines as above, but with a period after them, so the first is a bad line. It
    // holds a blank, which the message leaves out.
    QTest::newRow("a blank line before a period stops the batch")
        << week + " \n\n" + week << false << QByteArray("5\n")
        << QStringList{"line 2: \"\": the line is empty; expected START,END"};
    QTest::newRow("blank lines before a period are bad lines")
        << week + "\n \r\n" + week << true << QByteArray("5\n\n\n5\n")
        << QStringList{"line 2: \"\": the line is empty; expected START,END",
                       "line 3: \"\": the line is empty; expected START,END"};
    QTest::newRow("a byte order mark after the first line is shown")
        << week + "\xEF\xBB\xBF" + week << false << QByteArray("5\n")
        << QStringList{"line 2: \"\\uFEFF2026-12-14,2026-12-20\": the start: expected a date "
                       "as YYYY-MM-DD"};
}

// Read whole and in pieces that split lines and line ends anywhere, on one thread and on three.
void TestBatchCount::lines() {
    QFETCH(QByteArray, input);
    QFETCH(bool, keepGoing);
    QFETCH(QByteArray, output);
    QFETCH(QStringList, messages);
    // Pins today to Monday 14 December 2026, which the expected totals of the rows with "today"
    // are worked out from.
    setTodayProvider([] { return QDate(2026, 12, 14); });
    HolidayList list;
    appendHoliday(list, day(2001, 12, 25), "");
    const BatchCounter counter(mondayToFriday(), list);

    for (const int jobs : {1, 3}) {
        // A piece of 1 parts a carriage return from its line feed and the bytes of a byte order
        // mark from one another. With `wholeReads` left on, reads have exactly this size until the
        // text runs out.
        for (const std::size_t piece : {std::size_t(1) << 20, std::size_t(1), std::size_t(3)}) {
            const Run run =
                runOn(counter, input, {.keepGoing = keepGoing, .jobs = jobs, .piece = piece});
            QCOMPARE(run.output, output);
            QCOMPARE(run.messages, messages);
            // Each bad line gives one message, so blank lines at the end of the input may not be
            // counted as bad either.
            QCOMPARE(run.counts.badLines, qint64(messages.size()));
            // Stopping at a bad line is a normal result with counts, not a problem of the batch.
            QCOMPARE(run.problem, QString());
        }
    }
}

void TestBatchCount::shiftLines_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("keepGoing");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QStringList>("messages");

    // Monday to Friday, Christmas a holiday; 2026-12-18 is a Friday.
    QTest::newRow("one day per line, in input order")
        << QByteArray("2026-12-18,1\n2026-12-18,0\n2026-12-19,0\n2026-12-19,-1\n2026-12-24,1\n")
        << false << QByteArray("2026-12-21\n2026-12-18\n2026-12-18\n2026-12-17\n2026-12-28\n")
        << QStringList{};
    // 3650 weekdays are 730 weeks, so -3650 first leads to 2012-12-21. Eleven Christmases on
    // weekdays lie on the way, and eleven more weekdays back is 2012-12-06. The bytes E2 88 92 are
    // the minus sign U+2212, split from the 1 so that the escape does not swallow it.
    QTest::newRow("the ways of writing N")
        << QByteArray("2026-12-18,+1\n2026-12-18,-0\n2026-12-18,0003\n2026-12-18 , \t-2 \n"
                      "2026-12-18,\xE2\x88\x92"
                      "1\r\n2026-12-18,-3650\n2026-12-18,3650")
        << false
        << QByteArray("2026-12-21\n2026-12-18\n2026-12-23\n2026-12-16\n2026-12-17\n"
                      "2012-12-06\n2040-12-28\n")
        << QStringList{};
    QTest::newRow("a header line, a byte order mark and today")
        << QByteArray("\xEF\xBB\xBFstart,days\ntoday,5\nTODAY,-5\n") << false
        << QByteArray("2026-12-21\n2026-12-07\n") << QStringList{};
    // 0001-01-01 is a Monday and 9999-12-31 a Friday, so two weekdays from either Wednesday land
    // exactly on the end of the calendar. The next row goes one further and is refused.
    QTest::newRow("walks up to the ends of the calendar")
        << QByteArray("0001-01-03,-2\n9999-12-29,2\n") << false
        << QByteArray("0001-01-01\n9999-12-31\n") << QStringList{};
    QTest::newRow("walks beyond the ends of the calendar")
        << QByteArray("0001-01-03,-3\n9999-12-29,3\n2026-12-18,1\n") << true
        << QByteArray("\n\n2026-12-21\n")
        << QStringList{"line 1: \"0001-01-03,-3\": the day reached lies before 0001-01-01; dates "
                       "run from 0001-01-01 to 9999-12-31",
                       "line 2: \"9999-12-29,3\": the day reached lies after 9999-12-31; dates "
                       "run from 0001-01-01 to 9999-12-31"};
    QTest::newRow("a walk beyond the end stops the batch")
        << QByteArray("2026-12-18,1\n9999-12-29,3\n2026-12-18,1\n") << false
        << QByteArray("2026-12-21\n")
        << QStringList{"line 2: \"9999-12-29,3\": the day reached lies after 9999-12-31; dates "
                       "run from 0001-01-01 to 9999-12-31"};
    // Eleven bad lines give eleven empty ones. The limits are tried one past either end, and the
    // last N holds an escape character, which is written out both in the quoted line and in the
    // quoted N.
    QTest::newRow("every kind of bad line")
        << QByteArray("\n2026-12-18\n2026-12-18,1,2\n2026-02-30,1\n2026-12-18,3651\n"
                      "2026-12-18,-3651\n2026-12-18,\n2026-12-18,1.5\n2026-12-18,+-1\n"
                      "2026-12-18,1 2\n2026-12-18,x\x1b\n")
        << true << QByteArray("\n\n\n\n\n\n\n\n\n\n\n")
        << QStringList{"line 1: \"\": the line is empty; expected START,N",
                       "line 2: \"2026-12-18\": expected START,N",
                       "line 3: \"2026-12-18,1,2\": expected START,N, found more than one comma",
                       "line 4: \"2026-02-30,1\": the start: there is no day 30 in 2026-02",
                       "line 5: \"2026-12-18,3651\": N: \"3651\" is no whole number from -3650 "
                       "to 3650",
                       "line 6: \"2026-12-18,-3651\": N: \"-3651\" is no whole number from -3650 "
                       "to 3650",
                       "line 7: \"2026-12-18,\": N: \"\" is no whole number from -3650 to 3650",
                       "line 8: \"2026-12-18,1.5\": N: \"1.5\" is no whole number from -3650 to "
                       "3650",
                       "line 9: \"2026-12-18,+-1\": N: \"+-1\" is no whole number from -3650 to "
                       "3650",
                       "line 10: \"2026-12-18,1 2\": N: \"1 2\" is no whole number from -3650 to "
                       "3650",
                       "line 11: \"2026-12-18,x\\x1B\": N: \"x\\x1B\" is no whole number from "
                       "-3650 to 3650"};
}

void TestBatchCount::shiftLines() {
    QFETCH(QByteArray, input);
    QFETCH(bool, keepGoing);
    QFETCH(QByteArray, output);
    QFETCH(QStringList, messages);
    setTodayProvider([] { return QDate(2026, 12, 14); });
    HolidayList list;
    appendHoliday(list, day(2001, 12, 25), "");
    const BatchCounter counter(mondayToFriday(), list);

    for (const int jobs : {1, 3}) {
        for (const std::size_t piece : {std::size_t(1) << 20, std::size_t(1), std::size_t(5)}) {
            // The pieces are 1, 5 or a megabyte, so the three bytes of the minus sign are also
            // split between reads.
            const Run run = runOn(counter, input,
                                  {.calculation = BatchCalculation::Shift,
                                   .keepGoing = keepGoing,
                                   .jobs = jobs,
                                   .piece = piece});
            QCOMPARE(run.output, output);
            QCOMPARE(run.messages, messages);
            QCOMPARE(run.counts.badLines, qint64(messages.size()));
        }
    }
}

// A line longer than a megabyte is a bad line, read past to its end; its message shows its
// start. A line of exactly a megabyte is read as a line, with or without its line feed.
void TestBatchCount::lineTooLong() {
    const BatchCounter counter(mondayToFriday(), HolidayList{});
    // Six lines: a good one, exactly a megabyte, three megabytes, one byte over a megabyte, a good
    // one, and exactly a megabyte without a line feed. The letters differ so that a message shows
    // which line it is about.
    const QByteArray input = "2026-12-14,2026-12-20\n" + QByteArray(1 << 20, 'y') + "\n" +
                             QByteArray(3 << 20, 'x') + "\n" + QByteArray((1 << 20) + 1, 'v') +
                             "\n2026-12-21,2026-12-27\n" + QByteArray(1 << 20, 'z');
    for (const int jobs : {1, 2}) {
        Run run = runOn(counter, input, {.keepGoing = true, .jobs = jobs, .piece = 1 << 16});
        QCOMPARE(run.output, QByteArray("5\n\n\n\n5\n\n"));
        QCOMPARE(run.messages.size(), 4);
        QVERIFY(run.messages[0].startsWith("line 2: \"yyyy"));
        // The line of exactly a megabyte is refused for its missing comma and not for its length,
        // which shows that it was read as a line.
        QVERIFY(run.messages[0].endsWith("...\": expected START,END"));
        QVERIFY(run.messages[1].startsWith("line 3: \"xxxx"));
        QVERIFY(run.messages[1].endsWith("...\": the line is longer than 1048576 bytes"));
        QVERIFY(run.messages[2].startsWith("line 4: \"vvvv"));
        QVERIFY(run.messages[2].endsWith("...\": the line is longer than 1048576 bytes"));
        QVERIFY(run.messages[3].startsWith("line 6: \"zzzz"));
        QVERIFY(run.messages[3].endsWith("...\": expected START,END"));
        QCOMPARE(run.counts.lines, 6);

        // The slice starts at the line feed before the x's, so its first line is empty. The
        // overlong line after it is not blank, which makes the empty one a bad line and stops the
        // batch there.
        run = runOn(counter, input.mid(input.indexOf('x') - 1),
                    {.keepGoing = false, .jobs = jobs, .piece = 1 << 16});
        QCOMPARE(run.output, QByteArray());
        QCOMPARE(run.messages.size(), 1);
        QCOMPARE(run.counts.lines, 1);
    }
}

// Lines longer than a block, one after another and among short ones, are read whole on any number
// of threads (they take turns at the one buffer for long lines).
void TestBatchCount::longLinesOneAfterAnother() {
    const BatchCounter counter(mondayToFriday(), HolidayList{});
    // Blanks before the end date are ignored, so the padded lines have the same total as the plain
    // one. The longest has 1000021 bytes before its line feed, still under the limit of 1048576.
    const auto padded = [](int blanks) {
        return "2026-12-14," + QByteArray(blanks, ' ') + "2026-12-20\n";
    };
    const QByteArray input = padded(0) + padded(70000) + padded(300000) + padded(0) +
                             padded(1000000) + padded(140000) + padded(0);
    for (const int jobs : {1, 2, 4}) {
        for (const std::size_t piece : {std::size_t(1) << 16, std::size_t(1) << 20}) {
            // With pieces of 65536 the reads have random sizes, with pieces of a megabyte they are
            // full, so long lines both trickle in and arrive at once.
            const Run run =
                runOn(counter, input, {.jobs = jobs, .piece = piece, .wholeReads = piece > 65536});
            QCOMPARE(run.output, QByteArray("5\n").repeated(7));
            QCOMPARE(run.messages, QStringList());
            QCOMPARE(run.counts.lines, 7);
        }
    }
}

// What the stream's read or write gave is what the batch gives, after the lines read before it.
void TestBatchCount::readAndWriteFailures() {
    const BatchCounter counter(mondayToFriday(), HolidayList{});
    for (const int jobs : {1, 2}) {
        int reads = 0;
        QByteArray output;
        BatchStream stream;
        stream.jobs = jobs;
        stream.read = [&](char* data, std::size_t) -> Result<std::size_t> {
            // The second read fails, after a first that gave one whole line and the beginning of
            // another.
            if (reads++ > 0)
                return problem(Problem::Cause::Unreadable, "cannot read: Input/output error");
            // 22 bytes for the first line with its line feed and 10 of the next, 32 together. The
            // size asked for is ignored, so the buffer has to have room for that many.
            std::copy_n("2026-12-14,2026-12-20\n2026-12-21", 32, data);
            return std::size_t(32);
        };
        stream.write = [&](const char* data, std::size_t size) -> Result<void> {
            output.append(data, qsizetype(size));
            return {};
        };
        stream.reportBadLine = [](const QString&) {};
        Result<BatchCounts> result = runBatch(counter, stream);
        QVERIFY(!result);
        QCOMPARE(result.cause(), Problem::Cause::Unreadable);
        QCOMPARE(result.message(), QString("cannot read: Input/output error"));
        // The whole line before the failure is answered. The date left over from the broken line
        // is not taken for a last line without a line feed.
        QCOMPARE(output, QByteArray("5\n"));

        // The read callback counts through this variable, so resetting it lets the second batch
        // get the same 32 bytes.
        reads = 0;
        int writes = 0;
        stream.write = [&](const char*, std::size_t) -> Result<void> {
            ++writes;
            return problem(Problem::Cause::Unwritable, "cannot write: No space left on device");
        };
        result = runBatch(counter, stream);
        QVERIFY(!result);
        // The read would fail too, but the write that fails belongs to a line before that point,
        // so its problem is the one given, with two threads as well.
        QCOMPARE(result.cause(), Problem::Cause::Unwritable);
        QCOMPARE(result.message(), QString("cannot write: No space left on device"));
        // After a write has failed the batch does not try another.
        QCOMPARE(writes, 1);
    }
}

void TestBatchCount::sameOutputWhateverTheThreads_data() {
    QTest::addColumn<BatchCalculation>("calculation");
    QTest::addColumn<bool>("keepGoing");
    QTest::addColumn<int>("badOneIn");
    QTest::newRow("count, kept going") << BatchCalculation::Count << true << 100;
    // With 40000 lines, one in 30000 gives a bad line or two on average, often deep in the input,
    // and now and then none, so runs that stop and runs that reach the end can both come up.
    QTest::newRow("count, stopped at a bad line") << BatchCalculation::Count << false << 30000;
    QTest::newRow("shift, kept going") << BatchCalculation::Shift << true << 100;
    QTest::newRow("shift, stopped at a bad line") << BatchCalculation::Shift << false << 30000;
    QTest::newRow("count, most lines bad") << BatchCalculation::Count << true << 2;
}

// Random inputs of several blocks with bad lines among them, on one to seven threads, read
// whole or as a pipe gives them: the same output, messages and counts every time.
void TestBatchCount::sameOutputWhateverTheThreads() {
    QFETCH(BatchCalculation, calculation);
    QFETCH(bool, keepGoing);
    QFETCH(int, badOneIn);
    QRandomGenerator random(1234 + quint32(badOneIn) + quint32(keepGoing));
    const HolidayList list = makeList(Shape::CalendarOrder, random);
    const HolidayList dated = makeDated(random, list);
    // One const counter serves all the runs of a row, and with several jobs its threads ask it at
    // the same time.
    const BatchCounter counter(mondayToFriday(), list, dated);
    for (int round = 0; round < 3; ++round) {
        const QByteArray input = randomLines(calculation, 40000, badOneIn, random);
        // One thread with full reads is the reference for the rest of the round.
        const Run expected =
            runOn(counter, input, {.calculation = calculation, .keepGoing = keepGoing, .jobs = 1});
        QCOMPARE(expected.problem, QString());
        QVERIFY(expected.counts.lines > 0);
        // A batch that is not kept going ends at its first bad line, so it cannot count two.
        if (!keepGoing)
            QVERIFY(expected.counts.badLines <= 1);
        for (const int jobs : {1, 2, 4, 7}) {
            for (const std::size_t piece : {std::size_t(1) << 20, std::size_t(70000)}) {
                const Run run = runOn(counter, input,
                                      {.calculation = calculation,
                                       .keepGoing = keepGoing,
                                       .jobs = jobs,
                                       .piece = piece,
                                       .wholeReads = piece > 100000});
                compareRuns(run, expected);
            }
        }
        // Reads of a few bytes, on a shorter input.
        const QByteArray start = input.left(input.indexOf('\n', 20000) + 1);
        const Run startExpected =
            runOn(counter, start, {.calculation = calculation, .keepGoing = keepGoing, .jobs = 1});
        for (const int jobs : {1, 3})
            compareRuns(runOn(counter, start,
                              {.calculation = calculation,
                               .keepGoing = keepGoing,
                               .jobs = jobs,
                               .piece = 40,
                               .wholeReads = false}),
                        startExpected);
    }
}

void TestBatchCount::splitAndJoined_data() {
    QTest::addColumn<BatchCalculation>("calculation");
    QTest::newRow("count") << BatchCalculation::Count;
    QTest::newRow("shift") << BatchCalculation::Shift;
}

// As a tool that spreads a batch over processes or machines runs it: the input cut at any line
// ends, each part run on its own (kept going, no header), and the outputs joined in order give
// the output of one run, bad lines among them, lines that would pass for a header or begin with
// a byte order mark at the start of a part too. Cuts after blank lines too: a part's blank lines at
// its end are no bad lines there, but they give their empty lines all the same.
void TestBatchCount::splitAndJoined() {
    QFETCH(BatchCalculation, calculation);
    QRandomGenerator random(4242 + quint32(calculation));
    const HolidayList list = makeList(Shape::Random, random);
    // The compiler chooses which of the two arguments draws from `random` first, so the rounds may
    // differ between compilers. The checks hold for whatever is drawn.
    const BatchCounter counter(randomInputs(random), list, makeDated(random, list));
    for (int round = 0; round < 20; ++round) {
        const QByteArray input = randomLines(calculation, 3000, 20, random);
        // With no header allowed, a header that randomLines put first is a bad line here as well,
        // as it must be if the first part is to agree with the whole.
        const Run whole =
            runOn(counter, input,
                  {.calculation = calculation, .keepGoing = true, .header = false, .jobs = 2});
        QVERIFY(whole.counts.badLines > 0);

        const QList<QByteArray> lines = linesOf(input);
        // The start and the end are cuts too, so the parts between neighbouring cuts cover the
        // input without a gap.
        QList<qsizetype> cuts{0, lines.size()};
        // One to eleven more cuts. They may coincide with one another or with the ends, which
        // makes empty parts; those have to add nothing to the output.
        for (int i = random.bounded(1, 12); i > 0; --i)
            cuts << random.bounded(qsizetype(lines.size() + 1));
        const auto blank = [&](qsizetype l) { return lines[l].trimmed().isEmpty(); };
        // After a blank line, before one that would pass for a header, before a byte order mark.
        const auto cutAt = [&](auto isThere, qsizetype after) {
            for (qsizetype l = random.bounded(qsizetype(lines.size())); l < lines.size(); ++l) {
                if (isThere(l)) {
                    cuts << l + after;
                    break;
                }
            }
        };
        cutAt(blank, 1);
        cutAt([&](qsizetype l) { return lines[l].startsWith("n/a"); }, 0);
        // At the start of a part such a line must give the empty line it gives in the middle of
        // the whole, so with the header off its mark may not be skipped.
        cutAt([&](qsizetype l) { return lines[l].startsWith("\xEF\xBB\xBF"); }, 0);
        std::sort(cuts.begin(), cuts.end());
        // The blank lines that end a part but not the input: bad lines only in the whole.
        qsizetype lastSolid = lines.size() - 1;
        // Blank lines after the last line with content are not bad in the whole either. If every
        // line were blank, this would end at -1.
        while (lastSolid >= 0 && blank(lastSolid))
            --lastSolid;
        qsizetype badOnlyInWhole = 0;
        for (const qsizetype cut : std::set<qsizetype>(cuts.begin(), cuts.end()))
            for (qsizetype l = cut - 1; l >= 0 && l < lastSolid && blank(l); --l)
                ++badOnlyInWhole;
        QByteArray joined;
        BatchCounts counts;
        for (qsizetype i = 0; i + 1 < cuts.size(); ++i) {
            QByteArray part;
            for (qsizetype l = cuts[i]; l < cuts[i + 1]; ++l)
                part += lines[l];
            // Jobs, piece sizes and read sizes are drawn anew for each part, since the joined
            // output may depend on none of them.
            const Run run = runOn(counter, part,
                                  {.calculation = calculation,
                                   .keepGoing = true,
                                   .header = false,
                                   .jobs = 1 + random.bounded(3),
                                   .piece = std::size_t(1 + random.bounded(5000)),
                                   .wholeReads = false});
            QCOMPARE(run.problem, QString());
            joined += run.output;
            counts.lines += run.counts.lines;
            counts.badLines += run.counts.badLines;
        }
        QCOMPARE(joined, whole.output);
        QCOMPARE(counts.lines, whole.counts.lines);
        QCOMPARE(counts.badLines + badOnlyInWhole, whole.counts.badLines);
    }
}

// Without --keep-going, a bad line deep in a long input stops the output where one thread
// stops it, with the one message, however many threads have read and calculated past it.
void TestBatchCount::stopsWhereOneThreadStops() {
    QRandomGenerator random(777);
    const BatchCounter counter(mondayToFriday(), makeList(Shape::CalendarOrder, random));
    for (const BatchCalculation calculation : {BatchCalculation::Count, BatchCalculation::Shift}) {
        // One bad line in a million leaves 60000 lines all but certainly good. The test needs
        // that, as the line planted below has to be the first bad one.
        QList<QByteArray> lines = linesOf(randomLines(calculation, 60000, 1000000, random));
        for (int round = 0; round < 4; ++round) {
            QList<QByteArray> withBad = lines;
            const qsizetype at = random.bounded(qsizetype(withBad.size()));
            // Without a comma it is no header either, so it is a bad line even when it takes the
            // place of the first.
            withBad[at] = "2026-12-14;bad\n";
            const QByteArray input = withBad.join();
            const Run expected = runOn(counter, input, {.calculation = calculation, .jobs = 1});
            QCOMPARE(expected.messages.size(), 1);
            QVERIFY(expected.messages[0].startsWith(QStringLiteral("line %1: ").arg(at + 1)));
            // The lines counted are those up to and including the bad one, a header among them.
            QCOMPARE(expected.counts.lines, at + 1);
            // One line of output for each line before the bad one, less the header if there is
            // one. If the bad line replaced the header, `at` is 0 and the output is empty.
            QCOMPARE(expected.output.count('\n'), at - (input.startsWith("start,") ? 1 : 0));
            // Reads of at most 16384 bytes divide the input into many pieces, so other threads are
            // likely to be past the bad line when it is found.
            for (const int jobs : {2, 5})
                compareRuns(runOn(counter, input,
                                  {.calculation = calculation, .jobs = jobs, .piece = 1 << 14}),
                            expected);
        }
    }
}

// A batch that stops early while one of its threads waits for input ends that wait, and
// returns.
void TestBatchCount::waitingReadInterrupted() {
    const BatchCounter counter(mondayToFriday(), HolidayList{});
    // Guards `reads` and `interrupted`, which the reading and the writing thread share; `changed`
    // is signalled when either moves on.
    std::mutex mutex;
    std::condition_variable changed;
    bool interrupted = false;
    int reads = 0;
    QByteArray output;
    QStringList messages;
    BatchStream stream;
    stream.jobs = 2;
    stream.read = [&](char* data, std::size_t) -> Result<std::size_t> {
        std::unique_lock lock(mutex);
        if (reads++ == 0) {
            // 22 bytes for the good line and 4 for the bad one. The batch is not kept going, so
            // the second line stops it while the next read still waits.
            std::copy_n("2026-12-14,2026-12-20\nbad\n", 26, data);
            return std::size_t(26);
        }
        changed.notify_all();
        // Waiting gives up the mutex, so the write and the interruption can get in. The 60 seconds
        // only keep a batch that does not interrupt from hanging for good.
        changed.wait_for(lock, std::chrono::seconds(60), [&] { return interrupted; });
        return std::size_t(0);
    };
    // The first results are written once the next read waits.
    stream.write = [&](const char* data, std::size_t size) -> Result<void> {
        std::unique_lock lock(mutex);
        // `reads` is above 1 as soon as the second read has begun, so the batch finds its bad line
        // with a thread inside the read. After 10 seconds the write goes on regardless, so that
        // the test still ends.
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return reads > 1; });
        output.append(data, qsizetype(size));
        return {};
    };
    stream.reportBadLine = [&](const QString& message) { messages << message; };
    stream.interruptRead = [&] {
        const std::lock_guard lock(mutex);
        // Set under the mutex, so the waiting read cannot check the flag and fall asleep between
        // this change and the signal.
        interrupted = true;
        changed.notify_all();
    };
    QElapsedTimer timer;
    timer.start();
    const Result<BatchCounts> result = runBatch(counter, stream);
    // Between the two time limits: a read that waited out its 60 seconds fails this, while a write
    // that used up its 10 does not.
    QVERIFY(timer.elapsed() < 30000);
    QVERIFY(result);
    // Read without the mutex, which relies on runBatch leaving no thread behind when it returns.
    QVERIFY(interrupted);
    QCOMPARE(output, QByteArray("5\n"));
    QCOMPARE(messages, QStringList{"line 2: \"bad\": expected START,END"});
}

void TestBatchCount::answersAsLinesArrive_data() {
    QTest::addColumn<int>("jobs");
    QTest::newRow("one thread") << 1;
    QTest::newRow("three threads") << 3;
}

// Fed a line at a time by a program that waits for each answer before it writes the next line
// (a filter used as a coprocess), a batch answers each line before it reads the next.
void TestBatchCount::answersAsLinesArrive() {
    QFETCH(int, jobs);
    const BatchCounter counter(mondayToFriday(), HolidayList{});
    // The totals are 5, 2, none and 1, the bad line among them so that an empty answer is waited
    // for like the others.
    const QList<QByteArray> lines{"2026-12-14,2026-12-20\n", "2026-12-14,2026-12-15\n", "bad\n",
                                  "2026-12-14,2026-12-14\n"};
    std::mutex mutex;
    std::condition_variable answered;
    QByteArray output;
    // The lines handed out so far. A read compares it with the line feeds in `output`, so it goes
    // on only when each line given has its answer.
    int given = 0;
    bool waitedInVain = false;
    BatchStream stream;
    stream.jobs = jobs;
    // Needed for the bad line to get its empty answer; without it the batch would stop there and
    // the last line would not be read.
    stream.keepGoing = true;
    stream.read = [&](char* data, std::size_t) -> Result<std::size_t> {
        std::unique_lock lock(mutex);
        // True at once for the first read, with 0 answers to 0 lines. A batch that holds an answer
        // back until it has more input runs into the 20 seconds here.
        if (!answered.wait_for(lock, std::chrono::seconds(20),
                               [&] { return output.count('\n') == given; }))
            waitedInVain = true;
        // Ends the input after the last line, or as soon as one wait was in vain, so that a
        // failing batch ends and does not wait again.
        if (given == lines.size() || waitedInVain)
            return std::size_t(0);
        const QByteArray& line = lines[given++];
        std::copy_n(line.constData(), line.size(), data);
        return std::size_t(line.size());
    };
    stream.write = [&](const char* data, std::size_t size) -> Result<void> {
        // The same mutex as in the read, so the count of line feeds is not taken while the output
        // grows.
        const std::lock_guard lock(mutex);
        output.append(data, qsizetype(size));
        answered.notify_all();
        return {};
    };
    stream.reportBadLine = [](const QString&) {};
    const Result<BatchCounts> result = runBatch(counter, stream);
    QVERIFY(result);
    QVERIFY(!waitedInVain);
    QCOMPARE(output, QByteArray("5\n2\n\n1\n"));
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included
// after it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestBatchCount)
#include "test_batch_count.moc"
