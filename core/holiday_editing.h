#pragma once
// The rules by which the holiday list changes, shared by the holiday list window and the command
// line: a date already in the list (year included) is renamed, another date is added while there
// is room, and the list is kept in order of month and day.

#include "core/holiday_table.h"
#include <QString>
#include <vector>

namespace periodix {

// The longest name, in bytes of the system code page, that the list takes: readers of
// holidays.dat hold a name in a buffer of this size.
inline constexpr int kMaxHolidayNameBytes = 200;

enum class AddOutcome {
    Renamed, // the date was in the list: its name was replaced
    Added,   // a new holiday
    Full,    // a new date, but the list holds 99 holidays: nothing changed
};

// Renames the holiday on `date` (same day, month and year) or adds a new one, then sorts the
// list by month and day. `name` is taken as it is: callers trim it and refuse a blank one.
AddOutcome addHoliday(HolidayTable& table, TDateTime date, const AnsiString& name);

// What to tell the user when addHoliday gives Full.
QString listIsFullMessage();

// Removes holiday `slot` (1 to HolidayCount); the following ones move up by one.
void removeHoliday(HolidayTable& table, int slot);

// Orders holidays 1 to HolidayCount by month and day with HolidayCount - 1 passes of neighbour
// exchanges. Two holidays on the same month and day are exchanged every time they meet, which
// decides the one in the lower slot, the one the main window lists for that day.
void sortByMonthAndDay(HolidayTable& table);

// The slots of `table` in the order in which adding them one by one to an empty list rebuilds
// it slot for slot: a list kept by the rules above can then be written out and read back
// unchanged. Holidays on the same month and day are the only ones whose order needs care. A list
// the rules cannot rebuild (out of calendar order, or one date twice) gives the slot order.
std::vector<int> rebuildOrder(const HolidayTable& table);

} // namespace periodix
