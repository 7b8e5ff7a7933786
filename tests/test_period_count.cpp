/*
 * Checks countPeriod against a slow reference that visits each day in turn, and against figures
 * worked out by hand. A data row or a seeded generator supplies period, ticked weekdays and
 * holidays; countPeriod gets the same inputs as the walk or the row's figures, and the day total,
 * weekday counts, holiday hits and holidays met are compared. Holidays met are pointers into the
 * lists passed in, so they are turned into texts by index before comparing. Those lists therefore
 * have to stay alive and unchanged until the texts are made.
 */
#include "core/counting.h"
#include "core/day_serial.h"
#include "core/holiday_list.h"
#include "core/iso_date.h"
#include "core_support.h"
#include "random_holidays.h"
#include <QList>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

using namespace periodix;
using namespace periodix::test;

namespace {

// What the walk below finds: the figures of a PeriodResult.
struct Walked {
    // Days on ticked weekdays; those that are holidays are included only when holidaysCount is
    // set.
    std::int32_t dayTotal = 0;
    // The weekday counts include holidays whatever holidaysCount says, so with holidays cleared
    // dayTotal is their sum less holidayHits.
    DayCounters counters;
    // In order of days, at most one entry a day, because the walk appends while going forward.
    std::vector<HolidayMet> holidays;
};

// The holiday of `dated` (in order of days, one a day) on day `d` itself, if any.
const Holiday* datedOn(const HolidayList& dated, DayNumber d) {
    // The binary search needs ascending days and gives the first holiday on or after `d`. That may
    // be a later day or the end, so the end is ruled out before the day is read and compared.
    const auto it = std::lower_bound(dated.begin(), dated.end(), d,
                                     [](const Holiday& h, DayNumber day) { return h.day < day; });
    return it != dated.end() && it->day == d ? &*it : nullptr;
}

// The period count as the main window's walk does it: every day in turn. A day is a holiday
// when the annual list holds its month and day (that holiday is met) or else when `dated` holds
// the day itself.
Walked walkPeriod(DayNumber start, DayNumber end, const CalcInputs& inputs, const HolidayList& list,
                  const HolidayList& dated = {}) {
    // With start after end the loop never runs and the zeros set here are the result.
    Walked r;
    for (DayNumber d = start; d <= end; ++d) {
        // The index picks both the tick and the counter, so the two arrays have to share one order
        // of weekdays.
        const std::size_t w = std::size_t(weekdayIndex(d));
        // A cleared weekday drops out before any holiday lookup, so a holiday on it is neither a
        // hit nor listed. 25 Dec 2024, a Wednesday, leaves no trace with "SMT-TFS".
        if (!inputs.weekdays[w])
            continue;
        // Counted before the holiday test, so that a holiday still shows in its weekday's figure.
        ++r.counters.weekday[w];
        const Holiday* annual = matchHoliday(list, d);
        // The annual list goes first, and `dated` is searched only when it has no match. A day in
        // both is thus one hit, marked as not dated.
        const Holiday* holiday = annual ? annual : datedOn(dated, d);
        if (holiday) {
            // Stores the address of the list's own element; metList later subtracts the start of
            // the list from it to get the index.
            r.holidays.push_back({d, holiday, annual == nullptr});
            ++r.counters.holidayHits;
            // The hit is recorded either way; the setting decides only whether the day adds to the
            // total.
            if (inputs.holidaysCount)
                ++r.dayTotal;
        } else {
            ++r.dayTotal;
        }
    }
    return r;
}

// A holiday met as "YYYY-MM-DD list[i]": the day it was met on and the holiday of the list
// that matched it, by its index.
QString metText(DayNumber day, int index) {
    return formatIsoDate(day) + QStringLiteral(" list[%1]").arg(index);
}

// A holiday on an exact date met as "YYYY-MM-DD dated[i]".
QString datedText(DayNumber day, int index) {
    return formatIsoDate(day) + QStringLiteral(" dated[%1]").arg(index);
}

// Pass the very lists the count was made with: the index is a pointer difference, which has no
// meaning across two arrays, not even for equal copies. When a hit is dated, `dated` cannot be
// left at its empty default.
QStringList metList(const std::vector<HolidayMet>& met, const HolidayList& list,
                    const HolidayList& dated = {}) {
    QStringList texts;
    for (const HolidayMet& hit : met)
        texts << (hit.dated ? datedText(hit.day, int(hit.holiday - dated.data()))
                            : metText(hit.day, int(hit.holiday - list.data())));
    return texts;
}

// Expands the holidays of a PeriodResult into a vector, so that countPeriod's result and the
// walk's go through the same formatting and can be compared as string lists.
QStringList metList(const HolidaysMet& met, const HolidayList& list,
                    const HolidayList& dated = {}) {
    return metList(met.toVector(), list, dated);
}

// Copies the counters into a QList, so that a whole week is compared at once, and against the
// QList<int> columns of the data rows.
QList<int> weekdayList(const DayCounters& c) {
    return QList<int>(c.weekday.begin(), c.weekday.end());
}

// 99 holidays on distinct days spread over the year.
QList<double> spreadHolidays() {
    QList<double> dates;
    // The integer division gives offsets 0, 3, 7, 11 and so on up to 98 * 365 / 99 = 361, which is
    // 28 December. Steps are 3 or 4 days, so no day repeats, and 2001 being a common year, 29
    // February is not among them.
    for (int i = 0; i < 99; ++i)
        dates << double(day(2001, 1, 1) + i * 365 / 99);
    return dates;
}

} // namespace

