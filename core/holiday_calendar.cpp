#include "core/holiday_calendar.h"

#include "core/files.h"
#include <algorithm>

namespace periodix {

namespace {

// In order of their days; of the holidays on one day, the first in `entries` stays.
DatedHolidays onePerDay(std::vector<HolidayEntry> entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const HolidayEntry& a, const HolidayEntry& b) { return a.day < b.day; });
    DatedHolidays holidays;
    holidays.reserve(entries.size());
    for (HolidayEntry& entry : entries)
        if (holidays.empty() || holidays.back().day != entry.day)
            holidays.push_back({entry.day, std::move(entry.name), std::nullopt});
    return holidays;
}

} // namespace

Result<DatedHolidays> readCalendar(const QByteArray& bytes, HolidayFormat format) {
    if (format == HolidayFormat::Ics) {
        Result<std::vector<HolidayEntry>> days = readIcsDays(bytes);
        if (!days)
            return days.problem();
        return onePerDay(std::move(*days));
    }
    Result<HolidayFileContents> contents = readHolidayCsv(bytes);
    if (!contents)
        return contents.problem();
    return onePerDay(std::move(contents->entries));
}

Result<DatedHolidays> readCalendarFile(const QString& path) {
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
    Result<DatedHolidays> calendar = readCalendar(*bytes, *format);
    if (!calendar)
        return Problem{
            calendar.cause(),
            QStringLiteral("cannot use \"%1\" as a calendar: %2").arg(shown, calendar.message())};
    return calendar;
}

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
