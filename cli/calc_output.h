#pragma once
// How the count and shift words show a calculation: short text lines, or one JSON object.

#include "core/counting.h"
#include <QByteArray>
#include <QString>
#include <vector>

namespace periodix::cli {

struct MetHoliday {
    DayNumber day = 0;
    int slot = 0; // the table slot that matches it
};

// The holidays from `first` to `last` (both included) on ticked weekdays, in day order, each
// with the lowest slot holding its month and day, as the calculations match them.
std::vector<MetHoliday> holidaysBetween(DayNumber first, DayNumber last,
                                        const WeekdayTicks& weekdays, const HolidayTable& table);

// "Mon 1  Tue 1  Wed 1  Thu 1  Fri 1  Sat 0  Sun 0"
QString weekdaysText(const DayCounters& counters);
// "Holidays met: N" and one indented line per holiday.
QString holidaysText(const DayCounters& counters, const std::vector<MetHoliday>& met,
                     const HolidayTable& table);

// "weekdays":{...},"holidays_met":N,"holidays":[...]
QByteArray countersJson(const DayCounters& counters, const std::vector<MetHoliday>& met,
                        const HolidayTable& table);

} // namespace periodix::cli
