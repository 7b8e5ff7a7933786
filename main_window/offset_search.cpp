// The offset search: the day reached by walking a number of counted days from a start day.
//
// The walk is not done day by day. The holiday table is turned once per call into the list of
// its distinct month/day entries in calendar order, each with the first slot that holds it, and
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

#include "calendar_math.h"

#include <algorithm>
#include <bit>
#include <chrono>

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
    int count = 0;
    std::array<std::int16_t, HolidayTable::kMaxHolidays> dayOfYear{}; // 0 = 1 January
    std::array<std::uint8_t, HolidayTable::kMaxHolidays> residue{};   // dayOfYear modulo 7
    std::array<std::uint8_t, HolidayTable::kMaxHolidays> slot{};
    std::array<int, 7> byResidue{}; // how many entries have each residue
};

// Days of the year are numbered from 0 = 1 January. Numbered as in a leap year, every month and
// day has a place.
constexpr std::chrono::year kLeapYear{2000};
constexpr unsigned kLeapDay = 59; // 29 February

// Days before the first of each month (1 to 12) in a leap year.
constexpr std::array<int, 13> kLeapDaysBefore = [] {
    using namespace std::chrono;
    std::array<int, 13> before{};
    for (unsigned m = 1; m <= 12; ++m)
        before[m] = static_cast<int>(
            (sys_days{kLeapYear / month{m} / 1} - sys_days{kLeapYear / January / 1}).count());
    return before;
}();

constexpr std::chrono::sys_days kSerialEpoch{std::chrono::year{1899} / std::chrono::December / 30};

// The day of a stored date in the leap year numbering, split from the serial as DecodeDate does.
int leapDayOfYear(TDateTime serial) {
    // The conversion truncates towards zero, as day serials are read.
    const std::chrono::year_month_day date{kSerialEpoch +
                                           std::chrono::days{static_cast<DayNumber>(serial)}};
    return kLeapDaysBefore[static_cast<unsigned>(date.month())] +
           static_cast<int>(static_cast<unsigned>(date.day())) - 1;
}

// The holiday table as annual dates: for each day of the (leap) year the first slot holding it.
class AnnualHolidays {
public:
    explicit AnnualHolidays(const HolidayTable& table) {
        const int count = std::clamp<int>(table.HolidayCount, 0, HolidayTable::kMaxHolidays);
        std::array<std::uint64_t, 6> taken{}; // a bit for each day of the leap year
        // From the last slot to the first, so that the lowest slot of a day is the one kept.
        for (int i = count; i >= 1; --i) {
            const TDateTime serial = table.HolidayDates[static_cast<std::size_t>(i)];
            // A slot holding no calendar day matches nothing, as in matchHoliday.
            if (!isValidDaySerial(serial))
                continue;
            const int d = leapDayOfYear(serial);
            firstSlot_[static_cast<std::size_t>(d)] = static_cast<std::uint8_t>(i);
            taken[static_cast<std::size_t>(d / 64)] |= std::uint64_t{1} << (d % 64);
        }
        // The days taken, in calendar order. A common year lacks 29 February, and the days after
        // it come one earlier.
        int leapCount = 0;
        int commonCount = 0;
        std::array<int, 7> leapResidues{};
        std::array<int, 7> commonResidues{};
        for (std::size_t word = 0; word < taken.size(); ++word) {
            for (std::uint64_t bits = taken[word]; bits != 0; bits &= bits - 1) {
                const auto d = static_cast<unsigned>(word * 64) +
                               static_cast<unsigned>(std::countr_zero(bits));
                const std::uint8_t slot = firstSlot_[d];
                put(leap_, leapCount++, d, slot, leapResidues);
                if (d != kLeapDay)
                    put(common_, commonCount++, d < kLeapDay ? d : d - 1, slot, commonResidues);
            }
        }
        leap_.count = leapCount;
        leap_.byResidue = leapResidues;
        common_.count = commonCount;
        common_.byResidue = commonResidues;
    }

    bool empty() const { return leap_.count == 0; }
    const YearHolidays& of(bool leap) const { return leap ? leap_ : common_; }

    // The slot matching a day of the year (0 = 1 January), or 0.
    int slotOn(int dayOfYear, bool leap) const {
        const int d =
            (!leap && dayOfYear >= static_cast<int>(kLeapDay)) ? dayOfYear + 1 : dayOfYear;
        return firstSlot_[static_cast<std::size_t>(d)];
    }

private:
    static void put(YearHolidays& holidays, int index, unsigned dayOfYear, std::uint8_t slot,
                    std::array<int, 7>& residues) {
        const auto i = static_cast<std::size_t>(index);
        const unsigned residue = dayOfYear % 7u;
        holidays.dayOfYear[i] = static_cast<std::int16_t>(dayOfYear);
        holidays.residue[i] = static_cast<std::uint8_t>(residue);
        holidays.slot[i] = slot;
        ++residues[residue];
    }

