/*
 * Checks periodix::searchOffset against a plain day-by-day walk, referenceSearch, on rows worked
 * out by hand, on a grid of combinations and on random input. The hand-worked rows are compared
 * with both, which is what lets the walk judge the cases nobody has counted. Results are turned
 * into text by difference(), which is empty when the result day, the counters and the holidays met
 * agree. Holidays come in two kinds: an annual list matched by month and day, and a dated list
 * matched by the exact day.
 */
#include "core/counting.h"
#include "core/day_serial.h"
#include "core/holiday_list.h"
#include "core/iso_date.h"
#include "core_support.h"
#include "random_holidays.h"
#include <QList>
#include <QTest>
#include <algorithm>
#include <array>

using periodix::CalcInputs;
using periodix::DayNumber;
using periodix::Holiday;
using periodix::HolidayList;
using periodix::HolidayMet;
using periodix::OffsetResult;
using namespace periodix::test;

namespace {

// 99 holidays on distinct days spread over the year, stored with various years.
HolidayList spreadList() {
    HolidayList list;
    // The offset i * 365 / 99 grows by 3 or 4 days a step, so no two holidays share a month and
    // day, even though leap years shift the later ones by one. The first falls on 2 January.
    for (int i = 0; i < periodix::kMaxHolidays; ++i)
        appendHoliday(list, day(1990 + i % 30, 1, 1) + i * 365 / periodix::kMaxHolidays + 1,
                      "spread");
    return list;
}

// Christmas twice (the later one must never be reported), out of calendar order, and the turn
// of the year.
HolidayList duplicateList() {
    // The position in the list decides, not the year: a 25 December must be reported as index 0
    // although index 2 holds an earlier year. The same goes for 1 January, at index 1 and again at
    // index 4.
    HolidayList list;
    appendHoliday(list, day(2020, 12, 25), "Christmas");
    appendHoliday(list, day(2021, 1, 1), "New Year");
    appendHoliday(list, day(1999, 12, 25), "Christmas again");
    appendHoliday(list, day(2010, 12, 31), "Old Year");
    appendHoliday(list, day(2011, 1, 1), "New Year again");
    appendHoliday(list, day(2022, 7, 14), "Summer");
    return list;
}

// 29 February and its neighbours.
HolidayList leapDayList() {
    // With the two neighbours in the list, a leap day wrongly moved to 28 February or 1 March in a
    // common year would show up as a wrong index or an extra holiday.
    HolidayList list;
    appendHoliday(list, day(2020, 2, 28), "Eve");
    appendHoliday(list, day(2024, 2, 29), "Leap day");
    appendHoliday(list, day(2021, 3, 1), "After");
    return list;
}

// Every day of one week, so that with holidays left out nothing counts in it.
HolidayList clusteredList() {
    // 3 to 9 June are seven days in a row, so they cover each weekday once in whatever year the
    // walk passes them.
    HolidayList list;
    for (unsigned d = 3; d <= 9; ++d)
        appendHoliday(list, day(2024, 6, d), "Week");
    appendHoliday(list, day(2024, 6, 11), "After the week");
    return list;
}

// All 52 Mondays of 2024: with only Monday ticked and holidays left out, that year holds no
// counted day at all.
HolidayList mondaysList() {
    HolidayList list;
    for (int i = 0; i < 52; ++i)
        appendHoliday(list, day(2024, 1, 1) + 7 * i, "Monday");
    return list;
}

// What the day walk below finds: the figures of an OffsetResult.
struct Walked {
    DayNumber resultDay = 0;
    // The counts up to but not including the result day, in the direction of the walk.
    periodix::DayCounters counters;
    // In order of the walk, so latest first when going backwards. The entries point into the lists
    // searched, which must outlive them.
    std::vector<HolidayMet> holidays;
};

// The holiday of `dated` (in order of days, one a day) on day `d` itself, if any.
const Holiday* datedOn(const HolidayList& dated, DayNumber d) {
    // A binary search, so it relies on ascending days. The day found may be a later one, hence the
    // check for equality before it is returned.
    const auto it = std::lower_bound(dated.begin(), dated.end(), d,
                                     [](const Holiday& h, DayNumber day) { return h.day < day; });
    return it != dated.end() && it->day == d ? &*it : nullptr;
}

// The walk written out day by day, as the window's description has it. A day is a holiday when
// the annual list holds its month and day (that holiday is met) or else when `dated` holds the
// day itself.
Walked referenceSearch(DayNumber start, int dayShift, const CalcInputs& inputs,
                       const HolidayList& list, const HolidayList& dated = {}) {
    // matchHoliday depends only on month and day: remember its answers.
    std::array<const Holiday*, 13 * 32> known;
    // The key is month * 32 + day, at most 12 * 32 + 31 = 415, which fits the 416 entries. The
    // array of answers starts uninitialised, and null is a valid answer, so this flag must be
    // looked at before an answer is used.
    std::array<bool, 13 * 32> asked{};
    const auto match = [&](DayNumber d) {
        const std::chrono::year_month_day ymd = periodix::civilOf(d);
        const std::size_t key = unsigned(ymd.month()) * 32u + unsigned(ymd.day());
        if (!asked[key]) {
            known[key] = periodix::matchHoliday(list, d);
            asked[key] = true;
        }
        return known[key];
    };

    // A shift of zero goes backwards, so from a cleared day it finds the nearest counted day
    // before it.
    const int s = dayShift > 0 ? 1 : -1;
    Walked result;
    periodix::DayCounters counters;
    int step = 0;
    // The loop has no other end than finding the result day. The inputs must have at least one
    // weekday ticked, and days that count must come up, or it runs on without end.
    for (DayNumber d = start;; d += s) {
        // Taken before this day is counted, because the result day itself is left out of the
        // counters that are returned.
        const periodix::DayCounters shown = counters;
        const Holiday* annual = match(d);
        const Holiday* holiday = annual ? annual : datedOn(dated, d);
        // Recorded before the weekday is tested, so a holiday on a cleared weekday is listed
        // though not counted, and one on the result day is listed too.
        if (holiday != nullptr)
            result.holidays.push_back({d, holiday, annual == nullptr});
        const int w = periodix::weekdayIndex(d);
        if (!inputs.weekdays[static_cast<std::size_t>(w)])
            continue;
        // Comes before the holiday test further down: a holiday left out still adds to its weekday
        // and to the holiday hits, it just does not move the walk on.
        ++counters.weekday[static_cast<std::size_t>(w)];
        if (holiday != nullptr)
            ++counters.holidayHits;
        if (holiday != nullptr && !inputs.holidaysCount)
            continue;
        step += s;
        // The start day, if it counts, is already step 1, so the result is counted day number
        // |shift| + 1. With Monday to Friday ticked and shift 1 from Friday 1 March 2024, Friday
        // is 1, the weekend is passed over and Monday 4 March is 2, the result.
        if (std::abs(step) > std::abs(dayShift)) {
            result.resultDay = d;
            result.counters = shown;
            return result;
        }
    }
}

// Shows the date and its day number together, so a failed comparison can be read either way.
QString dateText(DayNumber d) {
    return QStringLiteral("%1 (%2)").arg(periodix::formatIsoDate(d)).arg(d);
}

// Eight numbers: Sunday to Saturday, then the holiday hits, the same order as the expected lists
// in the test data.
QList<int> countersOf(const periodix::DayCounters& counters) {
    QList<int> list(counters.weekday.begin(), counters.weekday.end());
    list.append(counters.holidayHits);
    return list;
}

// A holiday met as "YYYY-MM-DD list[i]": the day it was met on and the holiday of the list
// that matched it, by its index.
QString metText(DayNumber day, int index) {
    return periodix::formatIsoDate(day) + QStringLiteral(" list[%1]").arg(index);
}

// A holiday on an exact date met as "YYYY-MM-DD dated[i]".
QString datedText(DayNumber day, int index) {
    return periodix::formatIsoDate(day) + QStringLiteral(" dated[%1]").arg(index);
}

// The index is worked out by subtracting pointers, so the lists passed here must be the very
// objects that were searched. Equal copies would give meaningless indexes.
QStringList metList(const std::vector<HolidayMet>& met, const HolidayList& list,
                    const HolidayList& dated = {}) {
    QStringList texts;
    for (const HolidayMet& hit : met)
        texts << (hit.dated ? datedText(hit.day, int(hit.holiday - dated.data()))
                            : metText(hit.day, int(hit.holiday - list.data())));
    return texts;
}

// Brings the search's own holiday collection into the form the walk uses, so both go through the
// same text conversion.
QStringList metList(const OffsetResult& r, const HolidayList& list, const HolidayList& dated = {}) {
    return metList(r.holidays.toVector(), list, dated);
}

// Empty when both results agree, else what differs.
QString difference(const Walked& expected, const OffsetResult& actual, const HolidayList& list,
                   const HolidayList& dated = {}) {
    // The parts are gathered rather than stopping at the first, so a failure shows at once whether
    // the day, the counters or the holidays are off.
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
    if (countersOf(expected.counters) != countersOf(actual.counters))
        text += QStringLiteral("counters (Sun..Sat, holidays) %1, expected %2; ")
                    .arg(show(countersOf(actual.counters)), show(countersOf(expected.counters)));
    // Comparing the texts checks the day, the kind, the list index and the order of every holiday
    // met, not just how many there were.
    const QStringList actualMet = metList(actual, list, dated);
    const QStringList expectedMet = metList(expected.holidays, list, dated);
    if (actualMet != expectedMet)
        text += QStringLiteral("%1 holidays met [%2], expected %3 [%4]")
                    .arg(actualMet.size())
                    .arg(actualMet.join(QStringLiteral(", ")))
                    .arg(expectedMet.size())
                    .arg(expectedMet.join(QStringLiteral(", ")));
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
    void holidaysOnExactDates_data();
    void holidaysOnExactDates();
    void datedHolidaysMatchDayWalkRandomly_data();
    void datedHolidaysMatchDayWalkRandomly();
    void tensOfThousandsOfDatedHolidays();
};

void TestOffsetSearch::handChecked_data() {
    QTest::addColumn<HolidayList>("list");
    QTest::addColumn<DayNumber>("start");
    QTest::addColumn<int>("dayShift");
    QTest::addColumn<CalcInputs>("inputs");
    QTest::addColumn<DayNumber>("expected");
    QTest::addColumn<QList<int>>("counters"); // Sunday .. Saturday, then holidays
    QTest::addColumn<QStringList>("listed");  // the holidays met: metText(day, list index)

    // Expected counters cover the days from the start up to the day before the result in walking
    // order, so a row's weekday numbers add up to the days passed on ticked weekdays.
    const HolidayList none;
    HolidayList christmas;
    appendHoliday(christmas, day(2019, 12, 25), "Christmas"); // a Wednesday in 2024
    // Index 1 in the expected lists; 28 December is a Saturday in 2024, a weekday most of these
    // rows leave cleared.
    appendHoliday(christmas, day(2019, 12, 28), "Saturday feast");

    // 1 March 2024 is a Friday, 4 March a Monday, 10 March a Sunday.
    QTest::newRow("zero from a counted day stays")
        << none << day(2024, 3, 4) << 0 << inputsOf("SMTWTFS", false) << day(2024, 3, 4)
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << QStringList{};
    // Sunday the 10th does not count, so the walk steps back and Saturday the 9th is the first
    // counted day. It is also the result, which is why the counters stay at zero.
    QTest::newRow("zero from a cleared Sunday goes back to Saturday")
        << none << day(2024, 3, 10) << 0 << inputsOf("-MTWTFS", false) << day(2024, 3, 9)
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << QStringList{};
    QTest::newRow("one from Friday over the weekend")
        << none << day(2024, 3, 1) << 1 << inputsOf("-MTWTF-", false) << day(2024, 3, 4)
        << QList<int>{0, 0, 0, 0, 0, 1, 0, 0} << QStringList{};
    // Monday the 4th is counted day 1 and Sunday the 3rd is 2, more than the shift of 1, so the
    // walk ends there with Monday in the counters.
    QTest::newRow("minus one from Monday")
        << none << day(2024, 3, 4) << -1 << inputsOf("SMTWTFS", false) << day(2024, 3, 3)
        << QList<int>{0, 1, 0, 0, 0, 0, 0, 0} << QStringList{};
    // Monday 4 to Friday 8 March are counted days 1 to 5, Monday 11 is 6, Tuesday 12 is 7 and
    // Wednesday 13 is 8, the first beyond the shift.
    QTest::newRow("seven weekdays span nine days")
        << none << day(2024, 3, 4) << 7 << inputsOf("-MTWTF-", false) << day(2024, 3, 13)
        << QList<int>{0, 2, 2, 1, 1, 1, 0, 0} << QStringList{};
    // Tuesday the 24th is 1, Wednesday the 25th is a holiday and adds no step, and Thursday the
    // 26th is 2. Wednesday still shows 1 in the counters.
    QTest::newRow("holiday left out is skipped")
        << christmas << day(2024, 12, 24) << 1 << inputsOf("-MTWTF-", false) << day(2024, 12, 26)
        << QList<int>{0, 0, 1, 1, 0, 0, 0, 1} << QStringList{metText(day(2024, 12, 25), 0)};
    // The holiday is now counted day 2 and so the result. It is listed, yet the holiday counter is
    // 0 because the counters stop before the result day.
    QTest::newRow("holiday counted is the result")
        << christmas << day(2024, 12, 24) << 1 << inputsOf("-MTWTF-", true) << day(2024, 12, 25)
        << QList<int>{0, 0, 1, 0, 0, 0, 0, 0} << QStringList{metText(day(2024, 12, 25), 0)};
    // Friday the 27th is 1 and Monday the 30th is 2. The feast on Saturday the 28th adds neither
    // to the Saturday counter nor to the holiday hits.
    QTest::newRow("holiday on a cleared weekday is listed only")
        << christmas << day(2024, 12, 27) << 1 << inputsOf("-MTWTF-", false) << day(2024, 12, 30)
        << QList<int>{0, 0, 0, 0, 0, 1, 0, 0} << QStringList{metText(day(2024, 12, 28), 1)};
    // Monday 30, Friday 27 and Thursday 26 December are 1 to 3, Christmas adds no step and Tuesday
    // the 24th is 4. The holidays come latest first, as they were met.
    QTest::newRow("backwards over both holidays")
        << christmas << day(2024, 12, 30) << -3 << inputsOf("-MTWTF-", false) << day(2024, 12, 24)
        << QList<int>{0, 1, 0, 1, 1, 1, 0, 1}
        << QStringList{metText(day(2024, 12, 28), 1), metText(day(2024, 12, 25), 0)};
    // Tuesday 27 February is 1, the next three days are holidays that add no step, and 2 to 6
    // March are 2 to 6, so the result is 6 March.
    QTest::newRow("29 February only in leap years")
        << leapDayList() << day(2024, 2, 27) << 5 << inputsOf("SMTWTFS", false) << day(2024, 3, 6)
        << QList<int>{1, 1, 2, 1, 1, 1, 1, 3}
        << QStringList{metText(day(2024, 2, 28), 0), metText(day(2024, 2, 29), 1),
                       metText(day(2024, 3, 1), 2)};
    // In 2023 the walk goes from 28 February straight to 1 March, so two holidays are met and
    // index 1 is missing from the list.
    QTest::newRow("no 29 February in a common year")
        << leapDayList() << day(2023, 2, 27) << 3 << inputsOf("SMTWTFS", false) << day(2023, 3, 4)
        << QList<int>{0, 1, 1, 1, 1, 1, 0, 2}
        << QStringList{metText(day(2023, 2, 28), 0), metText(day(2023, 3, 1), 2)};
}

void TestOffsetSearch::handChecked() {
    QFETCH(HolidayList, list);
    QFETCH(DayNumber, start);
    QFETCH(int, dayShift);
    QFETCH(CalcInputs, inputs);
    QFETCH(DayNumber, expected);
    QFETCH(QList<int>, counters);
    QFETCH(QStringList, listed);

    // The list passed on to metList must be this same object, because the result's holidays point
    // into it.
    const OffsetResult result = periodix::searchOffset(start, dayShift, inputs, list);
    QCOMPARE(dateText(result.resultDay), dateText(expected));
    QCOMPARE(countersOf(result.counters), counters);
    QCOMPARE(metList(result, list), listed);
    // The day walk agrees with the hand count.
    QCOMPARE(difference(referenceSearch(start, dayShift, inputs, list), result, list), QString());
}

void TestOffsetSearch::matchesDayWalk_data() {
    QTest::addColumn<HolidayList>("list");
    QTest::addColumn<DayNumber>("start");
    QTest::addColumn<int>("dayShift");
    QTest::addColumn<CalcInputs>("inputs");

    const std::pair<const char*, HolidayList> lists[] = {
        {"empty", HolidayList{}},        {"99 spread", spreadList()},
        {"duplicates", duplicateList()}, {"29 February", leapDayList()},
        {"one week", clusteredList()},   {"Mondays of 2024", mondaysList()},
    };
    // All days, Monday to Friday, Monday alone, and the weekend alone. With a single weekday
    // ticked the walk covers seven times as many days for the same shift.
    const char* masks[] = {"SMTWTFS", "-MTWTF-", "-M-----", "S-----S"};
    const std::pair<const char*, DayNumber> starts[] = {
        {"Monday", day(2024, 3, 4)},       {"Saturday", day(2024, 3, 9)},
        {"2 January", day(2024, 1, 2)}, // a holiday of the spread list
        {"Christmas", day(2023, 12, 25)},  {"in the week", day(2024, 6, 5)},
        {"29 February", day(2024, 2, 29)}, {"31 December", day(2023, 12, 31)},
        {"1 January", day(2024, 1, 1)},    {"first day", periodix::kFirstDay},
        {"last day", periodix::kLastDay},
    };
    // The outer values are the limits the window puts on its offset. From the first day a negative
    // shift goes on to days before it, and from the last day a positive one to days after it; both
    // calculations must agree there too.
    const int shifts[] = {0, 1, -1, 7, -7, 13, -29, 260, 3650, -3650};

    // Every combination becomes a row of its own: 6 lists, 4 masks, 2 holiday settings, 10 starts
    // and 10 shifts make 4800. The row name holds all five, so a failing case can be run alone.
    for (const auto& [listName, list] : lists)
        for (const char* mask : masks)
            for (bool holidaysCount : {false, true})
                for (const auto& [startName, start] : starts)
                    for (int shift : shifts)
                        QTest::addRow("%s/%s/%s/%s/%+d", listName, mask,
                                      holidaysCount ? "holidays" : "no holidays", startName, shift)
                            << list << start << shift << inputsOf(mask, holidaysCount);
}

void TestOffsetSearch::matchesDayWalk() {
    QFETCH(HolidayList, list);
    QFETCH(DayNumber, start);
    QFETCH(int, dayShift);
    QFETCH(CalcInputs, inputs);

    // The walk's result points into list too, so both calls and the comparison must share this one
    // copy.
    const Walked expected = referenceSearch(start, dayShift, inputs, list);
    const OffsetResult actual = periodix::searchOffset(start, dayShift, inputs, list);
    QCOMPARE(difference(expected, actual, list), QString());
}

void TestOffsetSearch::matchesDayWalkRandomly() {
    // A fixed seed gives the same 3000 cases in every run, so the run number in a failure message
    // is enough to find the case again.
    QRandomGenerator random(20240611);
    const DayNumber today = day(2025, 5, 14);

    for (int run = 0; run < 3000; ++run) {
        // About one run in four draws from 0 to 5 holidays, the others from 0 to 99, since the
        // upper bound is excluded. Short lists would otherwise be rare.
        const int count = random.bounded(4) == 0 ? random.bounded(6) : random.bounded(100);
        const HolidayList list = randomAnnualList(random, count);
        const CalcInputs inputs = randomInputs(random, true);
        // Half of the shifts span the full range, both limits included, and half lie between -20
        // and 20, where start and result are so close that single days decide.
        const int shift =
            random.bounded(2) == 0 ? random.bounded(-3650, 3651) : random.bounded(-20, 21);
        const DayNumber start = today + random.bounded(-3650, 3651);

        const Walked expected = referenceSearch(start, shift, inputs, list);
        const OffsetResult actual = periodix::searchOffset(start, shift, inputs, list);
        const QString diff = difference(expected, actual, list);
        // There are no data rows here to name the case, so the message has to carry the input
        // along with the difference.
        QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("run %1: start %2, shift %3, "
                                                           "holidays %4, %5 in list: %6")
                                                .arg(run)
                                                .arg(dateText(start))
                                                .arg(shift)
                                                .arg(inputs.holidaysCount)
                                                .arg(count)
                                                .arg(diff)));
    }
}

