#pragma once
// Calendar dates as day serials: the number of days since 30 December 1899, held in a double.
// The whole part is the calendar day; a fraction (a time of day) may ride along in stored
// data but no calculation looks at it.

#include <QDate>
#include <chrono>
#include <cstdint>

using TDateTime = double;

namespace periodix {

// Whole days since 30 December 1899 (negative before it).
using DayNumber = std::int32_t;

inline constexpr DayNumber kFirstDay = -693593; // 1 January 0001
inline constexpr DayNumber kLastDay = 2958465;  // 31 December 9999

// The calendar day a serial names: its whole part, truncated towards zero as day serials are.
DayNumber wholeDay(TDateTime serial);

// True for a finite serial whose day lies from 1 January 0001 to 31 December 9999.
bool isValidDaySerial(TDateTime serial);

std::chrono::sys_days toSysDays(DayNumber day);
DayNumber fromSysDays(std::chrono::sys_days day);
DayNumber fromCivil(int year, unsigned month, unsigned day);

// 1 = Sunday, 2 = Monday, ... 7 = Saturday.
int weekdayNumber(DayNumber day);

// Between day serials and the dates Qt's widgets and locales take.
QDate toQDate(TDateTime serial);
TDateTime fromQDate(const QDate& date);

} // namespace periodix

// Run-time routines the windows are written against.
// Today, with no time of day, read through the clock seam of clock.h.
TDateTime Date();
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime serial);
void DecodeDate(TDateTime serial, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day);
TDateTime EncodeDate(int year, unsigned month, unsigned day);
