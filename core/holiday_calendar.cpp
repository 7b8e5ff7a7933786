/*
 * Turns the bytes of an .ics or .csv calendar into holidays in day order, one a day, together with
 * the years they span. All reading ends in readCalendarWithReach, which picks the parser; the
 * functions taking a path first tell the format from the file's name, and word problems around
 * that name. A problem's cause is passed up unchanged. joinCalendars relies on the day order that
 * reading establishes.
 */
#include "core/holiday_calendar.h"

#include "core/files.h"
#include <algorithm>

namespace periodix {

namespace {

// In order of their days; of the holidays on one day, the first in `entries` stays.
DatedHolidays onePerDay(std::vector<HolidayEntry> entries) {
    // Stable, so that entries on one day keep their order and the loop, which compares only with
    // the last holiday kept, drops the later ones.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const HolidayEntry& a, const HolidayEntry& b) { return a.day < b.day; });
    DatedHolidays holidays;
    holidays.reserve(entries.size());
    for (HolidayEntry& entry : entries)
        if (holidays.empty() || holidays.back().day != entry.day)
            holidays.push_back({entry.day, std::move(entry.name), std::nullopt});
    return holidays;
}

// Entries in 2024 and 2026 give 2024 to 2026, the gap included; an endless entry beside them
// changes nothing, and alone it sets everyYear.
CalendarReach reachOf(const std::vector<HolidayEntry>& entries) {
    CalendarReach reach;
    bool endless = false;
    for (const HolidayEntry& entry : entries) {
        if (entry.endless) {
            endless = true;
            continue;
        }
        const int year = int(civilOf(entry.day).year());
        if (reach.firstYear == 0 || year < reach.firstYear)
            reach.firstYear = year;
        reach.lastYear = std::max(reach.lastYear, year);
    }
    reach.everyYear = reach.firstYear == 0 && endless;
    return reach;
}

} // namespace

Result<Calendar> readCalendarWithReach(const QByteArray& bytes, HolidayFormat format) {
    std::vector<HolidayEntry> entries;
    if (format == HolidayFormat::Ics) {
        Result<std::vector<HolidayEntry>> days = readIcsDays(bytes);
        if (!days)
            return days.problem();
        entries = std::move(*days);
    } else {
        Result<HolidayFileContents> contents = readHolidayCsv(bytes);
        if (!contents)
            return contents.problem();
        entries = std::move(contents->entries);
    }
    // Taken before onePerDay empties the entries: its result no longer tells which were endless,
    // and a dropped duplicate may be the one that is dated.
    const CalendarReach reach = reachOf(entries);
    return Calendar{onePerDay(std::move(entries)), reach};
}

Result<DatedHolidays> readCalendar(const QByteArray& bytes, HolidayFormat format) {
    Result<Calendar> calendar = readCalendarWithReach(bytes, format);
    if (!calendar)
        return calendar.problem();
    return std::move(calendar->holidays);
}

Result<DatedHolidays> readCalendarFile(const QString& path) {
    Result<Calendar> calendar = readCalendarFileWithReach(path);
    if (!calendar)
        return calendar.problem();
    return std::move(calendar->holidays);
}

Result<Calendar> readCalendarFileWithReach(const QString& path, QByteArray* read) {
    const QString shown = shownPath(path);
    const auto format = holidayFormatOf(path);
    if (!format)
        return Problem{Problem::Cause::Invalid,
                       QStringLiteral("cannot tell the format of the calendar \"%1\": name a file "
                                      "ending in .ics or .csv")
                           .arg(shown)};
    const Result<QByteArray> bytes = readImportFile(path);
    if (!bytes)
        return Problem{
            bytes.cause(),
            QStringLiteral("cannot read the calendar \"%1\": %2").arg(shown, bytes.message())};
    Result<Calendar> calendar = readCalendarWithReach(*bytes, *format);
    if (!calendar)
        return Problem{
            calendar.cause(),
            QStringLiteral("cannot use \"%1\" as a calendar: %2").arg(shown, calendar.message())};
    // Filled only on success; after a problem the caller's bytes are as they were.
    if (read)
        *read = *bytes;
    return calendar;
}

// A merge of two sorted lists: days 3, 5 and 5, 7 give 3, 5, 7, with the 5 from `first`. Skipping
// a single entry of `second` is enough because each list holds a day once.
DatedHolidays joinCalendars(const DatedHolidays& first, const DatedHolidays& second) {
    DatedHolidays joined;
    joined.reserve(first.size() + second.size());
    auto a = first.begin();
    auto b = second.begin();
    while (a != first.end() || b != second.end()) {
        if (b == second.end() || (a != first.end() && a->day <= b->day)) {
            if (b != second.end() && a->day == b->day)
                ++b;
            joined.push_back(*a++);
        } else {
            joined.push_back(*b++);
        }
    }
    return joined;
}

} // namespace periodix