    std::array<std::uint8_t, 366> firstSlot_{};
    YearHolidays common_;
    YearHolidays leap_;
};

class Search {
public:
    Search(const CalcInputs& inputs, const HolidayTable& table)
        : ticked_(inputs.weekdays), holidaysCount_(inputs.holidaysCount), holidays_(table) {}

    // Walks to counted day number `n` (n >= 1) from `start` (examined first) in direction `step`.
    void run(DayNumber start, std::int64_t n, int step, OffsetResult& out) const {
        out.resultDay =
            holidays_.empty() ? nthTicked(ticked_, start, n, step) : walkYears(start, n, step, out);

        // Every visited day but the result day, counted per ticked weekday.
        const DayNumber first = step > 0 ? start : out.resultDay + 1;
        ticked_.countEach(first, std::abs(static_cast<std::int64_t>(out.resultDay) - start),
                          out.counters.weekday);
    }

    // The slot matching `day`, or 0.
    int slotOn(DayNumber day) const {
        if (holidays_.empty())
            return 0;
        const Year year = yearNumbered(yearNumberOf(day));
        return holidays_.slotOn(day - year.first, year.leap);
    }

private:
    // The walk over a non-empty table; fills in the holidays met and returns the result day.
    DayNumber walkYears(DayNumber start, std::int64_t n, int step, OffsetResult& out) const {
        // About as many years as the walk will pass, each listing every entry.
        const std::int64_t years = n * 7 / (ticked_.perWeek() * 365) + 2;
        out.holidaySlots.reserve(static_cast<std::size_t>(std::min<std::int64_t>(years, 100) *
                                                          holidays_.of(true).count));

        std::int64_t hits = 0;
        DayNumber next = start; // the first day not yet examined
        for (int number = yearNumberOf(start);; number += step) {
            const Year year = yearNumbered(number);
            const YearHolidays& h = holidays_.of(year.leap);
            const DayNumber end = step > 0 ? year.last : year.first;

            if (next == (step > 0 ? year.first : year.last)) {
                // A whole year ahead: pass it in one step when the result lies beyond it.
                const int yearHits = hitsInYear(ticked_, year.weekday, h.byResidue);
                const std::int64_t counted =
                    ticked_.inRange(year.first, year.last) - (holidaysCount_ ? 0 : yearHits);
                if (counted < n) {
                    const std::uint8_t* listed = h.slot.data();
                    if (step > 0)
                        out.holidaySlots.insert(out.holidaySlots.end(), listed, listed + h.count);
                    else
                        out.holidaySlots.insert(out.holidaySlots.end(),
                                                std::make_reverse_iterator(listed + h.count),
                                                std::make_reverse_iterator(listed));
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
                    return finish(nthTicked(ticked_, next, n, step), hits, out);
                n -= plain;
                out.holidaySlots.push_back(h.slot[i]);
                if (ticked_.ticked(year.weekday + h.residue[i])) {
                    // A counted holiday may be the result; its own hit is then not shown.
                    if (holidaysCount_ && --n == 0)
                        return finish(holiday, hits, out);
                    ++hits;
                }
                next = holiday + step;
            }
            const std::int64_t plain =
                step > 0 ? ticked_.inRange(next, end) : ticked_.inRange(end, next);
            if (plain >= n)
                return finish(nthTicked(ticked_, next, n, step), hits, out);
            n -= plain;
            next = end + step;
        }
    }

    static DayNumber finish(DayNumber result, std::int64_t hits, OffsetResult& out) {
        out.counters.holidayHits = static_cast<std::int32_t>(hits);
        return result;
    }

    TickedWeekdays ticked_;
    bool holidaysCount_;
    AnnualHolidays holidays_;
};

} // namespace

// With no weekday ticked no day counts; the window never asks for that (it ticks every box
// first), and the search then stops on the start day with nothing counted. The window keeps
// `dayShift` within -3650 to 3650; the walk then stays within a few centuries of the start.
OffsetResult searchOffset(DayNumber start, std::int32_t dayShift, const CalcInputs& inputs,
                          const HolidayTable& table) {
    const Search search(inputs, table);
    OffsetResult result;
    result.resultDay = start;
    if (std::none_of(inputs.weekdays.begin(), inputs.weekdays.end(), [](bool t) { return t; })) {
        if (const int slot = search.slotOn(start); slot != 0)
            result.holidaySlots.push_back(static_cast<std::uint8_t>(slot));
        return result;
    }

    const int step = dayShift > 0 ? 1 : -1;
    search.run(start, std::abs(static_cast<std::int64_t>(dayShift)) + 1, step, result);
    return result;
}

} // namespace periodix