// Qt Test runs the private slots as test functions. One whose name ends in _data is not a test
// itself: it runs before the slot it is named after and fills the table whose rows that slot is
// then called with.
class TestPeriodCount : public QObject {
    Q_OBJECT
private slots:
    void matchesDayByDayWalk_data();
    void matchesDayByDayWalk();
    void randomPeriodsMatchWalk();
    void knownFigures_data();
    void knownFigures();
    void holidaysOnExactDates_data();
    void holidaysOnExactDates();
    void randomDatedHolidaysMatchWalk_data();
    void randomDatedHolidaysMatchWalk();
};

void TestPeriodCount::matchesDayByDayWalk_data() {
    // Each row below has to stream its values in the order and with the types of these columns,
    // and QFETCH finds them again by these names.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("weekdays");
    QTest::addColumn<bool>("holidaysCount");
    QTest::addColumn<QList<double>>("holidays");

    const QList<double> none;
    const double feb29 = day(2024, 2, 29);
    // 29 February with its two neighbours, deliberately not in calendar order. In a common year
    // only 28 February and 1 March may match, so a 29 February shifted to either side would change
    // which index is listed. The differing years do not matter, as only month and day are matched.
    const QList<double> leapDays{feb29, double(day(2023, 3, 1)), double(day(2022, 2, 28))};

    // In the weekday texts a letter is a ticked box and a dash a cleared one, Sunday first.
    QTest::newRow("single Monday, no holidays")
        << day(2024, 6, 3) << day(2024, 6, 3) << "SMTWTFS" << false << none;
    QTest::newRow("single day on a holiday") << day(2024, 12, 25) << day(2024, 12, 25) << "SMTWTFS"
                                             << false << QList<double>{double(day(1999, 12, 25))};
    // The holiday falls on the end date, so a count that looked at the end without checking the
    // order would show a hit where the walk finds nothing.
    QTest::newRow("start after end") << day(2024, 6, 4) << day(2024, 6, 3) << "SMTWTFS" << true
                                     << QList<double>{double(day(2000, 6, 3))};
    QTest::newRow("all boxes cleared")
        << day(2020, 1, 1) << day(2024, 12, 31) << "-------" << true << spreadHolidays();
    QTest::newRow("full week, weekend cleared")
        << day(2024, 6, 2) << day(2024, 6, 8) << "-MTWTF-" << false << none;
    QTest::newRow("29 Feb over leap and common years, holidays cleared")
        << day(2021, 1, 1) << day(2029, 12, 31) << "SMTWTFS" << false << leapDays;
    QTest::newRow("29 Feb over leap and common years, holidays ticked")
        << day(2021, 1, 1) << day(2029, 12, 31) << "SMTWTFS" << true << leapDays;
    // Holds each of the three holidays once: 29 February and 1 March 2024, then 28 February 2025.
    QTest::newRow("period from 29 Feb to 28 Feb")
        << day(2024, 2, 29) << day(2025, 2, 28) << "SMTWTFS" << false << leapDays;
    // Only 29 February 2024, a Thursday and the last day, is met: 1 March 2023 and 28 February
    // 2024 are Wednesdays, which are cleared.
    QTest::newRow("period from 1 Mar to 29 Feb")
        << day(2023, 3, 1) << day(2024, 2, 29) << "S-T-T-S" << false << leapDays;
    // 1900 is a common year and 2000 a leap year, so 29 February is met in 2000 but not in 1900.
    QTest::newRow("century years 1900 and 2000")
        << day(1899, 2, 1) << day(2001, 3, 31) << "SMTWTFS" << false << leapDays;
    // 1 May is at indexes 0 and 2, 1 January at 1 and 3. The dates met are the same whichever slot
    // matches; only the index in the compared texts tells them apart.
    QTest::newRow("same day in two slots, lower slot listed")
        << day(2019, 1, 1) << day(2024, 12, 31) << "SMTWTFS" << false
        << QList<double>{double(day(2001, 5, 1)), double(day(2010, 1, 1)), double(day(1999, 5, 1)),
                         double(day(2020, 1, 1))};
    QTest::newRow("same day twice in a table in calendar order")
        << day(2019, 1, 1) << day(2024, 12, 31) << "SMTWTFS" << false
        << QList<double>{double(day(2001, 1, 1)), double(day(2001, 5, 1)), double(day(1999, 5, 1)),
                         double(day(2001, 12, 25))};
    // (A holiday list holds calendar days only. Slots of the windows' table that hold none are
    // left out by HolidayTable::list(), and are checked with the windows.)
    QTest::newRow("table out of calendar order")
        << day(2023, 11, 15) << day(2025, 2, 10) << "SMTWTFS" << false
        << QList<double>{double(day(2001, 12, 31)), double(day(2001, 1, 1)),
                         double(day(2001, 12, 24)), double(day(2001, 2, 1))};
    QTest::newRow("holidays on cleared weekdays")
        << day(2024, 1, 1) << day(2024, 12, 31) << "SM-WT-S" << false
        << QList<double>{double(day(2024, 12, 25)) /* Wednesday */,
                         double(day(2024, 1, 4)) /* Thursday */,
                         double(day(2024, 7, 4)) /* Thursday */, double(day(2024, 5, 1))};
    // The limits are inclusive: 10 April is met in 2024 and 2025, 9 April in 2025 and 2026, and 11
    // April in 2024 and 2025, six hits in all.
    QTest::newRow("holidays on the first and last day")
        << day(2024, 4, 10) << day(2026, 4, 9) << "SMTWTFS" << false
        << QList<double>{double(day(2000, 4, 9)), double(day(2000, 4, 10)),
                         double(day(2000, 4, 11))};
    // The fraction runs forward from midnight even below zero: -1.25 is day -1 at 6:00, not day -2
    // at 18:00.
    QTest::newRow("stored dates with a time of day")
        << day(1899, 12, 1) << day(1901, 1, 31) << "SMTWTFS" << false
        << QList<double>{-1.25 /* 29 Dec 1899, 6:00 */, 45292.75 /* 1 Jan 2024, 18:00 */};
    // Both ends count, so adding 7300 gives 7301 days, exactly 1043 weeks. Each ticked weekday
    // therefore occurs 1043 times.
    QTest::newRow("7301 days, Monday to Friday, holidays cleared")
        << day(2015, 6, 10) << day(2015, 6, 10) + 7300 << "-MTWTF-" << false << spreadHolidays();
    QTest::newRow("7301 days, Monday to Friday, holidays ticked")
        << day(2015, 6, 10) << day(2015, 6, 10) + 7300 << "-MTWTF-" << true << spreadHolidays();
    QTest::newRow("7301 days, weekend only")
        << day(2015, 6, 10) << day(2015, 6, 10) + 7300 << "S-----S" << false << spreadHolidays();
    QTest::newRow("first year of the calendar")
        << kFirstDay << day(1, 12, 31) << "SMTWTFS" << false << leapDays;
    QTest::newRow("last year of the calendar")
        << day(9999, 1, 1) << kLastDay << "-MTWTF-" << false << leapDays;
}