// The window never searches with every box cleared; the search then stops at once.
void TestOffsetSearch::noWeekdayTicked() {
    // Not compared with the day walk, which would never end with these inputs.
    const HolidayList list = duplicateList();
    const OffsetResult result =
        periodix::searchOffset(day(2023, 12, 25), 10, inputsOf("-------", false), list);
    // The shift of 10 has no effect: the start day comes back as the result with every counter at
    // zero, while a holiday on the start day is still listed.
    QCOMPARE(result.resultDay, day(2023, 12, 25));
    QCOMPARE(countersOf(result.counters), QList<int>(8, 0));
    QCOMPARE(metList(result, list), QStringList{metText(day(2023, 12, 25), 0)});
}

// Holidays on exact dates besides the annual list, worked out by hand and by the walk.
void TestOffsetSearch::holidaysOnExactDates_data() {
    QTest::addColumn<HolidayList>("list");
    QTest::addColumn<HolidayList>("dated");
    QTest::addColumn<DayNumber>("start");
    QTest::addColumn<int>("dayShift");
    QTest::addColumn<CalcInputs>("inputs");
    QTest::addColumn<DayNumber>("expected");
    QTest::addColumn<QList<int>>("counters"); // Sunday .. Saturday, then holidays
    QTest::addColumn<QStringList>("listed");  // metText or datedText

    const HolidayList none;
    // Good Friday and Easter Monday of 2025 to 2027; in 2026 on Friday 3 and Monday 6 April.
    const HolidayList easter = datedHolidays({day(2025, 4, 18), day(2025, 4, 21), day(2026, 4, 3),
                                              day(2026, 4, 6), day(2027, 3, 26), day(2027, 3, 29)});
    HolidayList christmas;
    appendHoliday(christmas, day(2001, 12, 25), "Christmas"); // a Friday in 2026

    // Thursday the 2nd is counted day 1, Good Friday and Easter Monday add no step, and Tuesday
    // the 7th is 2. Both holidays still add to their weekdays and to the holiday hits.
    QTest::newRow("forwards over Easter on its own dates")
        << none << easter << day(2026, 4, 2) << 1 << inputsOf("-MTWTF-", false) << day(2026, 4, 7)
        << QList<int>{0, 1, 0, 0, 1, 1, 0, 2}
        << QStringList{datedText(day(2026, 4, 3), 2), datedText(day(2026, 4, 6), 3)};
    // The same stretch from the other end: Tuesday is now the counted day and Thursday the result,
    // and the holidays are listed in reverse.
    QTest::newRow("backwards over Easter on its own dates")
        << none << easter << day(2026, 4, 7) << -1 << inputsOf("-MTWTF-", false) << day(2026, 4, 2)
        << QList<int>{0, 1, 1, 0, 0, 1, 0, 2}
        << QStringList{datedText(day(2026, 4, 6), 3), datedText(day(2026, 4, 3), 2)};
    // Thursday is 1 and Good Friday is 2, the result, so the holiday is listed but missing from
    // the counters.
    QTest::newRow("holidays counted: a dated day is the result")
        << none << easter << day(2026, 4, 2) << 1 << inputsOf("-MTWTF-", true) << day(2026, 4, 3)
        << QList<int>{0, 0, 0, 0, 1, 0, 0, 0} << QStringList{datedText(day(2026, 4, 3), 2)};
    // The dates are given in reverse, yet 24 December is expected at index 0, because the dated
    // list is kept in order of days. On the 25th the annual entry wins and the day adds one hit,
    // not two.
    QTest::newRow("a day both hold is met once, as the annual list's")
        << christmas << datedHolidays({day(2026, 12, 25), day(2026, 12, 24)}) << day(2026, 12, 23)
        << 1 << inputsOf("-MTWTF-", false) << day(2026, 12, 28)
        << QList<int>{0, 0, 0, 1, 1, 1, 0, 2}
        << QStringList{datedText(day(2026, 12, 24), 0), metText(day(2026, 12, 25), 0)};
    // 27 and 28 February are 1 and 2, the 29th adds no step, and 1 to 4 March are 3 to 6. The date
    // stored for 2028 plays no part.
    QTest::newRow("29 February on its own date")
        << none << datedHolidays({day(2024, 2, 29), day(2028, 2, 29)}) << day(2024, 2, 27) << 5
        << inputsOf("SMTWTFS", false) << day(2024, 3, 4) << QList<int>{1, 0, 1, 1, 1, 1, 1, 1}
        << QStringList{datedText(day(2024, 2, 29), 0)};
    // Even the stop at the start day looks at the dated list, so Good Friday is listed although
    // nothing is counted.
    QTest::newRow("no weekday ticked stops on a dated start")
        << none << easter << day(2026, 4, 3) << 10 << inputsOf("-------", false) << day(2026, 4, 3)
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << QStringList{datedText(day(2026, 4, 3), 2)};
}

