#include "core/counting.h"
#include "core/day_serial.h"
#include "core/holiday_table.h"
#include "core_support.h"
#include <QList>
#include <QTest>
#include <array>
#include <limits>
#include <random>

using periodix::CalcInputs;
using periodix::DayNumber;
using periodix::OffsetResult;
using namespace periodix::test;

namespace {

// 99 holidays on distinct days spread over the year, stored with various years.
HolidayTable spreadTable() {
    HolidayTable table;
    for (int i = 0; i < HolidayTable::kMaxHolidays; ++i)
        appendHoliday(table, day(1990 + i % 30, 1, 1) + i * 365 / HolidayTable::kMaxHolidays + 1,
                      "spread");
    return table;
}

// Christmas twice (the later slot must never be reported), out of calendar order, and the
// turn of the year.
HolidayTable duplicateTable() {
    HolidayTable table;
    appendHoliday(table, day(2020, 12, 25), "Christmas");
    appendHoliday(table, day(2021, 1, 1), "New Year");
    appendHoliday(table, day(1999, 12, 25), "Christmas again");
    appendHoliday(table, day(2010, 12, 31), "Old Year");
    appendHoliday(table, day(2011, 1, 1), "New Year again");
    appendHoliday(table, day(2022, 7, 14), "Summer");
    return table;
}

// 29 February and its neighbours.
HolidayTable leapDayTable() {
    HolidayTable table;
    appendHoliday(table, day(2020, 2, 28), "Eve");
    appendHoliday(table, day(2024, 2, 29), "Leap day");
    appendHoliday(table, day(2021, 3, 1), "After");
    return table;
}

// Every day of one week, so that with holidays left out nothing counts in it.
HolidayTable clusteredTable() {
    HolidayTable table;
    for (unsigned d = 3; d <= 9; ++d)
        appendHoliday(table, day(2024, 6, d), "Week");
    appendHoliday(table, day(2024, 6, 11), "After the week");
    return table;
}

// All 52 Mondays of 2024: with only Monday ticked and holidays left out, that year holds no
// counted day at all.
HolidayTable mondaysTable() {
    HolidayTable table;
    for (int i = 0; i < 52; ++i)
        appendHoliday(table, day(2024, 1, 1) + 7 * i, "Monday");
    return table;
}

// The walk written out day by day, as the window's description has it.
OffsetResult referenceSearch(DayNumber start, int dayShift, const CalcInputs& inputs,
                             const HolidayTable& table) {
    // matchHoliday depends only on month and day: remember its answers.
    std::array<int, 13 * 32> known;
    known.fill(-1);
    const auto match = [&](DayNumber d) {
        std::uint16_t y = 0, m = 0, dd = 0;
        DecodeDate(d, y, m, dd);
        int& slot = known[m * 32u + dd];
        if (slot < 0)
            slot = periodix::matchHoliday(table, d);
        return slot;
    };

    const int s = dayShift > 0 ? 1 : -1;
    OffsetResult result;
    periodix::DayCounters counters;
    int step = 0;
    for (DayNumber d = start;; d += s) {
        const periodix::DayCounters shown = counters;
        const int slot = match(d);
        if (slot != 0)
            result.holidaySlots.push_back(static_cast<std::uint8_t>(slot));
        const int w = DayOfWeek(d) - 1;
        if (!inputs.weekdays[static_cast<std::size_t>(w)])
            continue;
        ++counters.weekday[static_cast<std::size_t>(w)];
        if (slot != 0)
            ++counters.holidayHits;
        if (slot != 0 && !inputs.holidaysCount)
            continue;
        step += s;
        if (std::abs(step) > std::abs(dayShift)) {
            result.resultDay = d;
            result.counters = shown;
            return result;
        }
    }
}

QString dateText(DayNumber d) {
    std::uint16_t y = 0, m = 0, dd = 0;
    DecodeDate(d, y, m, dd);
    return QString::asprintf("%04d-%02d-%02d (%d)", y, m, dd, d);
}

QList<int> countersOf(const OffsetResult& r) {
    QList<int> list(r.counters.weekday.begin(), r.counters.weekday.end());
    list.append(r.counters.holidayHits);
    return list;
}

QList<int> slotsOf(const OffsetResult& r) {
    return QList<int>(r.holidaySlots.begin(), r.holidaySlots.end());
}

// Empty when both results agree, else what differs.
QString difference(const OffsetResult& expected, const OffsetResult& actual) {
    QString text;
    if (expected.resultDay != actual.resultDay)
        text += QStringLiteral("result %1, expected %2; ")
                    .arg(dateText(actual.resultDay), dateText(expected.resultDay));
    const auto show = [](const QList<int>& l) {
        QStringList parts;
        for (int v : l)
            parts << QString::number(v);
        return parts.join(QLatin1Char(' '));
    };
    if (countersOf(expected) != countersOf(actual))
        text += QStringLiteral("counters (Sun..Sat, holidays) %1, expected %2; ")
                    .arg(show(countersOf(actual)), show(countersOf(expected)));
    if (slotsOf(expected) != slotsOf(actual))
        text += QStringLiteral("%1 slots [%2], expected %3 [%4]")
                    .arg(actual.holidaySlots.size())
                    .arg(show(slotsOf(actual)))
                    .arg(expected.holidaySlots.size())
                    .arg(show(slotsOf(expected)));
    return text;
}

} // namespace