void TestPeriodCount::matchesDayByDayWalk() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, weekdays);
    QFETCH(bool, holidaysCount);
    QFETCH(QList<double>, holidays);

    const HolidayList list = holidayList(holidays);
    // The temporary byte array lives until the end of the whole expression, long enough for
    // ticks() to read its characters.
    const CalcInputs inputs{ticks(weekdays.toLatin1().constData()), holidaysCount};
    const Walked expected = walkPeriod(start, end, inputs, list);
    const PeriodResult actual = countPeriod(start, end, inputs, list);

    QCOMPARE(actual.dayTotal, expected.dayTotal);
    QCOMPARE(weekdayList(actual.counters), weekdayList(expected.counters));
    QCOMPARE(actual.counters.holidayHits, expected.counters.holidayHits);
    // Compares days, list indexes and order together, which the bare number of hits above cannot
    // do.
    QCOMPARE(metList(actual.holidays, list), metList(expected.holidays, list));
}

// Many random periods, ticks and lists from a fixed seed: every other list in calendar order
// without repeats, the others in any order with repeats and 29 February.
void TestPeriodCount::randomPeriodsMatchWalk() {
    // The fixed seed makes a failing run repeatable. Adding, removing or reordering a draw changes
    // the inputs of the runs after it.
    QRandomGenerator random(20240229);
    for (int run = 0; run < 300; ++run) {
        const DayNumber start = day(1890, 1, 1) + DayNumber(random.bounded(60000));
        // The upper bound is exclusive, so the offset is -5 to 7300: periods of up to 7301 days,
        // and now and then one that ends before it starts.
        const DayNumber end = start + DayNumber(random.bounded(-5, 7301));
        const CalcInputs inputs = randomInputs(random);
        // As the holiday list keeps it every other run: in calendar order, one holiday a day.
        const HolidayList list = randomAnnualList(random, random.bounded(100), run % 2 == 0);
        const Walked expected = walkPeriod(start, end, inputs, list);
        const PeriodResult actual = countPeriod(start, end, inputs, list);
        // The check that fails ends the test function, so the message has to name the run.
        const QByteArray where = QByteArray("run ") + QByteArray::number(run);
        QVERIFY2(actual.dayTotal == expected.dayTotal, where);
        QVERIFY2(weekdayList(actual.counters) == weekdayList(expected.counters), where);
        QVERIFY2(actual.counters.holidayHits == expected.counters.holidayHits, where);
        QVERIFY2(metList(actual.holidays, list) == metList(expected.holidays, list), where);
    }
}

