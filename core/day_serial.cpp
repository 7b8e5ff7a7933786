#include "core/day_serial.h"

#include "core/clock.h"
#include <cmath>

namespace periodix {

namespace {
// 30 December 1899 counted from the system clock's epoch, 1 January 1970.
constexpr std::chrono::sys_days kSerialEpoch =
    std::chrono::sys_days{std::chrono::year{1899} / std::chrono::December / 30};
} // namespace

DayNumber wholeDay(TDateTime serial) {
    return static_cast<DayNumber>(std::trunc(serial));
}

bool isValidDaySerial(TDateTime serial) {
    return std::isfinite(serial) && serial > kFirstDay - 1 && serial < kLastDay + 1;
}

std::chrono::sys_days toSysDays(DayNumber day) {
    return kSerialEpoch + std::chrono::days{day};
}

DayNumber fromSysDays(std::chrono::sys_days day) {
    return static_cast<DayNumber>((day - kSerialEpoch).count());
}

DayNumber fromCivil(int year, unsigned month, unsigned day) {
    return fromSysDays(std::chrono::sys_days{std::chrono::year{year} / std::chrono::month{month} /
                                             std::chrono::day{day}});
}

int weekdayNumber(DayNumber day) {
    return static_cast<int>(std::chrono::weekday{toSysDays(day)}.c_encoding()) + 1;
}

QDate toQDate(TDateTime serial) {
    std::uint16_t year = 0, month = 0, day = 0;
    DecodeDate(serial, year, month, day);
    return QDate(year, month, day);
}

TDateTime fromQDate(const QDate& date) {
    return fromCivil(date.year(), static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()));
}

} // namespace periodix

TDateTime Date() {
    return periodix::fromQDate(periodix::today());
}

int DayOfWeek(TDateTime serial) {
    return periodix::weekdayNumber(periodix::wholeDay(serial));
}

void DecodeDate(TDateTime serial, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day) {
    const std::chrono::year_month_day ymd{periodix::toSysDays(periodix::wholeDay(serial))};
    year = static_cast<std::uint16_t>(static_cast<int>(ymd.year()));
    month = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.month()));
    day = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.day()));
}

TDateTime EncodeDate(int year, unsigned month, unsigned day) {
    return periodix::fromCivil(year, month, day);
}