void TestOffsetSearch::holidaysOnExactDates() {
    QFETCH(HolidayList, list);
    QFETCH(HolidayList, dated);
    QFETCH(DayNumber, start);
    QFETCH(int, dayShift);
    QFETCH(CalcInputs, inputs);
    QFETCH(DayNumber, expected);
    QFETCH(QList<int>, counters);
    QFETCH(QStringList, listed);

    const OffsetResult result = periodix::searchOffset(start, dayShift, inputs, list, dated);
    QCOMPARE(dateText(result.resultDay), dateText(expected));
    QCOMPARE(countersOf(result.counters), counters);
    QCOMPARE(metList(result, list, dated), listed);
    // The walk needs a ticked weekday to come to an end, so the row without one is checked by hand
    // figures alone.
    if (!periodix::noWeekdayTicked(inputs.weekdays))
        QCOMPARE(
            difference(referenceSearch(start, dayShift, inputs, list, dated), result, list, dated),
            QString());
}

void TestOffsetSearch::datedHolidaysMatchDayWalkRandomly_data() {
    datedShapeRows();
}

// Random sets of exact dates, a row for each shape, with random lists, weekdays and shifts both
// ways, against the day walk. A few dates a year reach as far as a walk may go (a walk on one
// weekday passes 70 years), the other shapes lie near the start.
void TestOffsetSearch::datedHolidaysMatchDayWalkRandomly() {
    QFETCH(DatedShape, shape);
    // Adding the shape to the seed gives each row its own sequence, which stays the same from run
    // to run.
    QRandomGenerator random(20260403 + quint32(shape));
    const DayNumber today = day(2026, 4, 3);
    // How many years before and after the start year the dates may lie. One weekday a week takes
    // about 70 years to reach 3650 counted days, so 75 covers the longest walk for the sparse
    // shape.
    const int years = shape == DatedShape::Few            ? 75
                      : shape == DatedShape::Dense        ? 6
                      : shape == DatedShape::OnYearlyDays ? 2
                                                          : 20;

    for (int run = 0; run < 500; ++run) {
        // In about a quarter of the runs the annual list is empty, so the dated holidays are
        // tested on their own as well as mixed in.
        const int count = random.bounded(4) == 0 ? 0 : random.bounded(100);
        const HolidayList list = randomAnnualList(random, count);
        const CalcInputs inputs = randomInputs(random, true);
        const int shift =
            random.bounded(2) == 0 ? random.bounded(-3650, 3651) : random.bounded(-20, 21);
        const DayNumber start = today + random.bounded(-3650, 3651);
        const int year = periodix::yearOf(start);
        const HolidayList dated = randomDated(random, shape, year - years, year + years, list);

        // Both calculations get the same dated list, in order of days, which the walk's binary
        // search depends on.
        const Walked expected = referenceSearch(start, shift, inputs, list, dated);
        const OffsetResult actual = periodix::searchOffset(start, shift, inputs, list, dated);
        const QString diff = difference(expected, actual, list, dated);
        QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("run %1: start %2, shift %3, "
                                                           "holidays %4, %5 in list, %6 dated: %7")
                                                .arg(run)
                                                .arg(dateText(start))
                                                .arg(shift)
                                                .arg(inputs.holidaysCount)
                                                .arg(count)
                                                .arg(dated.size())
                                                .arg(diff)));
    }
}

