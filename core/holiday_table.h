#pragma once
// The annual holiday table kept by the main window and edited by the holiday list.
// Holiday i is HolidayDates[i], HolidayNames[i] for i = 1 .. HolidayCount; slot 0 is never used,
// so the table holds at most 99 holidays. Only month and day take part in matching a day.

#include "core/day_serial.h"
#include "core/text.h"
#include <array>
#include <cstdint>

struct HolidayTable {
    static constexpr int kSlots = 100;
    static constexpr int kMaxHolidays = kSlots - 1;

    std::int32_t HolidayCount = 0;
    std::array<TDateTime, kSlots> HolidayDates{};
    std::array<AnsiString, kSlots> HolidayNames{};
};

namespace periodix {

// The first slot among 1 .. HolidayCount whose month and day equal those of `day`, or 0.
int matchHoliday(const HolidayTable& table, DayNumber day);

} // namespace periodix
