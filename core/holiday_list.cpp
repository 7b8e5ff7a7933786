/*
 * Builds holidays from stored day serials, keeps a list of them in month-and-day order, and finds
 * the one falling on a given day. Adding sorts the list again, and the lookup returns the first
 * match, so the order the sort leaves decides which of two holidays on the same month and day is
 * found.
 */
#include "core/holiday_list.h"

#include <QCoreApplication>
#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

namespace periodix {

namespace {

std::uint64_t bitsOf(double serial) {
    std::uint64_t bits;
    std::memcpy(&bits, &serial, sizeof bits);
    return bits;
}

// Month and day as one number that orders like them.
int monthDayKey(DayNumber day) {
    const std::chrono::year_month_day ymd = civilOf(day);
    // 32 exceeds any day number, so months never overlap: January 31 gives 63, February 1 gives
    // 65.
    return int(unsigned(ymd.month())) * 32 + int(unsigned(ymd.day()));
}

} // namespace

Holiday holidayFromSerial(double serial, QByteArray name) {
    assert(isValidDaySerial(serial));
    Holiday holiday{wholeDay(serial), std::move(name), std::nullopt};
    // Comparing bits rather than values also keeps a negative zero, which == would call equal to
    // 0.
    if (bitsOf(serial) != bitsOf(double(holiday.day)))
        holiday.storedSerial = serial;
    return holiday;
}

const Holiday* matchHoliday(const HolidayList& list, DayNumber day) {
    const std::chrono::year_month_day wanted = civilOf(day);
    const std::size_t count = std::min(list.size(), std::size_t(kMaxHolidays));
    for (std::size_t i = 0; i < count; ++i) {
        const Holiday& holiday = list[i];
        if (holiday.day < kFirstDay || holiday.day > kLastDay)
            continue;
        const std::chrono::year_month_day ymd = civilOf(holiday.day);
        // The year is ignored: a holiday stored for 2020-12-25 also matches 2031-12-25.
        if (ymd.month() == wanted.month() && ymd.day() == wanted.day())
            return &holiday;
    }
    return nullptr;
}

void sortByMonthAndDay(HolidayList& list) {
    const std::size_t n = list.size();
    // The keys once, not at every comparison: an import sorts after every entry.
    std::vector<int> key(n);
    for (std::size_t i = 0; i < n; ++i)
        key[i] = monthDayKey(list[i].day);
    for (std::size_t pass = 1; pass < n; ++pass) {
        // Equal keys swap too, on every pass, so the sort is not stable: three holidays a, b, c on
        // one date end as c, a, b. Another algorithm could change which one matchHoliday returns.
        for (std::size_t j = 0; j + 1 < n; ++j) {
            // Holiday j goes after holiday j + 1 unless its month and day come earlier.
            if (key[j] >= key[j + 1]) {
                std::swap(key[j], key[j + 1]);
                std::swap(list[j], list[j + 1]);
            }
        }
    }
}

AddOutcome addHoliday(HolidayList& list, DayNumber day, const QByteArray& name) {
    AddOutcome outcome = AddOutcome::Added;
    // The same calendar day, year included: another year's day is another holiday.
    const auto same = std::find_if(list.begin(), list.end(),
                                   [day](const Holiday& holiday) { return holiday.day == day; });
    if (same != list.end()) {
        // Only the name changes, so a storedSerial survives, and renaming works even in a full
        // list.
        same->name = name;
        outcome = AddOutcome::Renamed;
    } else {
        if (list.size() >= std::size_t(kMaxHolidays))
            return AddOutcome::Full;
        list.push_back({day, name, std::nullopt});
    }
    sortByMonthAndDay(list);
    return outcome;
}

QString listIsFullMessage() {
    return QCoreApplication::translate(
               "HolidayList", "The list is full: it holds %1 holidays. Delete one before adding "
                              "another.")
        .arg(kMaxHolidays);
}

} // namespace periodix
