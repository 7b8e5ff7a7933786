/*
 * Copies holidays between the one-based slots of the table and the zero-based core list.
 */
#include "platform/holiday_table.h"

#include <algorithm>

periodix::HolidayList HolidayTable::list() const {
    periodix::HolidayList holidays;
    // A count of -3 becomes 0 and one of 150 becomes 99, so the loop stays within the slots.
    const int count = std::clamp<int>(HolidayCount, 0, kMaxHolidays);
    holidays.reserve(std::size_t(count));
    for (int i = 1; i <= count; ++i) {
        const TDateTime serial = HolidayDates[std::size_t(i)];
        // Later holidays move up: with only slot 2 invalid, slot 3 becomes entry 1.
        if (!periodix::isValidDaySerial(serial))
            continue;
        holidays.push_back(periodix::holidayFromSerial(serial, HolidayNames[std::size_t(i)]));
    }
    return holidays;
}

void HolidayTable::assign(const periodix::HolidayList& holidays) {
    *this = HolidayTable{};
    // Holidays past the 99th are dropped.
    const int count = std::min<int>(int(holidays.size()), kMaxHolidays);
    HolidayCount = count;
    for (int i = 1; i <= count; ++i) {
        HolidayDates[std::size_t(i)] = holidays[std::size_t(i - 1)].serial();
        HolidayNames[std::size_t(i)] = holidays[std::size_t(i - 1)].name;
    }
}
