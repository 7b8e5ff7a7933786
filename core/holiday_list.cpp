#include "core/holiday_list.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <numeric>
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
    return int(unsigned(ymd.month())) * 32 + int(unsigned(ymd.day()));
}

} // namespace

Holiday holidayFromSerial(double serial, QByteArray name) {
    assert(isValidDaySerial(serial));
    Holiday holiday{wholeDay(serial), std::move(name), std::nullopt};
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
    return QStringLiteral("The list is full: it holds %1 holidays. Delete one before adding "
                          "another.")
        .arg(kMaxHolidays);
}

std::vector<std::size_t> rebuildOrder(const HolidayList& list) {
    const std::size_t n = list.size();
    std::vector<std::size_t> listOrder(n);
    std::iota(listOrder.begin(), listOrder.end(), std::size_t(0));
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (monthDayKey(list[i].day) > monthDayKey(list[i + 1].day))
            return listOrder;

    // Adding the holidays in list order moves holidays on the same month and day among
    // themselves only, in a way that depends on their dates and not on their names. Add them
    // once with their indexes as names to see where each one ends up.
    HolidayList trial;
    for (std::size_t i = 0; i < n; ++i)
        if (addHoliday(trial, list[i].day, QByteArray::number(qulonglong(i))) != AddOutcome::Added)
            return listOrder;
    // Entry p of the result holds the holiday added as number trial[p].name; for the result to
    // be `list`, that one must be holiday p.
    std::vector<std::size_t> order(n);
    for (std::size_t p = 0; p < n; ++p)
        order[std::size_t(trial[p].name.toULongLong())] = p;
    return order;
}

} // namespace periodix
