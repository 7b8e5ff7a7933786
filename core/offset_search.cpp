// The offset search: the day reached by walking a number of counted days from a start day.
//
// The walk is not done day by day. The holiday list is turned once per call into the list of
// its distinct month/day entries in calendar order, each with the first holiday on it, and
// the holiday days are generated from that list year by year along the walk. Between two holiday
// days every day is an ordinary day, and any seven consecutive days hold exactly one day of each
// weekday, so the ticked days in such a stretch are counted arithmetically and the day reached in
// it is found by jumping whole weeks. A whole year is passed in one step: the holidays on ticked
// weekdays in it follow from how many entries lie 0 to 6 days (modulo 7) after its 1 January and
// the weekday of that day. Only the years in which the walk starts and ends are taken holiday by
// holiday.
//
// The counters of the days visited before the result day follow from that range of days; the
// holidays met are gathered along the way.

#include "core/calendar_math.h"

#include <algorithm>
#include <cstdlib>

namespace periodix {

namespace {

using namespace calendar;

// The `n`-th ticked day (n >= 1) met walking from `from` (examined first) in direction `step`,
// on days that are all ordinary.
DayNumber nthTicked(const TickedWeekdays& ticked, DayNumber from, std::int64_t n, int step) {
    const std::int64_t weeks = (n - 1) / ticked.perWeek();
    n -= weeks * ticked.perWeek();
    DayNumber day = static_cast<DayNumber>(from + step * 7 * weeks);
    for (;; day += step)
        if (ticked.tickedDay(day) && --n == 0)
            return day;
}

// Holidays on ticked weekdays in a year whose 1 January falls on weekday `januaryFirst`, given
// how many of its holidays lie 0 to 6 days (modulo 7) after 1 January.
int hitsInYear(const TickedWeekdays& ticked, int januaryFirst,
               const std::array<int, 7>& byResidue) {
    int hits = 0;
    for (int r = 0; r < 7; ++r)
        if (ticked.ticked(januaryFirst + r))
            hits += byResidue[static_cast<std::size_t>(r)];
    return hits;
}

// The holidays of one kind of year (common or leap), in calendar order.
struct YearHolidays {
    YearHolidays(const AnnualHolidays& annual, bool leap) {
        for (int e = 0; e < annual.size; ++e) {
            const int day = dayOfYearAt(annual.place[static_cast<std::size_t>(e)], leap);
            if (day < 0)
                continue; // 29 February in a common year
            const auto i = static_cast<std::size_t>(count++);
            dayOfYear[i] = static_cast<std::int16_t>(day);
            residue[i] = static_cast<std::uint8_t>(day % 7);
            entry[i] = static_cast<std::uint8_t>(e);
            ++byResidue[residue[i]];
        }
    }

    int count = 0;
    std::array<std::int16_t, kMaxHolidays> dayOfYear{}; // 0 = 1 January
    std::array<std::uint8_t, kMaxHolidays> residue{};   // dayOfYear modulo 7
    std::array<std::uint8_t, kMaxHolidays> entry{};     // its number among the annual entries
    std::array<int, 7> byResidue{};                     // how many entries have each residue
};

class Search {
public:
    Search(const CalcInputs& inputs, const HolidayList& list, const AnnualHolidays& annual)
        : ticked_(inputs.weekdays), holidaysCount_(inputs.holidaysCount), list_(list),
          common_(annual, false), leap_(annual, true) {}

