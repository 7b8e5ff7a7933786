// The offset search: the day reached by walking a number of counted days from a start day.
//
// The day reached is found in the tables of the counted days (CountedDays), a year at a time.
// The holidays met on the way are then listed year by year: the holiday list is turned once per
// call into the list of its distinct month/day entries in calendar order, each with the first
// holiday on it, and a whole year's holidays are listed at once, with the hits on ticked weekdays
// among them following from how many entries lie 0 to 6 days (modulo 7) after its 1 January and
// the weekday of that day. Only the years in which the walk starts and ends are taken holiday by
// holiday.
//
// The counters of the days visited before the result day follow from that range of days.

#include "core/counted_days.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace periodix {

namespace {

using namespace calendar;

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

// The holidays of a year in calendar order: those of the annual list in a common or leap year,
// and in a year with holidays on exact dates that the list does not hold, those too.
struct YearHolidays {
    // The annual list's in any year of the kind.
    YearHolidays(const AnnualHolidays& annual, bool leap) {
        for (int e = 0; e < annual.size; ++e) {
            const int day = dayOfYearAt(annual.place[static_cast<std::size_t>(e)], leap);
            if (day < 0)
                continue; // 29 February in a common year
            add(day, e);
        }
    }

    // `annual`'s, for the year beginning on `yearFirst`, with the holidays on exact dates at
    // `own` in `dated`, which lie in that year, in order, on days `annual` does not hold.
    YearHolidays(const YearHolidays& annual, DayNumber yearFirst, const HolidayList& dated,
                 const std::vector<std::size_t>& own) {
        int k = 0;
        for (const std::size_t d : own) {
            const int day = dated[d].day - yearFirst;
            for (; k < annual.count && annual.dayOfYear[std::size_t(k)] < day; ++k)
                add(annual.dayOfYear[std::size_t(k)], annual.item[std::size_t(k)]);
            add(day, -1 - static_cast<std::int32_t>(d));
            ++datedCount;
        }
        for (; k < annual.count; ++k)
            add(annual.dayOfYear[std::size_t(k)], annual.item[std::size_t(k)]);
    }

    void add(int day, std::int32_t what) {
        const auto i = static_cast<std::size_t>(count++);
        dayOfYear[i] = static_cast<std::int16_t>(day);
        residue[i] = static_cast<std::uint8_t>(day % 7);
        item[i] = what;
        ++byResidue[residue[i]];
    }

    static constexpr int kMost = kMaxHolidays + kLeapYearDays;
    int count = 0;
    int datedCount = 0;
    std::array<std::int16_t, kMost> dayOfYear; // 0 = 1 January
    std::array<std::uint8_t, kMost> residue;   // dayOfYear modulo 7
    // The annual entry's number, or for a holiday on an exact date, -1 - its index (a calendar
    // may hold far more dates than 16 bits can number).
    std::array<std::int32_t, kMost> item;
    std::array<int, 7> byResidue{}; // how many holidays have each residue
};

class Search {
public:
    Search(const CountedDays& counted, const HolidayList& list, const HolidayList& dated)
        : counted_(counted), ticked_(counted.ticked()), list_(list), dated_(dated),
          common_(counted.annual(), false), leap_(counted.annual(), true) {}