// Figures worked out by hand, so that a fault shared by the count and the walk shows too.
void TestPeriodCount::knownFigures_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("weekdays");
    QTest::addColumn<bool>("holidaysCount");
    QTest::addColumn<QList<double>>("holidays");
    QTest::addColumn<int>("dayTotal");
    QTest::addColumn<QList<int>>("weekdayCounts"); // Sunday first
    QTest::addColumn<QStringList>("listed");       // the holidays met: metText(day, list index)

    const double christmas = day(2010, 12, 25);
    QTest::newRow("one Monday") << day(2024, 6, 3) << day(2024, 6, 3) << "SMTWTFS" << false
                                << QList<double>{} << 1 << QList<int>{0, 1, 0, 0, 0, 0, 0}
                                << QStringList{};
    QTest::newRow("one week without the weekend")
        << day(2024, 6, 3) << day(2024, 6, 9) << "-MTWTF-" << false << QList<double>{} << 5
        << QList<int>{0, 1, 1, 1, 1, 1, 0} << QStringList{};
    // 25 Dec 2023 is a Monday, 25 Dec 2024 a Wednesday.
    QTest::newRow("annual holiday twice, holidays cleared")
        << day(2023, 12, 1) << day(2024, 12, 31) << "-MTWTF-" << false
        << QList<double>{christmas, christmas} << 283 - 2 << QList<int>{0, 57, 57, 56, 56, 57, 0}
        << QStringList{metText(day(2023, 12, 25), 0), metText(day(2024, 12, 25), 0)};
    QTest::newRow("annual holiday twice, holidays ticked")
        << day(2023, 12, 1) << day(2024, 12, 31) << "-MTWTF-" << true << QList<double>{christmas}
        << 283 << QList<int>{0, 57, 57, 56, 56, 57, 0}
        << QStringList{metText(day(2023, 12, 25), 0), metText(day(2024, 12, 25), 0)};
    QTest::newRow("holiday on a cleared Wednesday")
        << day(2024, 12, 23) << day(2024, 12, 27) << "SMT-TFS" << false << QList<double>{christmas}
        << 4 << QList<int>{0, 1, 1, 0, 1, 1, 0} << QStringList{};
    // 29 Feb 2024 is a Thursday; 2023 and 2025 have none.
    QTest::newRow("29 February only in the leap year")
        << day(2023, 1, 1) << day(2025, 12, 31) << "----T--" << false
        << QList<double>{double(day(2000, 2, 29))} << 156 - 1 << QList<int>{0, 0, 0, 0, 156, 0, 0}
        << QStringList{metText(day(2024, 2, 29), 0)};
}

