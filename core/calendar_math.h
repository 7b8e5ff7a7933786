#pragma once
// Calendar arithmetic shared by the period count, the offset search and the batch count:
// weekdays as bit sets, calendar years, and the holiday list as annual dates. Internal to the
// counting code; its callers see counting.h.

#include "core/counting.h"
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>

namespace periodix::calendar {

// How many bits of a 7-bit set are set. A table rather than std::popcount: on the plain x86-64
// the build targets, std::popcount is a library call, and the offset search counts a run of
// weekdays for every stretch between two holidays.
inline constexpr std::array<std::uint8_t, 128> kBitCount = [] {
    std::array<std::uint8_t, 128> counts{};
    for (unsigned bits = 0; bits < counts.size(); ++bits)
        counts[bits] = static_cast<std::uint8_t>(std::popcount(bits));
    return counts;
}();

// The ticked weekdays as bits 0 (Sunday) to 6 (Saturday), repeated in bits 7 to 13 so that a
// run of up to seven weekdays starting on any weekday is a plain shift and mask.
class TickedWeekdays {
public:
    explicit TickedWeekdays(const WeekdayTicks& ticks) {
        for (int w = 0; w < 7; ++w)
            if (ticks[static_cast<std::size_t>(w)])
                mask_ |= 1u << w;
        twice_ = mask_ | (mask_ << 7);
        perWeek_ = kBitCount[mask_];
    }

    // Bits 0 (Sunday) to 6 (Saturday).
    unsigned mask() const { return mask_; }
    int perWeek() const { return perWeek_; }
    // `weekday` from 0 to 13, the second week standing for the first.
    bool ticked(int weekday) const { return (twice_ >> weekday) & 1u; }
    bool tickedDay(DayNumber day) const { return ticked(weekdayIndex(day)); }

    // How many of the `length` (0 to 6) weekdays from `first` on are ticked.
    int inRun(int first, int length) const {
        return kBitCount[(twice_ >> first) & ((1u << length) - 1u)];
    }

    // Ticked days from `lo` to `hi`, both included; 0 when `hi` lies before `lo`.
    std::int64_t inRange(DayNumber lo, DayNumber hi) const {
        if (hi < lo)
            return 0;
        const auto n = static_cast<std::uint32_t>(hi - lo) + 1u;
        return std::int64_t{n / 7u} * perWeek_ + inRun(weekdayIndex(lo), static_cast<int>(n % 7u));
    }

    // Counts the `days` days (0 or more) from `first` on into `perWeekday`, indexed by weekday:
    // each ticked weekday once per whole week, and once more when it is among the days left
    // over. The others are left as they are. Returns the days counted.
    std::int64_t countEach(DayNumber first, std::int64_t days,
                           std::array<std::int32_t, 7>& perWeekday) const {
        const int firstWeekday = weekdayIndex(first);
        const std::int64_t weeks = days / 7;
        const int rest = static_cast<int>(days % 7);
        std::int64_t total = 0;
        for (int w = 0; w < 7; ++w) {
            if (!ticked(w))
                continue;
            const std::int64_t n = weeks + ((w - firstWeekday + 7) % 7 < rest ? 1 : 0);
            perWeekday[static_cast<std::size_t>(w)] = static_cast<std::int32_t>(n);
            total += n;
        }
        return total;
    }

private:
    unsigned mask_ = 0;
    unsigned twice_ = 0;
    int perWeek_ = 0;
};

struct Year {
    DayNumber first = 0; // 1 January
    DayNumber last = 0;  // 31 December
    bool leap = false;
    int weekday = 0; // of 1 January, as weekdayIndex
};

Year yearNumbered(int number);
int yearNumberOf(DayNumber day);

// Days of the year are numbered from 0 = 1 January. Numbered as in a leap year, every month and
// day has a place: 29 February is place 59, and the days of a common year from March on take
// the place one after their own number.
inline constexpr int kFebruary29 =
    (std::chrono::sys_days{std::chrono::year{2001} / std::chrono::March / 1} -
     std::chrono::sys_days{std::chrono::year{2001} / std::chrono::January / 1})
        .count();
inline constexpr int kLeapYearDays =
    (std::chrono::sys_days{std::chrono::year{2001} / std::chrono::January / 1} -
     std::chrono::sys_days{std::chrono::year{2000} / std::chrono::January / 1})
        .count();

// The place of day `dayOfYear` of a leap or common year.
constexpr int leapPlace(int dayOfYear, bool leap) {
    return !leap && dayOfYear >= kFebruary29 ? dayOfYear + 1 : dayOfYear;
}

// The day of a leap or common year at `place`; -1 for 29 February in a common year.
constexpr int dayOfYearAt(int place, bool leap) {
    if (leap || place < kFebruary29)
        return place;
    return place == kFebruary29 ? -1 : place - 1;
}

// The holiday list as annual dates: its distinct months and days in calendar order ("entries"),
// each with the first holiday of the list on it, the one matchHoliday finds.
struct AnnualHolidays {
    explicit AnnualHolidays(const HolidayList& list);

    int size = 0;
    std::array<int, kMaxHolidays> place;          // increasing
    std::array<std::uint8_t, kMaxHolidays> index; // of the holiday in the list
};

// The days of the year the annual list holds, by their places.
class AnnualDays {
public:
    explicit AnnualDays(const AnnualHolidays& annual) {
        // The places increase: each word is made in a register and stored once.
        std::size_t word = 0;
        std::uint64_t bits = 0;
        for (int e = 0; e < annual.size; ++e) {
            const auto p = unsigned(annual.place[std::size_t(e)]);
            if (p / 64 != word) {
                bits_[word] = bits;
                word = p / 64;
                bits = 0;
            }
            bits |= std::uint64_t{1} << (p % 64);
        }
        bits_[word] = bits;
    }
    // Bit p % 64 of word p / 64 for each place p held.
    const std::array<std::uint64_t, (kLeapYearDays + 63) / 64>& bits() const { return bits_; }
    bool holdsPlace(int place) const {
        return (bits_[std::size_t(place / 64)] >> (place % 64)) & 1u;
    }
    // Whether the list holds the month and day of `day` (in `year`).
    bool holds(DayNumber day, const Year& year) const {
        return holdsPlace(leapPlace(day - year.first, year.leap));
    }

private:
    std::array<std::uint64_t, (kLeapYearDays + 63) / 64> bits_{};
};

// How the calculations fill in the holidays they met (HolidaysMet): entry numbers, a run of them
// per year.
struct Listing {
    // Starts an empty listing of the entries of AnnualHolidays(list), with room for runs of
    // about `years` years.
    static void begin(HolidaysMet& met, const HolidayList& list, std::size_t years);
    static std::vector<std::uint8_t>& entries(HolidaysMet& met) { return met.entries_; }
    // The holidays on exact dates met, in the order met.
    static std::vector<HolidayMet>& dated(HolidaysMet& met) { return met.dated_; }
    // The calculation walked backwards: the days met come in decreasing order.
    static void walkedBackwards(HolidaysMet& met) { met.backwards_ = true; }
    // The entries listed since the last year ended, up to entry `end`, fall in the year that
    // begins on `yearFirst`.
    static void endYear(HolidaysMet& met, DayNumber yearFirst, bool leap, std::size_t end) {
        if (end != (met.runs_.empty() ? 0 : met.runs_.back().end)) // else nothing in the year
            met.runs_.push_back({yearFirst, leap, end});
    }
};

} // namespace periodix::calendar
