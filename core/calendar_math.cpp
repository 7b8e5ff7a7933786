#include "core/calendar_math.h"

#include <algorithm>
#include <chrono>

namespace periodix::calendar {

namespace {

// The place of a day in its year. Holiday dates of one table mostly share their year, so the
// year found last is kept.
class PlaceInYear {
public:
    int of(DayNumber day) {
        if (day < year_.first || day > year_.last)
            year_ = yearNumbered(yearNumberOf(day));
        return leapPlace(day - year_.first, year_.leap);
    }

private:
    Year year_{.first = 1, .last = 0}; // empty to begin with
};

} // namespace

Year yearNumbered(int number) {
    const std::chrono::year y{number};
    Year year;
    year.leap = y.is_leap();
    year.first = fromSysDays(std::chrono::sys_days{y / std::chrono::January / 1});
    year.last = year.first + (year.leap ? 365 : 364);
    year.weekday = weekdayIndex(year.first);
    return year;
}

int yearNumberOf(DayNumber day) {
    return static_cast<int>(std::chrono::year_month_day{toSysDays(day)}.year());
}

AnnualHolidays::AnnualHolidays(const HolidayTable& table) {
    const int count = std::clamp<int>(table.HolidayCount, 0, HolidayTable::kMaxHolidays);
    // The places of the slots' days in slot order, -1 for a slot that holds no calendar day.
    std::array<int, HolidayTable::kMaxHolidays> placeOfSlot;
    bool increasing = true;
    int previous = -1;
    PlaceInYear placeInYear;
    for (int i = 1; i <= count; ++i) {
        const TDateTime date = table.HolidayDates[static_cast<std::size_t>(i)];
        // isValidDaySerial and wholeDay, written out here as they run for every slot on every
        // call: a comparison fails for NaN, and the conversion truncates towards zero.
        const int p = date > kFirstDay - 1 && date < kLastDay + 1
                          ? placeInYear.of(static_cast<DayNumber>(date))
                          : -1;
        placeOfSlot[static_cast<std::size_t>(i - 1)] = p;
        increasing = increasing && p > previous;
        previous = p;
    }
    if (increasing) {
        // In calendar order without repeats, as the holiday list keeps the table: entry e is
        // slot e + 1. Skipping the sorting below saves about a quarter of a period count over
        // a full table.
        size = count;
        std::copy_n(placeOfSlot.begin(), count, place.begin());
        for (int e = 0; e < count; ++e)
            slot[static_cast<std::size_t>(e)] = static_cast<std::uint8_t>(e + 1);
        return;
    }

    // The lowest slot holding each place, and a bit for each place taken.
    std::array<std::uint8_t, kLeapYearDays> firstSlot;
    std::array<std::uint64_t, (kLeapYearDays + 63) / 64> taken{};
    for (int i = count; i >= 1; --i) { // downwards, so the lowest slot is written last
        const int p = placeOfSlot[static_cast<std::size_t>(i - 1)];
        if (p < 0)
            continue;
        firstSlot[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(i);
        taken[static_cast<std::size_t>(p / 64)] |= std::uint64_t{1} << (p % 64);
    }
    // The places taken in increasing order, which is calendar order.
    for (std::size_t word = 0; word < taken.size(); ++word) {
        for (std::uint64_t bits = taken[word]; bits != 0; bits &= bits - 1) {
            const int p = static_cast<int>(64 * word) + std::countr_zero(bits);
            place[static_cast<std::size_t>(size)] = p;
            slot[static_cast<std::size_t>(size)] = firstSlot[static_cast<std::size_t>(p)];
            ++size;
        }
    }
}

} // namespace periodix::calendar