void TestPeriodCount::knownFigures() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, weekdays);
    QFETCH(bool, holidaysCount);
    QFETCH(QList<double>, holidays);
    QFETCH(int, dayTotal);
    QFETCH(QList<int>, weekdayCounts);
    QFETCH(QStringList, listed);

    const HolidayList list = holidayList(holidays);
    const PeriodResult r =
        countPeriod(start, end, {ticks(weekdays.toLatin1().constData()), holidaysCount}, list);
    QCOMPARE(r.dayTotal, dayTotal);
    QCOMPARE(weekdayList(r.counters), weekdayCounts);
    // The hits have no column of their own: they have to equal the number of holidays listed,
    // which also ties the counter to the list.
    QCOMPARE(r.counters.holidayHits, int(listed.size()));
    QCOMPARE(metList(r.holidays, list), listed);
}

// Holidays on exact dates besides the annual list, worked out by hand and by the walk.
void TestPeriodCount::holidaysOnExactDates_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("weekdays");
    QTest::addColumn<bool>("holidaysCount");
    QTest::addColumn<QList<double>>("annual");
    QTest::addColumn<QList<int>>("dated"); // days, in any order
    QTest::addColumn<int>("dayTotal");
    QTest::addColumn<QStringList>("listed"); // metText or datedText, by index in the sorted days

    // Easter of 2025, 2026 and 2027: Good Friday and Easter Monday. April 2026 begins on a
    // Wednesday and has 22 days from Monday to Friday; Good Friday is 3 April, Easter Monday 6
    // April.
    const QList<int> easter{day(2025, 4, 18), day(2025, 4, 21), day(2026, 4, 3),
                            day(2026, 4, 6),  day(2027, 3, 26), day(2027, 3, 29)};
    QTest::newRow("April with Easter on its own dates")
        << day(2026, 4, 1) << day(2026, 4, 30) << "-MTWTF-" << false << QList<double>{} << easter
        << 20 << QStringList{datedText(day(2026, 4, 3), 2), datedText(day(2026, 4, 6), 3)};
    // The same two holidays are listed as in the row above, but the total stays at 22 instead of
    // 20.
    QTest::newRow("holidays count: met, and counted")
        << day(2026, 4, 1) << day(2026, 4, 30) << "-MTWTF-" << true << QList<double>{} << easter
        << 22 << QStringList{datedText(day(2026, 4, 3), 2), datedText(day(2026, 4, 6), 3)};
    // The annual list's Easter Monday of 2028 (17 April) falls on a Friday in 2026.
    QTest::newRow("beside the annual list, each met on its own day")
        << day(2026, 4, 1) << day(2026, 4, 30) << "-MTWTF-" << false
        << QList<double>{double(day(2028, 4, 17))} << easter << 19
        << QStringList{datedText(day(2026, 4, 3), 2), datedText(day(2026, 4, 6), 3),
                       metText(day(2026, 4, 17), 0)};
    // Sorting puts 24 December at index 0 although it is given second. 25 December is in both
    // lists but taken off once: 7 - 2 = 5.
    QTest::newRow("a day both hold is met once, as the annual list's")
        << day(2026, 12, 21) << day(2026, 12, 27) << "SMTWTFS" << false
        << QList<double>{double(day(2001, 12, 25))}
        << QList<int>{day(2026, 12, 25), day(2026, 12, 24)} << 5
        << QStringList{datedText(day(2026, 12, 24), 0), metText(day(2026, 12, 25), 0)};
    // 4 and 5 April are a Saturday and a Sunday, both cleared; the other two days lie just before
    // and just after the period. All 22 days remain.
    QTest::newRow("on cleared weekdays and outside the period: not met")
        << day(2026, 4, 1) << day(2026, 4, 30) << "-MTWTF-" << false << QList<double>{}
        << QList<int>{day(2026, 4, 4), day(2026, 4, 5), day(2026, 3, 31), day(2026, 5, 1)} << 22
        << QStringList{};
    // 29 February 2024 is a Thursday; 2023 to 2025 hold 156 Thursdays.
    QTest::newRow("29 February on its date, in the leap year only")
        << day(2023, 1, 1) << day(2025, 12, 31) << "----T--" << false << QList<double>{}
        << QList<int>{day(2024, 2, 29), day(2028, 2, 29)} << 155
        << QStringList{datedText(day(2024, 2, 29), 0)};
    QTest::newRow("29 February in the annual list and on its date")
        << day(2023, 1, 1) << day(2025, 12, 31) << "----T--" << false
        << QList<double>{double(day(2000, 2, 29))} << QList<int>{day(2024, 2, 29)} << 155
        << QStringList{metText(day(2024, 2, 29), 0)};
    QTest::newRow("the first and the last day of the calendar")
        << int(kFirstDay) << int(kLastDay) << "SMTWTFS" << false << QList<double>{}
        << QList<int>{int(kLastDay), int(kFirstDay)} << 3652059 - 2
        << QStringList{datedText(kFirstDay, 0), datedText(kLastDay, 1)};
}

