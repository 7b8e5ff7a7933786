#pragma once
// The annual holiday list and its rules, shared by the holiday list window and the command line.
// A holiday is a day with a name; only its month and day take part in matching, so one entry
// covers that day in every year, and the year it was entered in is kept and shown. A date
// already in the list (year included) is renamed, another date is added while there is room,
// and the list is kept in order of month and day.

#include "core/day_serial.h"
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace periodix {

inline constexpr int kMaxHolidays = 99;
// The longest name, in bytes of the system code page, that the list takes: readers of
// holidays.dat hold a name in a buffer of this size.
inline constexpr int kMaxHolidayNameBytes = 200;

struct Holiday {
    DayNumber day = 0;
    QByteArray name; // in the system code page
    // The day serial holidays.dat held for the holiday, when that is not exactly `day` (another
    // program stored a time of day with it): the file is saved back as it was read.
    std::optional<double> storedSerial;

    double serial() const { return storedSerial.value_or(double(day)); }
};

// The holiday a day serial names (one of holidays.dat, or of the windows): the serial's day, and
// the serial itself when the day alone would not give it back bit for bit. The serial must be
// valid (isValidDaySerial).
Holiday holidayFromSerial(double serial, QByteArray name);

// In the order the list keeps, which is the order of matching: for two holidays on the same
// month and day, the earlier one is the one met. The list holds at most kMaxHolidays: the rules
// below keep it so, and whatever reads a list takes its first kMaxHolidays only. A holiday on a
// day outside the calendar (0001 to 9999) matches nothing.
using HolidayList = std::vector<Holiday>;

// The first holiday on the month and day of `day`, or nullptr.
const Holiday* matchHoliday(const HolidayList& list, DayNumber day);

enum class AddOutcome {
    Renamed, // the date was in the list: its name was replaced
    Added,   // a new holiday
    Full,    // a new date, but the list holds kMaxHolidays: nothing changed
};

// Renames the holiday on `day` (same day, month and year) or adds a new one, then sorts the list
// by month and day. `name` is taken as it is: callers trim it and refuse a blank one.
AddOutcome addHoliday(HolidayList& list, DayNumber day, const QByteArray& name);

// What to tell the user when addHoliday gives Full.
QString listIsFullMessage();

// Orders the list by month and day with size - 1 passes of neighbour exchanges. Two holidays on
// the same month and day are exchanged every time they meet, which decides the one met first.
void sortByMonthAndDay(HolidayList& list);

} // namespace periodix
