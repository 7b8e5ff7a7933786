/*
 * Converts between day numbers, calendar dates and QDate by way of sys_days, so one epoch constant
 * fixes the numbering in both directions; stored doubles are only cut or range-checked.
 */
#include "core/day_serial.h"

#include <cmath>

namespace periodix {

namespace {
// 30 December 1899 counted from the system clock's epoch, 1 January 1970.
constexpr std::chrono::sys_days kSerialEpoch =
    std::chrono::sys_days{std::chrono::year{1899} / std::chrono::December / 30};
} // namespace

std::chrono::sys_days toSysDays(DayNumber day) {
    return kSerialEpoch + std::chrono::days{day};
}

DayNumber fromSysDays(std::chrono::sys_days day) {
    return static_cast<DayNumber>((day - kSerialEpoch).count());
}

// Expects a real date: a day past the month's end runs on, so 31 April counts as 1 May.
DayNumber fromCivil(int year, unsigned month, unsigned day) {
    return fromSysDays(std::chrono::sys_days{std::chrono::year{year} / std::chrono::month{month} /
                                             std::chrono::day{day}});
}

std::chrono::year_month_day civilOf(DayNumber day) {
    return std::chrono::year_month_day{toSysDays(day)};
}

int yearOf(DayNumber day) {
    return static_cast<int>(civilOf(day).year());
}

// The cast needs a value that fits DayNumber, so isValidDaySerial comes first; -1.5 gives -1.
DayNumber wholeDay(double serial) {
    return static_cast<DayNumber>(std::trunc(serial));
}

// The limits are open and one day out because wholeDay cuts towards zero: 2958465.9 still names
// the last day.
bool isValidDaySerial(double serial) {
    return std::isfinite(serial) && serial > kFirstDay - 1 && serial < kLastDay + 1;
}

QDate toQDate(DayNumber day) {
    const std::chrono::year_month_day ymd = civilOf(day);
    return QDate(static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                 static_cast<int>(unsigned(ymd.day())));
}

DayNumber fromQDate(const QDate& date) {
    return fromCivil(date.year(), static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()));
}

} // namespace periodix