void TestPeriodCount::holidaysOnExactDates() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, weekdays);
    QFETCH(bool, holidaysCount);
    QFETCH(QList<double>, annual);
    QFETCH(QList<int>, dated);
    QFETCH(int, dayTotal);
    QFETCH(QStringList, listed);

    const HolidayList list = holidayList(annual);
    // The walk's binary search relies on these being in order of days, and the expected indexes
    // refer to that order, not to the order in the row.
    const HolidayList exact = datedHolidays(std::vector<DayNumber>(dated.begin(), dated.end()));
    const CalcInputs inputs{ticks(weekdays.toLatin1().constData()), holidaysCount};
    const PeriodResult r = countPeriod(start, end, inputs, list, exact);
    QCOMPARE(r.dayTotal, dayTotal);
    QCOMPARE(r.counters.holidayHits, int(listed.size()));
    QCOMPARE(metList(r.holidays, list, exact), listed);

    // The walk adds what the rows leave out, the weekday counts, and shows that the hand figures
    // and the walk agree.
    const Walked walked = walkPeriod(start, end, inputs, list, exact);
    QCOMPARE(r.dayTotal, walked.dayTotal);
    QCOMPARE(weekdayList(r.counters), weekdayList(walked.counters));
    QCOMPARE(metList(r.holidays, list, exact), metList(walked.holidays, list, exact));
}

void TestPeriodCount::randomDatedHolidaysMatchWalk_data() {
    // Has to supply the column "shape" that the test fetches, with a row for each shape.
    datedShapeRows();
}

// Random sets of exact dates, a row for each shape, from a year before the period to a year after
// it, with random lists, periods and weekdays, against the walk.
void TestPeriodCount::randomDatedHolidaysMatchWalk() {
    QFETCH(DatedShape, shape);
    // Adding the shape to the seed gives each row its own sequence, repeatable even when that row
    // is run alone.
    QRandomGenerator random(20260406 + quint32(shape));
    for (int run = 0; run < 100; ++run) {
        const DayNumber start = day(1990, 1, 1) + DayNumber(random.bounded(30000));
        const DayNumber end = start + DayNumber(random.bounded(-5, 4000));
        const CalcInputs inputs = randomInputs(random);
        // About one run in four passes 0 outright; the others draw from 0 to 99.
        const HolidayList list =
            randomAnnualList(random, random.bounded(4) == 0 ? 0 : random.bounded(100));
        // The end may lie up to five days before the start, perhaps in the previous year, so the
        // later of the two sets the last year and the range of years stays in order.
        const HolidayList dated =
            randomDated(random, shape, yearOf(start) - 1, yearOf(std::max(start, end)) + 1, list);

        const Walked expected = walkPeriod(start, end, inputs, list, dated);
        const PeriodResult actual = countPeriod(start, end, inputs, list, dated);
        const QByteArray where = QByteArray("run ") + QByteArray::number(run);
        QVERIFY2(actual.dayTotal == expected.dayTotal, where);
        QVERIFY2(weekdayList(actual.counters) == weekdayList(expected.counters), where);
        QVERIFY2(actual.counters.holidayHits == expected.counters.holidayHits, where);
        QVERIFY2(metList(actual.holidays, list, dated) == metList(expected.holidays, list, dated),
                 where);
    }
}

// Runs the tests with no GUI application object. The moc include after it is needed because a
// class with Q_OBJECT is defined in a source file instead of a header.
QTEST_GUILESS_MAIN(TestPeriodCount)
#include "test_period_count.moc"