class TestOffsetSearch : public QObject {
    Q_OBJECT
private slots:
    void handChecked_data();
    void handChecked();
    void matchesDayWalk_data();
    void matchesDayWalk();
    void matchesDayWalkRandomly();
    void noWeekdayTicked();
    void damagedTable();
};

void TestOffsetSearch::handChecked_data() {
    QTest::addColumn<HolidayTable>("table");
    QTest::addColumn<DayNumber>("start");
    QTest::addColumn<int>("dayShift");
    QTest::addColumn<CalcInputs>("inputs");
    QTest::addColumn<DayNumber>("expected");
    QTest::addColumn<QList<int>>("counters"); // Sunday .. Saturday, then holidays
    QTest::addColumn<QList<int>>("listed");

    const HolidayTable none;
    HolidayTable christmas;
    appendHoliday(christmas, day(2019, 12, 25), "Christmas"); // a Wednesday in 2024
    appendHoliday(christmas, day(2019, 12, 28), "Saturday feast");

    // 1 March 2024 is a Friday, 4 March a Monday, 10 March a Sunday.
    QTest::newRow("zero from a counted day stays")
        << none << day(2024, 3, 4) << 0 << inputsOf("SMTWTFS", false) << day(2024, 3, 4)
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << QList<int>{};
    QTest::newRow("zero from a cleared Sunday goes back to Saturday")
        << none << day(2024, 3, 10) << 0 << inputsOf("-MTWTFS", false) << day(2024, 3, 9)
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << QList<int>{};
    QTest::newRow("one from Friday over the weekend")
        << none << day(2024, 3, 1) << 1 << inputsOf("-MTWTF-", false) << day(2024, 3, 4)
        << QList<int>{0, 0, 0, 0, 0, 1, 0, 0} << QList<int>{};
    QTest::newRow("minus one from Monday")
        << none << day(2024, 3, 4) << -1 << inputsOf("SMTWTFS", false) << day(2024, 3, 3)
        << QList<int>{0, 1, 0, 0, 0, 0, 0, 0} << QList<int>{};
    QTest::newRow("seven weekdays span nine days")
        << none << day(2024, 3, 4) << 7 << inputsOf("-MTWTF-", false) << day(2024, 3, 13)
        << QList<int>{0, 2, 2, 1, 1, 1, 0, 0} << QList<int>{};
    QTest::newRow("holiday left out is skipped")
        << christmas << day(2024, 12, 24) << 1 << inputsOf("-MTWTF-", false) << day(2024, 12, 26)
        << QList<int>{0, 0, 1, 1, 0, 0, 0, 1} << QList<int>{1};
    QTest::newRow("holiday counted is the result")
        << christmas << day(2024, 12, 24) << 1 << inputsOf("-MTWTF-", true) << day(2024, 12, 25)
        << QList<int>{0, 0, 1, 0, 0, 0, 0, 0} << QList<int>{1};
    QTest::newRow("holiday on a cleared weekday is listed only")
        << christmas << day(2024, 12, 27) << 1 << inputsOf("-MTWTF-", false) << day(2024, 12, 30)
        << QList<int>{0, 0, 0, 0, 0, 1, 0, 0} << QList<int>{2};
    QTest::newRow("backwards over both holidays")
        << christmas << day(2024, 12, 30) << -3 << inputsOf("-MTWTF-", false) << day(2024, 12, 24)
        << QList<int>{0, 1, 0, 1, 1, 1, 0, 1} << QList<int>{2, 1};
    QTest::newRow("29 February only in leap years")
        << leapDayTable() << day(2024, 2, 27) << 5 << inputsOf("SMTWTFS", false) << day(2024, 3, 6)
        << QList<int>{1, 1, 2, 1, 1, 1, 1, 3} << QList<int>{1, 2, 3};
    QTest::newRow("no 29 February in a common year")
        << leapDayTable() << day(2023, 2, 27) << 3 << inputsOf("SMTWTFS", false) << day(2023, 3, 4)
        << QList<int>{0, 1, 1, 1, 1, 1, 0, 2} << QList<int>{1, 3};
}

