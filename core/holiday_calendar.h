#pragma once
// Holidays on exact dates, as a calendar file gives them (a country's public holidays for some
// years, say): each counts on its own day only, unlike those of the annual list, which come back
// every year on their month and day. A holiday that moves (Easter Monday, Thanksgiving) can only
// be counted right this way beyond one year.

#include "core/holiday_list.h"
#include "core/holiday_transfer.h"
#include "core/result.h"
#include <QString>

namespace periodix {

// Holidays on exact dates, in order of their days, one a day. (The same type as the annual
// list's, each holiday's day being its own exact date.)
using DatedHolidays = HolidayList;

// The years a calendar was made for: from the first to the last year of its days, leaving out
// the days of events that recur without end (a yearly RRULE with no UNTIL or COUNT), which count
// in every year but widen no range. A calendar made only of such events covers every year; one
// without any day covers none.
struct CalendarReach {
    int firstYear = 0; // 0 (with lastYear 0) when it covers no year, or every year
    int lastYear = 0;
    bool everyYear = false;

    bool covers(int year) const {
        return everyYear || (firstYear != 0 && year >= firstYear && year <= lastYear);
    }
    bool operator==(const CalendarReach&) const = default;
};

// A calendar read for counting: its holidays on their exact dates, and its reach.
struct Calendar {
    DatedHolidays holidays;
    CalendarReach reach;
};

// The calendar of a file's bytes (see readCalendar), with its reach.
Result<Calendar> readCalendarWithReach(const QByteArray& bytes, HolidayFormat format);

// The calendar in the file at `path`, as readCalendarFile reads it, with its reach; `bytes`, when
// given, receives the file's bytes as read.
Result<Calendar> readCalendarFileWithReach(const QString& path, QByteArray* bytes = nullptr);

// Every day of an .ics file's all-day events (recurrences expanded), or every line of a .csv
// file. A problem (Invalid) says what is wrong, naming the line or the event.
Result<DatedHolidays> readCalendar(const QByteArray& bytes, HolidayFormat format);

// The calendar in the file at `path`, in the format its name says. A problem is a sentence
// naming the file: it cannot be read (Missing, NotAFile, TooLarge, Unreadable) or used (Invalid).
Result<DatedHolidays> readCalendarFile(const QString& path);

// Both calendars in one: a day both hold keeps the first one's holiday.
DatedHolidays joinCalendars(const DatedHolidays& first, const DatedHolidays& second);

} // namespace periodix
