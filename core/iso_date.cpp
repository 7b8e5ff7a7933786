/*
 * Reads and writes ten-character dates, going through a civil date (year, month, day) on the way
 * to a day number. All the readers end in parseIsoCivil, which alone decides what is a date; the
 * forms around it convert QString to bytes, take "today" or turn the result into a day number. A
 * problem found there is handed up unchanged, so its wording reaches the user from whichever
 * reader was called. Writing splits the day number again and sets the digits by hand.
 */
#include "core/iso_date.h"

#include "core/clock.h"
#include <QByteArrayView>
#include <QCoreApplication>
#include <charconv>

namespace periodix {

namespace {

// The `width` digits at `text`, or -1: no sign, no blank, nothing but digits.
int digits(std::string_view text, std::size_t at, std::size_t width) {
    // Does not check the length of `text`: the caller must make sure that at + width lies within
    // it.
    unsigned value = 0;
    const char* first = text.data() + at;
    const char* last = first + width;
    if (*first < '0' || *first > '9')
        return -1;
    // from_chars stops at the first character that is no digit, so the test of `end` is what
    // refuses "2-" for a two-digit field.
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last ? static_cast<int>(value) : -1;
}

Problem invalid(QString message) {
    return Problem{Problem::Cause::Invalid, std::move(message)};
}

} // namespace

Result<CivilDate> parseIsoCivil(std::string_view text) {
    constexpr std::size_t kLength = 10;
    // The length is tested first, since the indexes 4 and 7 and the calls of digits below rely on
    // ten characters.
    if (text.size() != kLength || text[4] != '-' || text[7] != '-')
        return invalid(QCoreApplication::translate("IsoDate", "expected a date as YYYY-MM-DD"));
    const int year = digits(text, 0, 4);
    const int month = digits(text, 5, 2);
    const int day = digits(text, 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return invalid(QCoreApplication::translate("IsoDate", "expected a date as YYYY-MM-DD"));
    if (year < 1)
        return invalid(QCoreApplication::translate(
            "IsoDate", "the year is 0000; years run from 0001 to 9999"));
    if (month < 1 || month > 12)
        return invalid(
            QCoreApplication::translate("IsoDate", "the month is %1; months run from 01 to 12")
                .arg(month, 2, 10, QLatin1Char('0')));
    // The month is known to be 1 to 12 here, so ok() decides on the day alone: 2023-02-29 and a
    // day 00 both fail, 2024-02-29 passes.
    const std::chrono::year_month_day ymd{std::chrono::year{year},
                                          std::chrono::month{unsigned(month)},
                                          std::chrono::day{unsigned(day)}};
    if (!ymd.ok())
        return invalid(QCoreApplication::translate("IsoDate", "there is no day %1 in %2-%3")
                           .arg(day, 2, 10, QLatin1Char('0'))
                           .arg(year, 4, 10, QLatin1Char('0'))
                           .arg(month, 2, 10, QLatin1Char('0')));
    return CivilDate{year, month, day};
}

Result<DayNumber> parseIsoDate(std::string_view text) {
    const Result<CivilDate> civil = parseIsoCivil(text);
    if (!civil)
        return civil.problem();
    return fromCivil(civil->year, unsigned(civil->month), unsigned(civil->day));
}

Result<DayNumber> parseIsoDate(const QString& text) {
    // A character beyond Latin-1 turns into '?', which no date holds.
    const QByteArray latin = text.toLatin1();
    return parseIsoDate(std::string_view(latin.constData(), std::size_t(latin.size())));
}

Result<CivilDate> readUserDay(std::string_view text, const CivilDate& today) {
    // The length test keeps the five-byte view inside `text`; whatever is not "today" must be a
    // full date.
    if (text.size() == 5 &&
        QByteArrayView(text.data(), 5).compare("today", Qt::CaseInsensitive) == 0)
        return today;
    return parseIsoCivil(text);
}

Result<CivilDate> parseUserCivil(std::string_view text) {
    const QDate now = today();
    return readUserDay(text, CivilDate{now.year(), now.month(), now.day()});
}

Result<DayNumber> parseUserDate(const QString& text) {
    const QByteArray latin = text.toLatin1();
    const Result<CivilDate> civil =
        parseUserCivil(std::string_view(latin.constData(), std::size_t(latin.size())));
    if (!civil)
        return civil.problem();
    return fromCivil(civil->year, unsigned(civil->month), unsigned(civil->day));
}

void formatIsoDate(DayNumber day, char* out) {
    const std::chrono::year_month_day ymd{toSysDays(day)};
    // Fills from the last digit to the first, with leading zeros: year 33 gives "0033". No
    // terminating zero is written.
    const auto put = [](char* at, unsigned value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            at[i] = char('0' + value % 10);
    };
    put(out, unsigned(int(ymd.year())), 4);
    out[4] = '-';
    put(out + 5, unsigned(ymd.month()), 2);
    out[7] = '-';
    put(out + 8, unsigned(ymd.day()), 2);
}

QString formatIsoDate(DayNumber day) {
    char text[10];
    formatIsoDate(day, text);
    return QString::fromLatin1(text, 10);
}

} // namespace periodix
