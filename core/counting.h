#pragma once
// The two calculations of the main window as pure functions of their inputs:
//  - the period count: days from start to end (both included) on ticked weekdays,
//  - the offset search: the day reached by walking a signed number of counted days.
// Neither touches a widget; the window reads its controls, calls these and writes the result.

#include "core/day_serial.h"
#include "core/holiday_table.h"
#include <array>
#include <cstdint>
#include <vector>

namespace periodix {

// Ticks of the seven weekday boxes, indexed by weekday number - 1 (0 = Sunday ... 6 = Saturday).
using WeekdayTicks = std::array<bool, 7>;

struct CalcInputs {
    WeekdayTicks weekdays{};
    // The "Holidays" box: holidays on ticked weekdays count as days.
    bool holidaysCount = false;
};

// Counters shown beside the boxes, indexed like WeekdayTicks, plus the holidays met.
struct DayCounters {
    std::array<std::int32_t, 7> weekday{};
    std::int32_t holidayHits = 0;
};

struct PeriodResult {
    // Days on ticked weekdays, less the holidays among them unless holidays count.
    std::int32_t dayTotal = 0;
    // Days per ticked weekday (holidays included) and holidays on ticked weekdays.
    DayCounters counters;
    // The matching table slot of every holiday day on a ticked weekday, in day order.
    std::vector<std::uint8_t> holidaySlots;
};

// Counts the period from `start` to `end`, both included; a start after the end counts nothing.
PeriodResult countPeriod(DayNumber start, DayNumber end, const CalcInputs& inputs,
                         const HolidayTable& table);

struct OffsetResult {
    DayNumber resultDay = 0;
    // Accumulated over the days visited before the result day.
    DayCounters counters;
    // The matching slot of every holiday day visited, the result day included, whatever its
    // weekday, in the order visited.
    std::vector<std::uint8_t> holidaySlots;
};

// Walks from `start` (examined first) by counted days, forwards for a positive shift and
// backwards otherwise, and stops on counted day number |dayShift| + 1. A day is counted when its
// weekday is ticked and it is no holiday, or holidays count. At least one weekday must be ticked.
OffsetResult searchOffset(DayNumber start, std::int32_t dayShift, const CalcInputs& inputs,
                          const HolidayTable& table);

} // namespace periodix