    // Walks to counted day number `n` (n >= 1) from `start` (examined first) in direction `step`.
    void run(DayNumber start, std::int64_t n, int step, OffsetResult& out) const {
        out.resultDay = walkYears(start, n, step, out);

        // Every visited day but the result day, counted per ticked weekday.
        const DayNumber first = step > 0 ? start : out.resultDay + 1;
        ticked_.countEach(first, std::abs(static_cast<std::int64_t>(out.resultDay) - start),
                          out.counters.weekday);
    }

private:
    // Fills in the holidays met and returns the result day.
    DayNumber walkYears(DayNumber start, std::int64_t n, int step, OffsetResult& out) const {
        // About as many years as the walk will pass, each listing every entry.
        const auto years = static_cast<std::size_t>(
            std::min<std::int64_t>(n * 7 / (ticked_.perWeek() * 365) + 2, 100));
        Listing::begin(out.holidays, list_, years);
        std::vector<std::uint8_t>& listed = Listing::entries(out.holidays);
        listed.reserve(years * std::size_t(leap_.count));

        std::int64_t hits = 0;
        DayNumber next = start; // the first day not yet examined
        for (int number = yearOf(start);; number += step) {
            const Year year = yearNumbered(number);
            const YearHolidays& h = year.leap ? leap_ : common_;
            const DayNumber end = step > 0 ? year.last : year.first;
            // The entries listed from here on fall in this year.
            const auto finish = [&](DayNumber result) {
                Listing::endYear(out.holidays, year.first, year.leap, listed.size());
                out.counters.holidayHits = static_cast<std::int32_t>(hits);
                return result;
            };

            if (next == (step > 0 ? year.first : year.last)) {
                // A whole year ahead: pass it in one step when the result lies beyond it.
                const int yearHits = hitsInYear(ticked_, year.weekday, h.byResidue);
                const std::int64_t counted =
                    ticked_.inRange(year.first, year.last) - (holidaysCount_ ? 0 : yearHits);
                if (counted < n) {
                    const std::uint8_t* entries = h.entry.data();
                    if (step > 0)
                        listed.insert(listed.end(), entries, entries + h.count);
                    else
                        listed.insert(listed.end(), std::make_reverse_iterator(entries + h.count),
                                      std::make_reverse_iterator(entries));
                    Listing::endYear(out.holidays, year.first, year.leap, listed.size());
                    hits += yearHits;
                    n -= counted;
                    next = end + step;
                    continue;
                }
            }

            // Holiday by holiday from `next` on, the stretches between them counted at once.
            const std::int16_t* days = h.dayOfYear.data();
            const auto from = static_cast<std::int16_t>(next - year.first);
            int k = step > 0
                        ? static_cast<int>(std::lower_bound(days, days + h.count, from) - days)
                        : static_cast<int>(std::upper_bound(days, days + h.count, from) - days) - 1;
            for (; k >= 0 && k < h.count; k += step) {
                const auto i = static_cast<std::size_t>(k);
                const DayNumber holiday = year.first + days[i];
                const std::int64_t plain = step > 0 ? ticked_.inRange(next, holiday - 1)
                                                    : ticked_.inRange(holiday + 1, next);
                if (plain >= n)
                    return finish(nthTicked(ticked_, next, n, step));
                n -= plain;
                listed.push_back(h.entry[i]);
                if (ticked_.ticked(year.weekday + h.residue[i])) {
                    // A counted holiday may be the result; its own hit is then not shown.
                    if (holidaysCount_ && --n == 0)
                        return finish(holiday);
                    ++hits;
                }
                next = holiday + step;
            }
            const std::int64_t plain =
                step > 0 ? ticked_.inRange(next, end) : ticked_.inRange(end, next);
            if (plain >= n)
                return finish(nthTicked(ticked_, next, n, step));
            n -= plain;
            Listing::endYear(out.holidays, year.first, year.leap, listed.size());
            next = end + step;
        }
    }

    TickedWeekdays ticked_;
    bool holidaysCount_;
    const HolidayList& list_;
    YearHolidays common_;
    YearHolidays leap_;
};

} // namespace

// With no weekday ticked no day counts; the window never asks for that (it ticks every box
// first), and the search then stops on the start day with nothing counted. The window keeps
// `dayShift` within -3650 to 3650; the walk then stays within a few centuries of the start.
OffsetResult searchOffset(DayNumber start, std::int32_t dayShift, const CalcInputs& inputs,
                          const HolidayList& list) {
    OffsetResult result;
    result.resultDay = start;
    const AnnualHolidays annual(list);
    if (noWeekdayTicked(inputs.weekdays)) {
        Listing::begin(result.holidays, list, 1);
        const Year year = yearNumbered(yearOf(start));
        const int place = leapPlace(start - year.first, year.leap);
        const int* const places = annual.place.data();
        const int* const found = std::find(places, places + annual.size, place);
        if (found != places + annual.size) {
            Listing::entries(result.holidays).push_back(std::uint8_t(found - places));
            Listing::endYear(result.holidays, year.first, year.leap, 1);
        }
        return result;
    }

    const int step = dayShift > 0 ? 1 : -1;
    Search(inputs, list, annual)
        .run(start, std::abs(static_cast<std::int64_t>(dayShift)) + 1, step, result);
    return result;
}

} // namespace periodix
