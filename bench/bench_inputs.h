#pragma once
// The inputs the calculation benchmarks share. bench/compare_numpy.py gives numpy the same
// period, weekdays and holidays; keep the figures here in step with it.

#include "core/counting.h"

namespace periodix::bench {

// 99 holidays on distinct days spread over a common year: day-of-year offsets i * 365 / 99.
// In calendar order (as the holiday list keeps them) or in reverse slot order.
inline HolidayTable spreadHolidays(bool calendarOrder = true) {
    HolidayTable table;
    table.HolidayCount = HolidayTable::kMaxHolidays;
    const DayNumber jan1 = fromCivil(2001, 1, 1);
    for (int i = 0; i < HolidayTable::kMaxHolidays; ++i) {
        const int slot = calendarOrder ? i + 1 : HolidayTable::kMaxHolidays - i;
        table.HolidayDates[slot] = jan1 + i * 365 / 99;
        table.HolidayNames[slot] = "Holiday " + QByteArray::number(i + 1);
    }
    return table;
}

// Monday to Friday ticked, "Holidays" cleared.
inline CalcInputs mondayToFriday() {
    CalcInputs inputs;
    inputs.weekdays = {false, true, true, true, true, true, false};
    inputs.holidaysCount = false;
    return inputs;
}

// The first day of the longest period the windows allow (today plus or minus 3650 days), and
// the start of the offset search.
inline const DayNumber kStart = fromCivil(2016, 3, 15);

} // namespace periodix::bench
