#include "core/holiday_table.h"

#include <algorithm>

namespace periodix {

int matchHoliday(const HolidayTable& table, DayNumber day) {
    std::uint16_t year = 0, month = 0, dayOfMonth = 0;
    DecodeDate(day, year, month, dayOfMonth);
    const int count = std::min<int>(table.HolidayCount, HolidayTable::kMaxHolidays);
    for (int i = 1; i <= count; ++i) {
        // A slot holding no calendar day (only possible if filled by hand) matches nothing.
        if (!isValidDaySerial(table.HolidayDates[i]))
            continue;
        std::uint16_t y = 0, m = 0, d = 0;
        DecodeDate(table.HolidayDates[i], y, m, d);
        if (m == month && d == dayOfMonth)
            return i;
    }
    return 0;
}

} // namespace periodix