void TestOffsetSearch::handChecked() {
    QFETCH(HolidayTable, table);
    QFETCH(DayNumber, start);
    QFETCH(int, dayShift);
    QFETCH(CalcInputs, inputs);
    QFETCH(DayNumber, expected);
    QFETCH(QList<int>, counters);
    QFETCH(QList<int>, listed);

    const OffsetResult result = periodix::searchOffset(start, dayShift, inputs, table);
    QCOMPARE(dateText(result.resultDay), dateText(expected));
    QCOMPARE(countersOf(result), counters);
    QCOMPARE(slotsOf(result), listed);
    // The day walk agrees with the hand count.
    QCOMPARE(difference(referenceSearch(start, dayShift, inputs, table), result), QString());
}

void TestOffsetSearch::matchesDayWalk_data() {
    QTest::addColumn<HolidayTable>("table");
    QTest::addColumn<DayNumber>("start");
    QTest::addColumn<int>("dayShift");
    QTest::addColumn<CalcInputs>("inputs");

    const std::pair<const char*, HolidayTable> tables[] = {
        {"empty", HolidayTable{}},        {"99 spread", spreadTable()},
        {"duplicates", duplicateTable()}, {"29 February", leapDayTable()},
        {"one week", clusteredTable()},   {"Mondays of 2024", mondaysTable()},
    };
    const char* masks[] = {"SMTWTFS", "-MTWTF-", "-M-----", "S-----S"};
    const std::pair<const char*, DayNumber> starts[] = {
        {"Monday", day(2024, 3, 4)},       {"Saturday", day(2024, 3, 9)},
        {"2 January", day(2024, 1, 2)}, // a holiday of the spread table
        {"Christmas", day(2023, 12, 25)},  {"in the week", day(2024, 6, 5)},
        {"29 February", day(2024, 2, 29)}, {"31 December", day(2023, 12, 31)},
        {"1 January", day(2024, 1, 1)},    {"first day", periodix::kFirstDay},
        {"last day", periodix::kLastDay},
    };
    const int shifts[] = {0, 1, -1, 7, -7, 13, -29, 260, 3650, -3650};

    for (const auto& [tableName, table] : tables)
        for (const char* mask : masks)
            for (bool holidaysCount : {false, true})
                for (const auto& [startName, start] : starts)
                    for (int shift : shifts)
                        QTest::addRow("%s/%s/%s/%s/%+d", tableName, mask,
                                      holidaysCount ? "holidays" : "no holidays", startName, shift)
                            << table << start << shift << inputsOf(mask, holidaysCount);
}

