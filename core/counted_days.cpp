#include "core/counted_days.h"

#include <algorithm>

namespace periodix::calendar {

namespace {

// Days are sought in a calendar by their day.
bool before(const Holiday& holiday, DayNumber day) {
    return holiday.day < day;
}

std::size_t kindOf(const Year& year) {
    return std::size_t(7 * (year.leap ? 1 : 0) + year.weekday);
}

// How many days of each kind of year count, found when first needed: a walk over many years
// meets the same kinds again and again.
class KindTotals {
public:
    int of(const Year& year, const YearDays& days) {
        int& total = totals_[kindOf(year)];
        if (total < 0)
            total = days.count();
        return total;
    }

private:
    std::array<int, 14> totals_ = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

} // namespace

// With the processor's own instruction for counting bits where it has one (nearly every x86-64
// made since 2008), chosen when the program starts: the build targets the plain x86-64, where a
// count of bits is a library call, and the period count counts the days of a kind of year for
// each kind it meets.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("popcnt", "default")))
#endif
int YearDays::count() const {
    int n = 0;
    for (const std::uint64_t bits : words)
        n += std::popcount(bits);
    return n;
}

int YearDays::nth(int from, int n, int step) const {
    std::size_t w = std::size_t(from) >> 6;
    std::uint64_t bits = words[w] & (step > 0 ? ~std::uint64_t{0} << (from & 63)
                                              : ~std::uint64_t{0} >> (63 - (from & 63)));
    for (;;) {
        if (const int here = bitCount(bits); here < n) {
            n -= here;
            w = step > 0 ? w + 1 : w - 1;
            bits = words[w];
            continue;
        }
        if (step > 0) {
            for (; n > 1; --n)
                bits &= bits - 1;
            return int(64 * w) + std::countr_zero(bits);
        }
        for (; n > 1; --n)
            bits &= ~(std::uint64_t{1} << (63 - std::countl_zero(bits)));
        return int(64 * w) + 63 - std::countl_zero(bits);
    }
}

CountedDays::CountedDays(const CalcInputs& inputs, const HolidayList& list,
                         const HolidayList& dated)
    : ticked_(inputs.weekdays), holidaysCount_(inputs.holidaysCount), annual_(list), dated_(dated) {
    for (unsigned f = 0; f < 7; ++f) {
        std::uint64_t bits = ((ticked_.mask() >> f) | (ticked_.mask() << (7 - f))) & 0x7fu;
        bits |= bits << 7;
        bits |= bits << 14;
        bits |= bits << 28;
        bits |= bits << 56;
        fromWeekday_[f] = bits;
    }
}

void CountedDays::make(std::size_t kind) const {
    if (made_ == 0) {
        // The annual list's days: in a leap year, their places; in a common year, the same up to
        // 28 February and one day earlier from March on, 29 February left out.
        const std::array<std::uint64_t, YearDays::kWords>& leap = annualDays().bits();
        annualHolidays_[1].words = leap;
        std::array<std::uint64_t, YearDays::kWords>& common = annualHolidays_[0].words;
        static_assert(kFebruary29 < 64);
        const std::uint64_t beforeFebruary29 = (std::uint64_t{1} << kFebruary29) - 1;
        for (std::size_t w = 0; w < YearDays::kWords; ++w)
            common[w] = (leap[w] >> 1) | (w + 1 < YearDays::kWords ? leap[w + 1] << 63 : 0);
        common[0] = (leap[0] & beforeFebruary29) | (common[0] & ~beforeFebruary29);
    }
    const Year year{.leap = kind >= 7, .weekday = int(kind % 7)};
    YearDays& days = kinds_[kind];
    onTicked(year, days);
    rule(days, annualHolidays_[year.leap ? 1 : 0]);
    made_ = std::uint16_t(unsigned{made_} | (1u << kind));
}

void CountedDays::onTicked(const Year& year, YearDays& days) const {
    // Word w begins on weekday weekday + 64 w, which is weekday + w modulo 7.
    std::size_t weekday = std::size_t(year.weekday);
    for (std::size_t w = 0; w < YearDays::kWords; ++w) {
        days.words[w] = fromWeekday_[weekday];
        weekday = weekday == 6 ? 0 : weekday + 1;
    }
    // No days beyond the year's last.
    const int length = year.leap ? kLeapYearDays : kLeapYearDays - 1;
    days.words.back() &= ~std::uint64_t{0} >> (64 * int(YearDays::kWords) - length);
}

std::pair<CountedDays::Dated, CountedDays::Dated> CountedDays::datedIn(const Year& year) const {
    const Dated from = std::lower_bound(dated_.begin(), dated_.end(), year.first, before);
    Dated to = from;
    while (to != dated_.end() && to->day <= year.last)
        ++to;
    return {from, to};
}

YearDays CountedDays::withDated(const Year& year, Dated from, Dated to) const {
    if (from == to)
        return ofKind(year);
    // Its kind's, the annual list's holidays left out or not, and the rule once more for the
    // holidays on exact dates.
    YearDays holidays{};
    for (; from != to; ++from)
        holidays.set(from->day - year.first);
    YearDays days = ofKind(year);
    rule(days, holidays);
    return days;
}

YearDays CountedDays::of(const Year& year) const {
    const auto [from, to] = datedIn(year);
    return withDated(year, from, to);
}

DayNumber CountedDays::nth(DayNumber start, std::int64_t n, int step) const {
    KindTotals totals;
    int number = yearOf(start);
    Year year = yearNumbered(number);
    int from = start - year.first;
    for (;;) {
        const int length = year.last - year.first + 1;
        const auto [datedFrom, datedTo] = datedIn(year);
        const bool own = datedFrom != datedTo;
        const YearDays days = own ? withDated(year, datedFrom, datedTo) : ofKind(year);
        const bool whole = from == (step > 0 ? 0 : length - 1);
        const int here = whole && !own ? totals.of(year, days)
                         : step > 0    ? days.countIn(from, length - 1)
                                       : days.countIn(0, from);
        if (here >= n)
            return year.first + days.nth(from, int(n), step);
        n -= here;
        number += step;
        year = yearBeside(year, number, step);
        from = step > 0 ? 0 : year.last - year.first;
    }
}

} // namespace periodix::calendar
