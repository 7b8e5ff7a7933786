/*
 * Puts the core's day, text and clock routines into short free functions on double serials. The
 * functions that split a serial cut it to its whole day first, so a time of day in it changes
 * nothing.
 */
#include "platform/runtime.h"

#include "core/clock.h"
#include "core/text.h"
#include "platform/exception.h"
#include <QCoreApplication>
#include <QLocale>

TDateTime Date() {
    return periodix::fromQDate(periodix::today());
}

int DayOfWeek(TDateTime serial) {
    // Shifts a count from 0 to one from 1: serial 36526, Saturday 1 January 2000, has index 6 and
    // gives 7.
    return periodix::weekdayIndex(periodix::wholeDay(serial)) + 1;
}

void DecodeDate(TDateTime serial, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day) {
    const std::chrono::year_month_day ymd = periodix::civilOf(periodix::wholeDay(serial));
    // The chrono types convert explicitly, and only to int or unsigned, so narrowing takes a
    // second cast.
    year = static_cast<std::uint16_t>(static_cast<int>(ymd.year()));
    month = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.month()));
    day = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.day()));
}

TDateTime EncodeDate(int year, unsigned month, unsigned day) {
    return periodix::fromCivil(year, month, day);
}

AnsiString Trim(const AnsiString& text) {
    return periodix::trimmed(text);
}

QString Trim(const QString& text) {
    return periodix::trimmed(text);
}

int StrToInt(const QString& text) {
    bool ok = false;
    // Plain decimal digits only: no group separators, no local digit forms.
    const int value = Trim(text).toInt(&ok, 10);
    // Empty text and numbers too big for an int end here too; the message quotes the text
    // untrimmed.
    if (!ok)
        throw periodix::Exception(
            QCoreApplication::translate("Runtime", "'%1' is not a valid integer value").arg(text));
    return value;
}

QString IntToStr(long long value) {
    return QString::number(value);
}

QString DateToStr(TDateTime serial) {
    return QLocale().toString(periodix::qDateOf(serial), periodix::shortDateFormat());
}

namespace periodix {

QDate qDateOf(TDateTime serial) {
    return toQDate(wholeDay(serial));
}

} // namespace periodix
