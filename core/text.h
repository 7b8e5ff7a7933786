#pragma once
// Text routines: byte strings in the system code page, trimming, integer conversion and the
// short date text shown in the windows.

#include "core/day_serial.h"
#include <QByteArray>
#include <QString>
#include <optional>

// Texts held by the program (holiday names) are bytes in the system code page, kept as read.
using AnsiString = QByteArray;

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
// The short date format of the default locale with the year widened to four digits.
QString shortDateFormat();
// Converts between program texts and the strings shown on screen.
QString toDisplay(const AnsiString& text);
AnsiString fromDisplay(const QString& text);
// The bytes as text when they are valid UTF-8, else nothing.
std::optional<QString> strictUtf8(const QByteArray& bytes);
} // namespace periodix
