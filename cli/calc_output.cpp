/*
 * Finds the holidays that fall on ticked weekdays in a span of days, and renders them with the
 * weekday counters as text or JSON. holidaysBetween() returns days with table slots, not names, so
 * holidaysText() and countersJson() must get the same, unchanged table to look them up in.
 */
#include "cli/calc_output.h"

#include "cli/command.h"
#include "core/iso_date.h"
#include "core/text.h"
#include <algorithm>
#include <array>
#include <chrono>

namespace periodix::cli {

namespace {

// Monday first, as the window shows them; counters count from Sunday.
constexpr std::array<const char*, 7> kShortNames = {"Mon", "Tue", "Wed", "Thu",
                                                    "Fri", "Sat", "Sun"};
// Indexed by the same Monday-first position as kShortNames, so both arrays must keep one order.
constexpr std::array<const char*, 7> kJsonNames = {"monday", "tuesday",  "wednesday", "thursday",
                                                   "friday", "saturday", "sunday"};

// Shifts a Monday-first position to the counters' Sunday-first index: Monday 0 becomes 1, and
// Sunday 6 becomes 7 % 7 = 0.
std::int32_t onWeekday(const DayCounters& counters, int mondayFirst) {
    return counters.weekday[std::size_t((mondayFirst + 1) % 7)];
}

} // namespace

// Walks the calendar dates of each year in the span instead of each day, so the ascending loops
// give day order without a sort. A span with `first` after `last` gives an empty result.
std::vector<MetHoliday> holidaysBetween(DayNumber first, DayNumber last,
                                        const WeekdayTicks& weekdays, const HolidayTable& table) {
    // The lowest slot of each month and day, 0 for none.
    std::array<std::array<int, 32>, 13> slotOf{};
    // Slots count from 1. The clamp turns a negative count into 0 and keeps a too large one within
    // the table's slots.
    const int count = std::clamp<int>(table.HolidayCount, 0, HolidayTable::kMaxHolidays);
    // Going down lets the lowest slot win: if slots 2 and 5 both hold 25 December, 5 is written
    // first and 2 then replaces it.
    for (int i = count; i >= 1; --i) {
        // The decoded month and day index slotOf directly, so a serial that isn't a valid day must
        // not reach it.
        if (!isValidDaySerial(table.HolidayDates[std::size_t(i)]))
            continue;
        std::uint16_t y = 0, m = 0, d = 0;
        DecodeDate(table.HolidayDates[std::size_t(i)], y, m, d);
        slotOf[m][d] = i;
    }
    std::vector<MetHoliday> met;
    if (first > last || count == 0)
        return met;
    const auto year = [](DayNumber day) {
        return int(std::chrono::year_month_day{toSysDays(day)}.year());
    };
    for (int y = year(first); y <= year(last); ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            for (unsigned d = 1; d <= 31; ++d) {
                const int slot = slotOf[m][d];
                if (slot == 0)
                    continue;
                const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m},
                                                      std::chrono::day{d}};
                if (!ymd.ok())
                    continue; // 29 February in a common year
                const DayNumber day = fromSysDays(std::chrono::sys_days{ymd});
                // The first and last years are walked whole, so the bounds matter: for 2024-12-20
                // to 2025-01-05, 25 December 2024 passes but 25 December 2025 is dropped.
                // weekdayNumber() starts at 1, the ticks at 0.
                if (day >= first && day <= last && weekdays[std::size_t(weekdayNumber(day) - 1)])
                    met.push_back({day, slot});
            }
        }
    }
    return met;
}

QString weekdaysText(const DayCounters& counters) {
    QStringList parts;
    for (int i = 0; i < 7; ++i)
        parts << QStringLiteral("%1 %2")
                     .arg(QLatin1String(kShortNames[std::size_t(i)]))
                     .arg(onWeekday(counters, i));
    return parts.join(QStringLiteral("  "));
}

QString holidaysText(const DayCounters& counters, const std::vector<MetHoliday>& met,
                     const HolidayTable& table) {
    QString text = QStringLiteral("Holidays met: %1\n").arg(counters.holidayHits);
    for (const MetHoliday& holiday : met) {
        const std::size_t slot = std::size_t(holiday.slot);
        text += QStringLiteral("  %1  %2  (stored as %3)\n")
                    .arg(formatIsoDate(holiday.day), toDisplay(table.HolidayNames[slot]),
                         formatIsoDate(wholeDay(table.HolidayDates[slot])));
    }
    return text;
}

// Returns bare members without outer braces, for the caller to place inside an object. With no
// holidays met the array is written as [].
QByteArray countersJson(const DayCounters& counters, const std::vector<MetHoliday>& met,
                        const HolidayTable& table) {
    QByteArray json = "\"weekdays\":{";
    for (int i = 0; i < 7; ++i) {
        if (i > 0)
            json += ',';
        json += '"' + QByteArray(kJsonNames[std::size_t(i)]) +
                "\":" + QByteArray::number(onWeekday(counters, i));
    }
    json += "},\"holidays_met\":" + QByteArray::number(counters.holidayHits) + ",\"holidays\":[";
    bool first = true;
    for (const MetHoliday& holiday : met) {
        const std::size_t slot = std::size_t(holiday.slot);
        // The comma goes before each entry except the first, so none trails. Dates and names pass
        // through jsonString(), which supplies their quotes.
        json += (first ? "" : ",") + QByteArray("{\"date\":") +
                jsonString(formatIsoDate(holiday.day)) +
                ",\"stored\":" + jsonString(formatIsoDate(wholeDay(table.HolidayDates[slot]))) +
                ",\"name\":" + jsonString(toDisplay(table.HolidayNames[slot])) + '}';
        first = false;
    }
    return json + ']';
}

} // namespace periodix::cli