    // Walks to counted day number `n` (n >= 1) from `start` (examined first) in direction `step`.
    void run(DayNumber start, std::int64_t n, int step, OffsetResult& out) const {
        out.resultDay = counted_.nth(start, n, step);
        listHolidays(start, out.resultDay, step, out);

        // Every visited day but the result day, counted per ticked weekday.
        const DayNumber first = step > 0 ? start : out.resultDay + 1;
        ticked_.countEach(first, std::abs(static_cast<std::int64_t>(out.resultDay) - start),
                          out.counters.weekday);
    }

private:
    // Lists the holidays from `start` to `result` in the order walked, and counts those on ticked
    // weekdays before the result day.
    void listHolidays(DayNumber start, DayNumber result, int step, OffsetResult& out) const {
        const int firstYear = yearOf(start);
        const int lastYear = yearOf(result);
        const auto years = static_cast<std::size_t>(std::abs(lastYear - firstYear) + 1);
        Listing::begin(out.holidays, list_, years);
        std::vector<std::uint8_t>& listed = Listing::entries(out.holidays);
        listed.reserve(years * std::size_t(leap_.count));
        std::vector<HolidayMet>& listedDated = Listing::dated(out.holidays);
        if (step < 0)
            Listing::walkedBackwards(out.holidays);
        // Lists holiday `i` of a year.
        const auto list = [&](const YearHolidays& h, std::size_t i, DayNumber yearFirst) {
            if (h.item[i] >= 0) {
                listed.push_back(static_cast<std::uint8_t>(h.item[i]));
            } else {
                const Holiday& holiday = dated_[std::size_t(-1 - h.item[i])];
                listedDated.push_back({yearFirst + h.dayOfYear[i], &holiday, true});
            }
        };

        const DayNumber lo = std::min(start, result);
        const DayNumber hi = std::max(start, result);
        std::int64_t hits = 0;
        for (int number = firstYear;; number += step) {
            const Year year = yearNumbered(number);
            const std::optional<YearHolidays> withDated = yearWithDated(year);
            const YearHolidays& h = withDated ? *withDated : year.leap ? leap_ : common_;
            if (lo <= year.first && year.last <= hi &&
                (result < year.first || result > year.last)) {
                // A whole year passed, the result day beyond it.
                if (h.datedCount > 0) {
                    for (int k = step > 0 ? 0 : h.count - 1; k >= 0 && k < h.count; k += step)
                        list(h, std::size_t(k), year.first);
                } else {
                    const auto* entries = h.item.data();
                    if (step > 0)
                        listed.insert(listed.end(), entries, entries + h.count);
                    else
                        listed.insert(listed.end(), std::make_reverse_iterator(entries + h.count),
                                      std::make_reverse_iterator(entries));
                }
                hits += hitsInYear(ticked_, year.weekday, h.byResidue);
            } else {
                // Holiday by holiday, those from lo to hi.
                const std::int16_t* days = h.dayOfYear.data();
                const auto from = static_cast<std::int16_t>(std::max(lo, year.first) - year.first);
                const auto to = static_cast<std::int16_t>(std::min(hi, year.last) - year.first);
                const int first =
                    static_cast<int>(std::lower_bound(days, days + h.count, from) - days);
                const int last =
                    static_cast<int>(std::upper_bound(days, days + h.count, to) - days) - 1;
                for (int k = step > 0 ? first : last; k >= first && k <= last; k += step) {
                    const auto i = static_cast<std::size_t>(k);
                    list(h, i, year.first);
                    // A counted holiday may be the result; its own hit is then not shown.
                    if (ticked_.ticked(year.weekday + h.residue[i]) &&
                        year.first + days[i] != result)
                        ++hits;
                }
            }
            Listing::endYear(out.holidays, year.first, year.leap, listed.size());
            if (number == lastYear)
                break;
        }
        out.counters.holidayHits = static_cast<std::int32_t>(hits);
    }

    // The year's holidays with those on exact dates, when it has any the annual list does not
    // hold; else nothing (the annual list's of its kind serve).
    std::optional<YearHolidays> yearWithDated(const Year& year) const {
        const auto byDay = [](const Holiday& holiday, DayNumber day) { return holiday.day < day; };
        auto first = std::lower_bound(dated_.begin(), dated_.end(), year.first, byDay);
        auto last = std::lower_bound(first, dated_.end(), year.last + 1, byDay);
        // Of the days the annual list holds, the annual holiday is the one met.
        std::vector<std::size_t> own;
        for (auto it = first; it != last; ++it)
            if (!counted_.annualDays().holds(it->day, year))
                own.push_back(std::size_t(it - dated_.begin()));
        if (own.empty())
            return std::nullopt;
        return YearHolidays(year.leap ? leap_ : common_, year.first, dated_, own);
    }

    const CountedDays& counted_;
    const TickedWeekdays& ticked_;
    const HolidayList& list_;
    const HolidayList& dated_;
    YearHolidays common_;
    YearHolidays leap_;
};

} // namespace

// With no weekday ticked no day counts; the window never asks for that (it ticks every box
// first), and the search then stops on the start day with nothing counted. The window keeps
// `dayShift` within -3650 to 3650; the walk then stays within a few centuries of the start.
OffsetResult searchOffset(DayNumber start, std::int32_t dayShift, const CalcInputs& inputs,
                          const HolidayList& list, const HolidayList& dated) {
    OffsetResult result;
    result.resultDay = start;
    const CountedDays counted(inputs, list, dated);
    const AnnualHolidays& annual = counted.annual();
    if (noWeekdayTicked(inputs.weekdays)) {
        Listing::begin(result.holidays, list, 1);
        const Year year = yearNumbered(yearOf(start));
        const int place = leapPlace(start - year.first, year.leap);
        const int* const places = annual.place.data();
        const int* const found = std::find(places, places + annual.size, place);
        if (found != places + annual.size) {
            Listing::entries(result.holidays).push_back(std::uint8_t(found - places));
            Listing::endYear(result.holidays, year.first, year.leap, 1);
        } else if (const auto it = std::lower_bound(
                       dated.begin(), dated.end(), start,
                       [](const Holiday& holiday, DayNumber day) { return holiday.day < day; });
                   it != dated.end() && it->day == start) {
            Listing::dated(result.holidays).push_back({start, &*it, true});
        }
        return result;
    }

    const int step = dayShift > 0 ? 1 : -1;
    Search(counted, list, dated)
        .run(start, std::abs(static_cast<std::int64_t>(dayShift)) + 1, step, result);
    return result;
}

} // namespace periodix