// A calendar may hold tens of thousands of dates (a rule that comes back every week for
// centuries): the holidays met far into it are still the right ones.
void TestOffsetSearch::tensOfThousandsOfDatedHolidays() {
    std::vector<DayNumber> days;
    // Every second day of 300 years, close to 55,000 dates. As 2 and 7 share no factor, the dates
    // fall on each weekday in turn, so ticked and cleared weekdays both have holidays.
    for (DayNumber d = day(1800, 1, 1); d < day(2100, 1, 1); d += 2)
        days.push_back(d);
    const HolidayList dated = datedHolidays(days);
    QVERIFY(dated.size() > 50000);
    const HolidayList list = duplicateList();
    for (const int shift : {-400, -3, 0, 5, 400})
        for (const bool holidaysCount : {false, true}) {
            const CalcInputs inputs = inputsOf("-MTWTF-", holidaysCount);
            // About 250 years into the list, so tens of thousands of dates lie before the start.
            // An index that is off after so many entries shows in the text of the holidays met.
            const DayNumber start = day(2050, 6, 1);
            QCOMPARE(difference(referenceSearch(start, shift, inputs, list, dated),
                                periodix::searchOffset(start, shift, inputs, list, dated), list,
                                dated),
                     QString());
        }
}

// (A table read from a damaged file, with slots that hold no calendar day and a count beyond
// the last slot, becomes a list through HolidayTable::list(), and is checked with the windows.)

QTEST_GUILESS_MAIN(TestOffsetSearch)
#include "test_offset_search.moc"
