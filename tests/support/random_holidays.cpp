/*
 * Draws the random material for the calculation tests: weekday boxes, annual holiday lists and
 * calendars of exact dates. Days are first gathered as plain serials or day numbers, then handed
 * to holidayList or datedHolidays, which name them. One calendar shape is laid over an annual list
 * drawn earlier and takes its months and days through sameDayIn. The choices come from the
 * caller's generator, so the order of calls decides what is drawn.
 */
#include "random_holidays.h"

#include "core_support.h"
#include <QTest>
#include <algorithm>
#include <chrono>

namespace periodix::test {

namespace {

// The day of `year` with the month and day of `holiday`, when that year has it.
std::optional<DayNumber> sameDayIn(int year, const Holiday& holiday) {
    const std::chrono::year_month_day ymd = civilOf(holiday.day);
    const std::chrono::year_month_day moved{std::chrono::year{year}, ymd.month(), ymd.day()};
    // 29 February has no place in a common year: moved to 2023 it is not a valid date.
    if (!moved.ok())
        return std::nullopt;
    return fromSysDays(std::chrono::sys_days{moved});
}

} // namespace

CalcInputs randomInputs(QRandomGenerator& random, bool someTicked) {
    CalcInputs inputs;
    // Bit w of the mask ticks box w, so 62 ticks boxes 1 to 5. Starting at 1 rules out the empty
    // set.
    const int mask = someTicked ? random.bounded(1, 128) : random.bounded(128);
    for (std::size_t w = 0; w < 7; ++w)
        inputs.weekdays[w] = (mask >> w) & 1;
    inputs.holidaysCount = random.bounded(3) == 0;
    return inputs;
}

HolidayList randomAnnualList(QRandomGenerator& random, int count, bool calendarOrder) {
    QList<double> dates;
    for (int i = 0; i < count; ++i) {
        const int kind = random.bounded(10);
        // 1952 + 4 * (0 to 24) gives 1952 to 2048, all leap years, so the 29 February exists.
        if (kind == 0)
            dates << double(day(1952 + 4 * random.bounded(25), 2, 29));
        else if (kind == 1 && i > 0)
            dates << double(sameDayIn(1950 + random.bounded(100),
                                      {DayNumber(dates[random.bounded(i)]), {}, std::nullopt})
                                .value_or(day(2000, 2, 29)));
        else
            dates << double(day(1950 + random.bounded(100), 1, 1) + random.bounded(365));
    }
    if (calendarOrder) {
        // Days stay below 32, so the key orders by month, then day: 29 February is 93, 1 March 97.
        const auto monthDay = [](double date) {
            const std::chrono::year_month_day ymd = civilOf(wholeDay(date));
            return unsigned(ymd.month()) * 32 + unsigned(ymd.day());
        };
        std::sort(dates.begin(), dates.end(),
                  [&](double a, double b) { return monthDay(a) < monthDay(b); });
        // std::unique drops equal neighbours only, hence the sort before it. The list may end up
        // shorter than `count`.
        dates.erase(std::unique(dates.begin(), dates.end(),
                                [&](double a, double b) { return monthDay(a) == monthDay(b); }),
                    dates.end());
    }
    return holidayList(dates);
}

HolidayList randomDated(QRandomGenerator& random, DatedShape shape, int firstYear, int lastYear,
                        const HolidayList& annual) {
    std::vector<DayNumber> days;
    for (int year = std::max(firstYear, 1); year <= std::min(lastYear, 9999); ++year) {
        const DayNumber january = day(year, 1, 1);
        switch (shape) {
        case DatedShape::Few:
            if (random.bounded(4) == 0) {
                days.push_back(january);
                days.push_back(day(year, 12, 31));
            }
            // 0 to 12 days, unordered and perhaps repeated; datedHolidays puts them in order, each
            // once.
            for (int i = random.bounded(13); i > 0; --i)
                days.push_back(january + random.bounded(365));
            break;
        case DatedShape::Dense:
            for (int d = 0; d < 365; ++d)
                if (random.bounded(3) == 0)
                    days.push_back(january + d);
            break;
        case DatedShape::OnYearlyDays:
            for (const Holiday& holiday : annual)
                if (const std::optional<DayNumber> there = sameDayIn(year, holiday))
                    days.push_back(*there);
            break;
        case DatedShape::February29:
            days.push_back(day(year, 2, 28));
            // A day after the 28th exists in each year, which day(year, 2, 29) does not.
            days.push_back(day(year, 2, 28) + 1);
            break;
        }
    }
    return datedHolidays(days);
}

void datedShapeRows() {
    QTest::addColumn<DatedShape>("shape");
    QTest::newRow("a few a year") << DatedShape::Few;
    QTest::newRow("dense") << DatedShape::Dense;
    QTest::newRow("on the annual list's days") << DatedShape::OnYearlyDays;
    QTest::newRow("around 29 February") << DatedShape::February29;
}

} // namespace periodix::test
