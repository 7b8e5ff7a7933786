#pragma once
// The holiday table of the main window, as the windows hold and edit it: holiday i is
// HolidayDates[i], HolidayNames[i] for i = 1 .. HolidayCount; slot 0 is never used, so the table
// holds at most 99 holidays. The calculations and the files take the core's holiday list; the
// table turns into one and back.

#include "core/holiday_list.h"
#include "platform/runtime.h"
#include <array>
#include <cstdint>

struct HolidayTable {
    static constexpr int kSlots = periodix::kMaxHolidays + 1;
    static constexpr int kMaxHolidays = periodix::kMaxHolidays;

    std::int32_t HolidayCount = 0;
    std::array<TDateTime, kSlots> HolidayDates{};
    std::array<AnsiString, kSlots> HolidayNames{};

    // Holidays 1 .. HolidayCount (the count taken as 0 to 99) in slot order. A slot that holds
    // no day serial of the calendar names no day and is left out: it matches nothing.
    periodix::HolidayList list() const;
    // Holds the list in slots 1 .. size, and nothing in the slots beyond.
    void assign(const periodix::HolidayList& list);
};
