// The batch count of the command line: the same totals as the period count, and the line by
// line reading and writing around it.

#include "core/batch_count.h"
#include "core/clock.h"
#include "core/counting.h"
#include "core_support.h"
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

using namespace periodix;
using periodix::test::appendHoliday;
using periodix::test::day;

namespace {

enum class Shape { None, CalendarOrder, Reversed, RepeatsAndLeapDays, Random };

// Up to 99 holidays in one of the shapes a list can take.
HolidayList makeList(Shape shape, QRandomGenerator& random) {
    HolidayList list;
    if (shape == Shape::None)
        return list;
    const int count = shape == Shape::Random ? random.bounded(100) : 99;
    for (int i = 1; i <= count; ++i) {
        DayNumber date = 0;
        switch (shape) {
        case Shape::CalendarOrder:
            date = day(2001, 1, 1) + (i - 1) * 365 / 99;
            break;
        case Shape::Reversed:
            date = day(2001, 12, 31) - (i - 1) * 365 / 99;
            break;
        case Shape::RepeatsAndLeapDays:
            // Few distinct days, stored in many years, 29 February among them.
            date = random.bounded(4) == 0 ? day(4 * (1 + random.bounded(2400)), 2, 29)
                                          : day(1 + random.bounded(9999), 1 + random.bounded(3),
                                                28 + random.bounded(2));
            break;
        default:
            date = day(1, 1, 1) + random.bounded(day(9999, 12, 31) - day(1, 1, 1) + 1);
            break;
        }
        appendHoliday(list, date + (random.bounded(3) == 0 ? 0.75 : 0.0), "holiday");
    }
    return list;
}

// Reads `text` in pieces of `piece` bytes, collecting what is written and reported.
struct Run {
    BatchResult result;
    QByteArray output;
    QStringList messages;
};

Run runOn(const BatchCounter& counter, const QByteArray& text, std::size_t piece, bool keepGoing) {
    Run run;
    qsizetype at = 0;
    BatchStream stream;
    stream.read = [&](char* data, std::size_t size) {
        const auto n = qsizetype(std::min({size, piece, std::size_t(text.size() - at)}));
        std::copy_n(text.constData() + at, n, data);
        at += n;
        return std::ptrdiff_t(n);
    };
    stream.write = [&](const char* data, std::size_t size) {
        run.output.append(data, qsizetype(size));
        return true;
    };
    stream.reportBadLine = [&](const QString& message) { run.messages << message; };
    stream.keepGoing = keepGoing;
    run.result = runBatch(counter, stream);
    return run;
}

CalcInputs mondayToFriday() {
    CalcInputs inputs;
    inputs.weekdays = {false, true, true, true, true, true, false};
    return inputs;
}

} // namespace

class TestBatchCount : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { periodix::test::restoreCoreState(); }
    void sameTotalsAsPeriodCount_data();
    void sameTotalsAsPeriodCount();
    void datedHolidaysSameTotalsAsPeriodCount_data();
    void datedHolidaysSameTotalsAsPeriodCount();
    void lines_data();
    void lines();
    void lineTooLong();
    void readAndWriteFailures();
};

void TestBatchCount::sameTotalsAsPeriodCount_data() {
    QTest::addColumn<Shape>("shape");
    QTest::newRow("no holidays") << Shape::None;
    QTest::newRow("99 holidays in calendar order") << Shape::CalendarOrder;
    QTest::newRow("99 holidays out of order") << Shape::Reversed;
    QTest::newRow("repeated days and 29 February") << Shape::RepeatsAndLeapDays;
    QTest::newRow("random tables") << Shape::Random;
}

