#pragma once
// Calendars kept in a folder beside holidays.dat: a copy of each calendar file (.ics or .csv) in
// the folder calendars/, so the original may move or go. Every calculation counts their days on
// their exact dates, together with the annual list.
//
// Reading: listKeptCalendars names them with their years and days; loadKeptCalendars reads them
// for counting into a CalendarSet, which also serves `--calendar FILE` (addFile). Each calendar
// has a compact form, calendars/.NAME.days, which is read instead of the calendar as long as it is
// newer than the calendar and sound, and made again otherwise.
//
// Changing: keepCalendar and dropCalendar write the folder as holidays.dat is written: whole or
// not at all, under the folder's lock, refused while a window holds it. A window, which holds the
// lock itself, calls them with FolderLocking::HeldByCaller.

#include "core/counting.h"
#include "core/holiday_calendar.h"
#include "core/result.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace periodix {

inline constexpr auto kCalendarFolderName = "calendars";

// The folder that keeps `folder`'s calendars: calendars/ in it.
QString calendarFolder(const QString& folder);

// A calendar kept in a folder, as listed.
struct KeptCalendar {
    QString name;        // the file name it was added under, "de.ics"
    CalendarReach reach; // the years it covers
    qsizetype days = 0;  // holidays on exact dates (one a day)
};

// Many calendars counted as one: their days joined (on a day two hold, the one added first
// gives the holiday), each day knowing its calendar, and each calendar its reach.
class CalendarSet {
public:
    struct Member {
        QString name; // the file's name, "de.ics"
        CalendarReach reach;
        qsizetype days = 0;
    };

    // Adds a calendar under `name`.
    void add(const QString& name, const Calendar& calendar);
    // Adds the calendar in the file at `path` (--calendar FILE), named by its file name. A
    // problem is readCalendarFile's.
    Result<void> addFile(const QString& path);

    bool empty() const { return members_.empty(); }
    // Every day of every calendar, in order, one a day: what the calculations take as `dated`.
    const DatedHolidays& days() const { return days_; }
    const std::vector<Member>& members() const { return members_; }

    // The name of the calendar a holiday met comes from; empty for one of the annual list, or
    // one not met on days().
    QString calendarOf(const HolidayMet& met) const;

    // What to tell of a period or walk over the years `firstYear` to `lastYear` (in any order):
    // for each calendar that does not cover all of them, "de.ics has no holidays for 2029:
    // those days are counted as ordinary days". Nothing inside the years covered.
    QStringList notesFor(int firstYear, int lastYear) const;
    // The calendars (indexes of members()) that do not cover all of those years.
    std::vector<std::size_t> lacking(int firstYear, int lastYear) const;
    // What a batch says of a calendar the first time one of its lines reaches beyond it: "de.ics
    // has holidays for 2026–2028 only: days of other years are counted as ordinary days".
    QString batchNote(std::size_t member) const;

private:
    DatedHolidays days_;
    std::vector<std::uint16_t> from_; // by day of days_: its calendar in members_
    std::vector<Member> members_;
};

// The folder's kept calendars, in order of their names; none when it keeps none. A problem
// (Unreadable, Invalid) names a kept calendar that cannot be read any more.
Result<std::vector<KeptCalendar>> listKeptCalendars(const QString& folder);

// The folder's kept calendars, read for counting, in order of their names. A problem names a
// kept calendar that cannot be read or used any more; counting without it would be wrong.
Result<CalendarSet> loadKeptCalendars(const QString& folder);

// The entries of the annual list `yearly` that carry the name of one of the calendar's moving
// holidays (a name that falls on different months and days in different years): counted every
// year on one day, they contradict the calendar in all other years. In list order.
HolidayList yearlyEntriesOfMovingHolidays(const HolidayList& yearly, const DatedHolidays& calendar);

enum class FolderLocking {
    Take,         // the call takes the folder's lock, and is refused while another holds it
    HeldByCaller, // the caller (a window) holds it
};

struct KeptCalendarAdded {
    KeptCalendar calendar;
    // A calendar of the same name was kept before and is replaced.
    bool replaced = false;
    // Entries of the annual list that carry the name of one of its moving holidays: removed from
    // holidays.dat when asked (then `yearlyRemoved`), else left, for the caller to name.
    HolidayList yearly;
    bool yearlyRemoved = false;
};

// Keeps a copy of the calendar file at `path` in `folder`'s calendars/, under its file name,
// replacing one of that name. Refuses, keeping nothing, what --calendar refuses, with the same
// problem (readCalendarFile's). The entries of the annual list the calendar contradicts
// (yearlyEntriesOfMovingHolidays) are named in the result: those of holidays.dat in `folder`,
// or, when the caller holds the lock, those of `callersList` (which is left to the caller to
// change). With `removeYearly` (and FolderLocking::Take) they are taken out of holidays.dat too.
// The calendar and the list are written whole or not at all: when the list cannot be written,
// the calendar kept before (or none) is put back. A problem names the file or folder and the
// reason; InUse while another program holds the folder.
Result<KeptCalendarAdded> keepCalendar(const QString& folder, const QString& path,
                                       bool removeYearly = false,
                                       FolderLocking locking = FolderLocking::Take,
                                       const HolidayList& callersList = {});

// Drops the kept calendar `name` ("de.ics") and its compact form. A problem: Missing when the
// folder keeps no calendar by that name (naming those it keeps), InUse, Unwritable.
Result<void> dropCalendar(const QString& folder, const QString& name,
                          FolderLocking locking = FolderLocking::Take);

// "2026–2028", "2026", "every year" or "no year": a reach in a few words, for lists.
QString reachText(const CalendarReach& reach);

} // namespace periodix
