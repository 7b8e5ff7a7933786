#pragma once
// Calendar days as the program counts them: whole days since 30 December 1899 (negative before
// it), the one day type of every calculation. holidays.dat stores a day as a day serial, that
// number in a double whose fraction (a time of day) may ride along in stored data; no
// calculation looks at the fraction.

#include <QDate>
#include <chrono>
#include <cstdint>

namespace periodix {

using DayNumber = std::int32_t;

inline constexpr DayNumber kFirstDay = -693593; // 1 January 0001
inline constexpr DayNumber kLastDay = 2958465;  // 31 December 9999

// 0 = Sunday ... 6 = Saturday. Day 0 (30 December 1899) was a Saturday; the day is first moved
// by a multiple of 7 to above zero, for an unsigned remainder.
constexpr int weekdayIndex(DayNumber day) {
    constexpr std::int64_t kWeeksAhead = 7 * 100'000'000;
    return static_cast<int>(static_cast<std::uint32_t>(day + kWeeksAhead + 6) % 7u);
}

std::chrono::sys_days toSysDays(DayNumber day);
DayNumber fromSysDays(std::chrono::sys_days day);
DayNumber fromCivil(int year, unsigned month, unsigned day);
std::chrono::year_month_day civilOf(DayNumber day);
int yearOf(DayNumber day);

// Day serials. The calendar day a serial names is its whole part, truncated towards zero.
DayNumber wholeDay(double serial);
// True for a finite serial whose day lies from 1 January 0001 to 31 December 9999.
bool isValidDaySerial(double serial);

// Between days and the dates Qt's widgets and locales take.
QDate toQDate(DayNumber day);
DayNumber fromQDate(const QDate& date);

} // namespace periodix
