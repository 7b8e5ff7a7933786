#pragma once
// The counted days: the one rule that the period count, the offset search and the batches take
// them from. A day counts when its weekday is ticked and it is no holiday, or holidays count; a
// holiday is a day whose month and day the annual list holds, or a day a calendar gives as an
// exact date.
//
// The rule is applied to a whole year at once, on tables of its days with a bit a day: the
// counted days of each kind of year (leap or common, and the weekday of 1 January), and of a year
// with holidays on exact dates that the list does not hold, that year's own. The offset search
// and the batches look days up in these tables; counted() asks about one day. The period count,
// which knows how many days of its period fall on ticked weekdays and which holidays it met,
// applies the same rule to those numbers (countedOf). Internal to the counting code; its callers
// see counting.h.

#include "core/calendar_math.h"
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <optional>

namespace periodix::calendar {

// How many bits of `bits` are set, without the library call std::popcount makes on the plain
// x86-64 the build targets.
// The counts of `bits` per byte: each byte the number of its bits set.
constexpr std::uint64_t bitCountPerByte(std::uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    return (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0fu;
}
// The sum of the bytes of `counts` (up to 255).
constexpr int byteSum(std::uint64_t counts) {
    return int((counts * 0x0101010101010101u) >> 56);
}
constexpr int bitCount(std::uint64_t bits) {
    return byteSum(bitCountPerByte(bits));
}

// The year after (step 1) or before (step -1) `year`, numbered `number`.
inline Year yearBeside(const Year& year, int number, int step) {
    Year beside;
    beside.leap = std::chrono::year{number}.is_leap();
    const int length = beside.leap ? 366 : 365;
    if (step > 0) {
        beside.first = year.last + 1;
        beside.last = beside.first + length - 1;
        beside.weekday = (year.weekday + (year.last - year.first + 1)) % 7;
    } else {
        beside.last = year.first - 1;
        beside.first = beside.last - length + 1;
        beside.weekday = ((year.weekday - length) % 7 + 7) % 7;
    }
    return beside;
}

// The days of one year, a bit each: day d (0 = 1 January) is bit d % 64 of word d / 64. Not
// cleared when made: each is filled from others.
struct YearDays {
    static constexpr std::size_t kWords = (kLeapYearDays + 63) / 64;
    std::array<std::uint64_t, kWords> words;

    bool has(int day) const { return (words[std::size_t(day) >> 6] >> (day & 63)) & 1u; }
    void set(int day) { words[std::size_t(day) >> 6] |= std::uint64_t{1} << (day & 63); }
    // Leaves out the days of `other`.
    void remove(const YearDays& other) {
        for (std::size_t w = 0; w < kWords; ++w)
            words[w] &= ~other.words[w];
    }
    bool operator==(const YearDays&) const = default;

    // The days from `first` to `last` (0 to 365), both included; 0 when last < first.
    int countIn(int first, int last) const {
        if (last < first)
            return 0;
        const std::size_t lo = std::size_t(first) >> 6;
        const std::size_t hi = std::size_t(last) >> 6;
        int n = 0;
        for (std::size_t w = lo; w <= hi; ++w) {
            std::uint64_t bits = words[w];
            if (w == lo)
                bits &= ~std::uint64_t{0} << (first & 63);
            if (w == hi)
                bits &= ~std::uint64_t{0} >> (63 - (last & 63));
            n += bitCount(bits);
        }
        return n;
    }
    int count() const;
    // The `n`-th day (n >= 1) met from `from` (examined first) going forwards (step 1) or
    // backwards (step -1); there must be that many.
    int nth(int from, int n, int step) const;
};

class CountedDays {
public:
    // `dated`: holidays on exact dates besides the annual list, in order of their days.
    CountedDays(const CalcInputs& inputs, const HolidayList& list, const HolidayList& dated);

    // Whether `day` counts.
    bool counted(DayNumber day) const {
        const Year year = yearNumbered(yearOf(day));
        return of(year).has(day - year.first);
    }

    // How many of `onTicked` days on ticked weekdays count, when `holidays` of them are
    // holidays: the rule for a number of days at once.
    std::int64_t countedOf(std::int64_t onTicked, std::int64_t holidays) const {
        return holidaysCount_ ? onTicked : onTicked - holidays;
    }

    // The counted days of `year`.
    YearDays of(const Year& year) const;
    // The same for a year of its kind without holidays on exact dates of its own.
    const YearDays& ofKind(const Year& year) const { return ofKind(year.leap, year.weekday); }
    const YearDays& ofKind(bool leap, int januaryFirst) const {
        const std::size_t kind = std::size_t(7 * (leap ? 1 : 0) + januaryFirst);
        if (((unsigned{made_} >> kind) & 1u) == 0)
            make(kind);
        return kinds_[kind];
    }
    // The `n`-th counted day (n >= 1) met walking from `start` (examined first) forwards (step
    // 1) or backwards (step -1). Some weekday must be ticked.
    DayNumber nth(DayNumber start, std::int64_t n, int step) const;

    const TickedWeekdays& ticked() const { return ticked_; }
    const AnnualHolidays& annual() const { return annual_; }
    const AnnualDays& annualDays() const {
        if (!annualDays_)
            annualDays_.emplace(annual_);
        return *annualDays_;
    }

private:
    using Dated = HolidayList::const_iterator;

    // The rule, for the days of a year at once: the days of `days`, those on ticked weekdays,
    // that count with the holidays `holidays`.
    void rule(YearDays& days, const YearDays& holidays) const {
        if (!holidaysCount_)
            days.remove(holidays);
    }
    // Sets `days` to the days of `year` on ticked weekdays.
    void onTicked(const Year& year, YearDays& days) const;
    // Makes the counted days of kind `kind` of year.
    void make(std::size_t kind) const;
    // The counted days of `year`, whose holidays on exact dates are those from `from` to `to`.
    YearDays withDated(const Year& year, Dated from, Dated to) const;
    // The holidays on exact dates of `year`.
    std::pair<Dated, Dated> datedIn(const Year& year) const;

    TickedWeekdays ticked_;
    bool holidaysCount_;
    AnnualHolidays annual_;
    const HolidayList& dated_;
    // The ticked weekdays of 64 days in a row from weekday f (0 = Sunday), by f.
    std::array<std::uint64_t, 7> fromWeekday_;
    // The tables below are made when first asked for: a walk over a few years meets a few kinds
    // of year, and the period count none. A CountedDays is therefore used by one thread at a
    // time.
    mutable std::optional<AnnualDays> annualDays_;
    // The annual list's days in a common year (0) and a leap year (1).
    mutable std::array<YearDays, 2> annualHolidays_;
    // By 7 * leap + the weekday of 1 January: the counted days of the kinds of year, and a bit
    // for each kind made.
    mutable std::array<YearDays, 14> kinds_;
    mutable std::uint16_t made_ = 0;
};

} // namespace periodix::calendar
