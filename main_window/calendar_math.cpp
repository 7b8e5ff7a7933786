/*
 * Converts between day serials and years: a year number gives its first and last day, leap flag
 * and weekday of 1 January, and a day gives its year number.
 */
#include "calendar_math.h"

#include <chrono>

namespace periodix::calendar {

Year yearNumbered(int number) {
    const std::chrono::year y{number};
    Year year;
    year.leap = y.is_leap();
    year.first = fromSysDays(std::chrono::sys_days{y / std::chrono::January / 1});
    year.last = year.first + (year.leap ? 365 : 364);
    year.weekday = weekdayIndex(year.first);
    return year;
}

int yearNumberOf(DayNumber day) {
    return static_cast<int>(std::chrono::year_month_day{toSysDays(day)}.year());
}

} // namespace periodix::calendar
