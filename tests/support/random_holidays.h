#pragma once
// What the random comparison tests of the calculations share: random weekday boxes, random
// annual holiday lists, and calendars of exact dates in the four shapes a calendar takes (a few a
// year, dense, on the annual list's days, around 29 February), each shape a row of a test's
// table.

#include "core/counting.h"
#include <QMetaType>
#include <QRandomGenerator>

namespace periodix::test {

// Weekday boxes, every set of them (none among them unless `someTicked`), and "Holidays" ticked
// one time in three.
CalcInputs randomInputs(QRandomGenerator& random, bool someTicked = false);

// `count` (up to 99) annual holidays on days of 1950 to 2049, in list order: one in ten on a
// 29 February, one in ten on the month and day of a holiday before it in another year. With
// `calendarOrder`, as the holiday list keeps itself: in calendar order, one a day.
HolidayList randomAnnualList(QRandomGenerator& random, int count, bool calendarOrder = false);

enum class DatedShape {
    Few,          // a country's: up to a dozen a year, the turn of the year among them
    Dense,        // about one day in three
    OnYearlyDays, // on the months and days of the annual list, in each year
    February29,   // 28 February, and 29 February or 1 March, in each year
};

// Holidays on exact dates of `shape` in the years `firstYear` to `lastYear` (within 1 to 9999),
// in order, one a day, for the annual list `annual`.
HolidayList randomDated(QRandomGenerator& random, DatedShape shape, int firstYear, int lastYear,
                        const HolidayList& annual);

// Adds the column "shape" and a row for each shape to the current test's data.
void datedShapeRows();

} // namespace periodix::test

Q_DECLARE_METATYPE(periodix::test::DatedShape)
