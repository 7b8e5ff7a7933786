/*
 * Returns the lowest slot, counted from 1, whose stored date has the month and day of `day`,
 * whatever its year, or 0.
 */
#include "holiday_table.h"

namespace periodix {

int matchHoliday(const HolidayTable& table, DayNumber day) {
    std::uint16_t year = 0, month = 0, dayOfMonth = 0;
    DecodeDate(day, year, month, dayOfMonth);
    for (int i = 1; i <= table.HolidayCount; ++i) {
        std::uint16_t y = 0, m = 0, d = 0;
        DecodeDate(table.HolidayDates[i], y, m, d);
        if (m == month && d == dayOfMonth)
            return i;
    }
    return 0;
}

} // namespace periodix
