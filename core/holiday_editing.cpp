#include "core/holiday_editing.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace periodix {

namespace {

// Month and day as one number that orders like them.
int monthDayKey(TDateTime date) {
    std::uint16_t year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    return month * 32 + day;
}

int count(const HolidayTable& table) {
    return std::clamp<int>(table.HolidayCount, 0, HolidayTable::kMaxHolidays);
}

} // namespace

void sortByMonthAndDay(HolidayTable& table) {
    const int n = count(table);
    // The keys once, not at every comparison: an import sorts after every entry.
    std::array<int, HolidayTable::kSlots> key{};
    for (int i = 1; i <= n; ++i)
        key[i] = monthDayKey(table.HolidayDates[i]);
    for (int pass = 1; pass < n; ++pass) {
        for (int j = 1; j < n; ++j) {
            // Holiday j goes after holiday j + 1 unless its month and day come earlier.
            if (key[j] >= key[j + 1]) {
                std::swap(key[j], key[j + 1]);
                std::swap(table.HolidayDates[j], table.HolidayDates[j + 1]);
                std::swap(table.HolidayNames[j], table.HolidayNames[j + 1]);
            }
        }
    }
}

AddOutcome addHoliday(HolidayTable& table, TDateTime date, const AnsiString& name) {
    AddOutcome outcome = AddOutcome::Added;
    const int n = count(table);
    int i = 1;
    // The same calendar day, year included: another year's day is another holiday.
    while (i <= n && wholeDay(table.HolidayDates[i]) != wholeDay(date))
        ++i;
    if (i <= n) {
        table.HolidayNames[i] = name;
        outcome = AddOutcome::Renamed;
    } else {
        if (n >= HolidayTable::kMaxHolidays)
            return AddOutcome::Full;
        table.HolidayCount = n + 1;
        table.HolidayDates[n + 1] = date;
        table.HolidayNames[n + 1] = name;
    }
    sortByMonthAndDay(table);
    return outcome;
}

QString listIsFullMessage() {
    return QStringLiteral("The list is full: it holds %1 holidays. Delete one before adding "
                          "another.")
        .arg(HolidayTable::kMaxHolidays);
}

void removeHoliday(HolidayTable& table, int slot) {
    const int n = count(table);
    if (slot < 1 || slot > n)
        return;
    for (int i = slot; i < n; ++i) {
        table.HolidayDates[i] = table.HolidayDates[i + 1];
        table.HolidayNames[i] = table.HolidayNames[i + 1];
    }
    table.HolidayCount = n - 1;
}

std::vector<int> rebuildOrder(const HolidayTable& table) {
    const int n = count(table);
    std::vector<int> slotOrder(static_cast<std::size_t>(n));
    std::iota(slotOrder.begin(), slotOrder.end(), 1);
    for (int i = 1; i < n; ++i)
        if (monthDayKey(table.HolidayDates[i]) > monthDayKey(table.HolidayDates[i + 1]))
            return slotOrder;

    // Adding the holidays in slot order moves holidays on the same month and day among
    // themselves only, in a way that depends on their dates and not on their names. Add them
    // once with their slot numbers as names to see where each one ends up.
    HolidayTable trial;
    for (int i = 1; i <= n; ++i)
        if (addHoliday(trial, table.HolidayDates[i], AnsiString::number(i)) != AddOutcome::Added)
            return slotOrder;
    // Slot p of the result holds the holiday added as number trial.HolidayNames[p]; for the
    // result to be `table`, that one must be holiday p.
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int p = 1; p <= n; ++p)
        order[static_cast<std::size_t>(trial.HolidayNames[p].toInt() - 1)] = p;
    return order;
}

} // namespace periodix
