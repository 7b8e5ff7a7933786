#pragma once
// The run-time routines and types the windows are written against: day serials (TDateTime) and
// their calendar routines, byte-string texts (AnsiString) with trimming and conversions, and the
// short date text. They are thin words over the core's own (core/day_serial.h, core/text.h).

#include "core/day_serial.h"
#include <QByteArray>
#include <QString>
#include <cstdint>

// A day serial: days since 30 December 1899 in a double; the whole part is the calendar day.
using TDateTime = double;

// Texts held by the windows (holiday names) are bytes in the system code page, kept as read.
using AnsiString = QByteArray;

// Today, with no time of day, read through the clock seam of core/clock.h.
TDateTime Date();
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime serial);
void DecodeDate(TDateTime serial, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day);
TDateTime EncodeDate(int year, unsigned month, unsigned day);

// Removes every character of code 32 or below from both ends.
AnsiString Trim(const AnsiString& text);
QString Trim(const QString& text);

// A decimal integer with an optional sign, nothing around it but blanks and control characters.
// Throws periodix::Exception("'TEXT' is not a valid integer value") for anything else,
// including numbers beyond 32 bits.
int StrToInt(const QString& text);

// Integer to plain decimal text: no group separators, a leading "-" when negative.
QString IntToStr(long long value);

// The day in the user's short date format (the default locale, which is the system's unless the
// program sets another), always with a four-digit year.
QString DateToStr(TDateTime serial);

namespace periodix {
// The date Qt's widgets take for a day serial. (The other way, core/day_serial.h's fromQDate
// gives the day, which is its own serial.)
QDate qDateOf(TDateTime serial);
} // namespace periodix