void TestOffsetSearch::matchesDayWalk() {
    QFETCH(HolidayTable, table);
    QFETCH(DayNumber, start);
    QFETCH(int, dayShift);
    QFETCH(CalcInputs, inputs);

    const OffsetResult expected = referenceSearch(start, dayShift, inputs, table);
    const OffsetResult actual = periodix::searchOffset(start, dayShift, inputs, table);
    QCOMPARE(difference(expected, actual), QString());
}

void TestOffsetSearch::matchesDayWalkRandomly() {
    std::mt19937 random(20240611);
    const auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    const DayNumber today = day(2025, 5, 14);

    for (int run = 0; run < 3000; ++run) {
        HolidayTable table;
        const int count = uniform(0, 3) == 0 ? uniform(0, 5) : uniform(0, 99);
        for (int i = 0; i < count; ++i) {
            DayNumber date = day(uniform(1980, 2030), 1, 1) + uniform(0, 364);
            if (uniform(0, 19) == 0)
                date = day(4 * uniform(495, 507), 2, 29);
            else if (i > 0 && uniform(0, 9) == 0)
                date = DayNumber(table.HolidayDates[static_cast<std::size_t>(uniform(1, i))]) +
                       365; // the same month and day again, most years
            appendHoliday(table, date, "random");
        }
        CalcInputs inputs;
        const int mask = uniform(1, 127);
        for (std::size_t w = 0; w < 7; ++w)
            inputs.weekdays[w] = (mask >> w) & 1;
        inputs.holidaysCount = uniform(0, 2) == 0;
        const int shift = uniform(0, 1) == 0 ? uniform(-3650, 3650) : uniform(-20, 20);
        const DayNumber start = today + uniform(-3650, 3650);

        const OffsetResult expected = referenceSearch(start, shift, inputs, table);
        const OffsetResult actual = periodix::searchOffset(start, shift, inputs, table);
        const QString diff = difference(expected, actual);
        QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("run %1: start %2, shift %3, mask %4, "
                                                           "holidays %5, %6 in table: %7")
                                                .arg(run)
                                                .arg(dateText(start))
                                                .arg(shift)
                                                .arg(mask)
                                                .arg(inputs.holidaysCount)
                                                .arg(count)
                                                .arg(diff)));
    }
}

// The window never searches with every box cleared; the search then stops at once.
void TestOffsetSearch::noWeekdayTicked() {
    const OffsetResult result =
        periodix::searchOffset(day(2023, 12, 25), 10, inputsOf("-------", false), duplicateTable());
    QCOMPARE(result.resultDay, day(2023, 12, 25));
    QCOMPARE(countersOf(result), QList<int>(8, 0));
    QCOMPARE(slotsOf(result), QList<int>{1});
}

// A table read from a damaged file: a count beyond the last slot is taken as 99, a date that is
// no day serial matches nothing.
void TestOffsetSearch::damagedTable() {
    HolidayTable damaged = spreadTable();
    damaged.HolidayDates[5] = std::numeric_limits<double>::quiet_NaN();
    damaged.HolidayDates[6] = 1.0e300;
    damaged.HolidayDates[7] = 2958466.0; // 1 January 10000
    damaged.HolidayDates[8] = -693594.0; // 31 December of the year 0
    HolidayTable sound = damaged;
    for (int slot : {5, 6, 7, 8})
        sound.HolidayDates[slot] = day(2024, 1, 2); // the same day as slot 1, which wins
    damaged.HolidayCount = 5000;

    const CalcInputs inputs = inputsOf("-MTWTF-", false);
    const OffsetResult expected = referenceSearch(day(2024, 3, 4), 3650, inputs, sound);
    const OffsetResult actual = periodix::searchOffset(day(2024, 3, 4), 3650, inputs, damaged);
    QCOMPARE(difference(expected, actual), QString());
}

QTEST_GUILESS_MAIN(TestOffsetSearch)
#include "test_offset_search.moc"