// Random ticks, both holiday modes and periods anywhere from 0001-01-01 to 9999-12-31, the
// ends of that range among them.
void TestBatchCount::sameTotalsAsPeriodCount() {
    QFETCH(Shape, shape);
    QRandomGenerator random(20260229 + quint32(shape));
    const DayNumber first = day(1, 1, 1);
    const DayNumber last = day(9999, 12, 31);
    for (int run = 0; run < 60; ++run) {
        const HolidayList list = makeList(shape, random);
        CalcInputs inputs;
        for (bool& t : inputs.weekdays)
            t = random.bounded(3) != 0;
        inputs.holidaysCount = random.bounded(2) == 1;
        const BatchCounter counter(inputs, list);
        for (int period = 0; period < 40; ++period) {
            DayNumber start = first + random.bounded(last - first + 1);
            DayNumber end = start + random.bounded(-10, period % 4 == 0 ? 400000 : 4000);
            if (period == 0)
                start = first;
            if (period == 1)
                end = last;
            end = std::clamp(end, first, last);
            const std::int32_t expected = countPeriod(start, end, inputs, list).dayTotal;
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

// Holidays on exact dates besides the annual list: the totals of the period count with both.
void TestBatchCount::datedHolidaysSameTotalsAsPeriodCount_data() {
    QTest::addColumn<Shape>("shape");
    QTest::newRow("no annual holidays") << Shape::None;
    QTest::newRow("99 annual holidays in calendar order") << Shape::CalendarOrder;
    QTest::newRow("annual repeated days and 29 February") << Shape::RepeatsAndLeapDays;
    QTest::newRow("random annual tables") << Shape::Random;
}

// Random ticks, both holiday modes; the dates a few a year, dense, on the annual list's days and
// on 29 February, the first and last days of the calendar among them; periods that begin, end
// or lie inside a year with dates, or span many.
void TestBatchCount::datedHolidaysSameTotalsAsPeriodCount() {
    QFETCH(Shape, shape);
    QRandomGenerator random(20260525 + quint32(shape));
    const DayNumber first = day(1, 1, 1);
    const DayNumber last = day(9999, 12, 31);
    for (int run = 0; run < 40; ++run) {
        const HolidayList list = makeList(shape, random);
        CalcInputs inputs;
        for (bool& t : inputs.weekdays)
            t = random.bounded(3) != 0;
        inputs.holidaysCount = random.bounded(4) == 0;

        std::vector<DayNumber> days{first, last};
        const int firstYear = 1 + random.bounded(9900);
        const int years = 1 + random.bounded(run % 3 == 0 ? 90 : 20);
        for (int year = firstYear; year < firstYear + years && year <= 9999; ++year) {
            const DayNumber january = day(year, 1, 1);
            switch (run % 4) {
            case 0: // a few a year, the turn of the year among them
                days.push_back(january);
                days.push_back(day(year, 12, 31));
                for (int i = random.bounded(12); i > 0; --i)
                    days.push_back(january + random.bounded(365));
                break;
            case 1: // dense
                for (int d = 0; d < 365; ++d)
                    if (random.bounded(3) == 0)
                        days.push_back(january + d);
                break;
            case 2: // the annual list's days in this year
                for (const Holiday& holiday : list) {
                    const auto ymd = civilOf(holiday.day);
                    const std::chrono::year_month_day moved{std::chrono::year{year}, ymd.month(),
                                                            ymd.day()};
                    if (moved.ok())
                        days.push_back(fromSysDays(std::chrono::sys_days{moved}));
                }
                break;
            default: // 28 February, and 29 February or 1 March
                days.push_back(day(year, 2, 28));
                days.push_back(day(year, 2, 28) + 1);
                break;
            }
        }
        const HolidayList dated = periodix::test::datedHolidays(days);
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
                start = datedFirst + random.bounded(-400, years * 366);
                end = start + random.bounded(-10, period % 4 == 1 ? 40 : 4000);
                break;
            default: // from before them to after them
                start = datedFirst - random.bounded(0, 800);
                end = datedFirst + years * 366 + random.bounded(0, 800);
                break;
            }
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
    QTest::newRow("one total per line, in input order")
        << week + "2026-12-21,2026-12-27\n2026-12-25,2026-12-25\n"
        << false << QByteArray("5\n4\n0\n") << QStringList{};
    QTest::newRow("CR LF line ends and no newline at the end")
        << QByteArray("2026-12-14,2026-12-20\r\n2026-12-21,2026-12-27") << false
        << QByteArray("5\n4\n") << QStringList{};
    QTest::newRow("blanks around the dates and a byte order mark")
        << QByteArray("\xEF\xBB\xBF 2026-12-14 ,\t2026-12-20\n") << false << QByteArray("5\n")
        << QStringList{};
    QTest::newRow("a start after the end counts nothing")
        << QByteArray("2026-12-20,2026-12-14\n") << false << QByteArray("0\n") << QStringList{};
    QTest::newRow("the whole range of dates") << QByteArray("0001-01-01,9999-12-31\n") << false
                                              << QByteArray("2601466\n") << QStringList{};
    QTest::newRow("no input, no output") << QByteArray() << false << QByteArray() << QStringList{};
    // Today is Monday 14 December 2026 here.
    QTest::newRow("today, in any case, as either date")
        << QByteArray("today,2026-12-20\n2026-12-10,TODAY\n Today ,today\n") << false
        << QByteArray("5\n3\n1\n") << QStringList{};
    QTest::newRow("a first line that is a header is skipped")
        << QByteArray("start,end\r\n") + week << false << QByteArray("5\n") << QStringList{};
    QTest::newRow("a header after a byte order mark, with blanks and capitals")
        << QByteArray("\xEF\xBB\xBF Start Date ; , End\n") + week << false << QByteArray("5\n")
        << QStringList{};
    QTest::newRow("a header line alone")
        << QByteArray("start,end\n") << false << QByteArray() << QStringList{};

    QTest::newRow("a bad line stops the batch; the lines before it are written")
        << week + "2026-02-30,2026-03-01\n" + week << false << QByteArray("5\n")
        << QStringList{"line 2: \"2026-02-30,2026-03-01\": the start: there is no day 30 in "
                       "2026-02"};
    QTest::newRow("kept going, a bad line leaves an empty line")
        << week + "2026-12-14,2026-13-01\r\n" + week << true << QByteArray("5\n\n5\n")
        << QStringList{"line 2: \"2026-12-14,2026-13-01\": the end: the month is 13; months run "
                       "from 01 to 12"};
    QTest::newRow("every kind of bad line")
        << QByteArray("\n2026-12-14\n2026-12-14,2026-12-20,2026-12-21\n26-12-14,2026-12-20\n"
                      "0000-01-01,2026-12-20\n2026-12-14,2026-12-20x\n")
        << true << QByteArray("\n\n\n\n\n\n")
        << QStringList{
               "line 1: \"\": the line is empty; expected START,END",
               "line 2: \"2026-12-14\": expected START,END",
               "line 3: \"2026-12-14,2026-12-20,2026-12-21\": expected START,END, found more "
               "than one comma",
               "line 4: \"26-12-14,2026-12-20\": the start: expected a date as YYYY-MM-DD",
               "line 5: \"0000-01-01,2026-12-20\": the start: the year is 0000; years run from "
               "0001 to 9999",
               "line 6: \"2026-12-14,2026-12-20x\": the end: expected a date as YYYY-MM-DD"};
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
    QTest::newRow("a header on the second line is a bad line")
        << week + "start,end\n"
        << true << QByteArray("5\n\n")
        << QStringList{"line 2: \"start,end\": the start: expected a date as YYYY-MM-DD"};
    QTest::newRow("a first line of three words is no header")
        << QByteArray("start,end,days\n") + week << true << QByteArray("\n5\n")
        << QStringList{"line 1: \"start,end,days\": expected START,END, found more than one "
                       "comma"};
    QTest::newRow("control characters are written out, not shown as they are")
        << QByteArray("2026-12-14,\x1b[2J\n2026-12-14,\xc2\x9b"
                      "2J\n")
        << true << QByteArray("\n\n")
        << QStringList{"line 1: \"2026-12-14,\\x1B[2J\": the end: expected a date as YYYY-MM-DD",
                       "line 2: \"2026-12-14,\\x9B2J\": the end: expected a date as YYYY-MM-DD"};
    QTest::newRow("blank lines at the end are no lines")
        << week + "\n\r\n \t\n"
        << false << QByteArray("5\n") << QStringList{};
    QTest::newRow("blank lines before a period are bad lines")
        << week + "\n \r\n" + week << true << QByteArray("5\n\n\n5\n")
        << QStringList{"line 2: \"\": the line is empty; expected START,END",
                       "line 3: \"\": the line is empty; expected START,END"};
    QTest::newRow("a byte order mark after the first line is shown")
        << week + "\xEF\xBB\xBF" + week << false << QByteArray("5\n")
        << QStringList{"line 2: \"\\uFEFF2026-12-14,2026-12-20\": the start: expected a date "
                       "as YYYY-MM-DD"};
}

void TestBatchCount::lines() {
    QFETCH(QByteArray, input);
    QFETCH(bool, keepGoing);
    QFETCH(QByteArray, output);
    QFETCH(QStringList, messages);
    HolidayList list;
    appendHoliday(list, day(2001, 12, 25), "");
    setTodayProvider([] { return QDate(2026, 12, 14); });
    const BatchCounter counter(mondayToFriday(), list);

    // Read whole, and in pieces that split lines and line ends anywhere.
    for (const std::size_t piece : {std::size_t(1) << 20, std::size_t(1), std::size_t(3)}) {
        const Run run = runOn(counter, input, piece, keepGoing);
        QCOMPARE(run.output, output);
        QCOMPARE(run.messages, messages);
        QCOMPARE(run.result.badLines, qint64(messages.size()));
        QCOMPARE(run.result.status, messages.isEmpty() ? BatchStatus::Done : BatchStatus::BadLines);
    }
}

void TestBatchCount::lineTooLong() {
    const BatchCounter counter(mondayToFriday(), HolidayList{});
    const QByteArray input =
        "2026-12-14,2026-12-20\n" + QByteArray(3 << 20, 'x') + "\n2026-12-21,2026-12-27\n";
    Run run = runOn(counter, input, std::size_t(1) << 16, true);
    QCOMPARE(run.output, QByteArray("5\n\n5\n"));
    QCOMPARE(run.messages.size(), 1);
    QVERIFY(run.messages[0].startsWith("line 2: \"xxxx"));
    QVERIFY(run.messages[0].endsWith("...\": the line is longer than 1048576 bytes"));

    run = runOn(counter, input, std::size_t(1) << 16, false);
    QCOMPARE(run.output, QByteArray("5\n"));
    QCOMPARE(run.result.status, BatchStatus::BadLines);
}

void TestBatchCount::readAndWriteFailures() {
    const BatchCounter counter(mondayToFriday(), HolidayList{});
    BatchStream stream;
    stream.read = [](char*, std::size_t) { return std::ptrdiff_t(-1); };
    stream.write = [](const char*, std::size_t) { return true; };
    stream.reportBadLine = [](const QString&) {};
    QCOMPARE(runBatch(counter, stream).status, BatchStatus::ReadFailed);

    bool given = false;
    stream.read = [&](char* data, std::size_t) {
        if (given)
            return std::ptrdiff_t(0);
        given = true;
        std::copy_n("2026-12-14,2026-12-20\n", 22, data);
        return std::ptrdiff_t(22);
    };
    stream.write = [](const char*, std::size_t) { return false; };
    QCOMPARE(runBatch(counter, stream).status, BatchStatus::WriteFailed);
}

QTEST_GUILESS_MAIN(TestBatchCount)
#include "test_batch_count.moc"
