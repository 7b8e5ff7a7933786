#pragma once
// The inputs the calculation benchmarks share. bench/compare_numpy.py gives numpy the same
// period, weekdays and holidays; keep the figures here in step with it.

#include "core/counting.h"

namespace periodix::bench {

// 99 holidays on distinct days spread over a common year: day-of-year offsets i * 365 / 99.
// In calendar order (as the holiday list keeps them) or in reverse list order.
inline HolidayList spreadHolidays(bool calendarOrder = true) {
    HolidayList list(std::size_t{kMaxHolidays});
    const DayNumber jan1 = fromCivil(2001, 1, 1);
    for (int i = 0; i < kMaxHolidays; ++i) {
        const int index = calendarOrder ? i : kMaxHolidays - 1 - i;
        list[std::size_t(index)] = {jan1 + i * 365 / 99, "Holiday " + QByteArray::number(i + 1),
                                    std::nullopt};
    }
    return list;
}

// A calendar of exact dates besides the annual holidays: twenty years (2010 to 2029) of twelve
// holidays that move from year to year, 240 dates in all, in order; `variant` 1 and 2 give two
// more such calendars on other days. bench/bench_calendar.py gives numpy the same dates.
inline HolidayList calendarHolidays(int variant = 0) {
    HolidayList dates;
    for (int year = 2010; year <= 2029; ++year)
        for (int k = 0; k < 12; ++k)
            dates.push_back(
                {fromCivil(year, 1, 1) + k * 30 + (k * 31 + year * 11 + variant * 5) % 28,
                 "Moving " + QByteArray::number(k + 1), std::nullopt});
    return dates;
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
