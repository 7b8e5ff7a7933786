#include "counting.h"

#include <algorithm>
#include <array>
#include <chrono>

// The period count gives the same figures as a walk over every day of the period, without the
// walk: the days of each weekday follow from the number of whole weeks and the days left over,
// and each annual holiday is placed once per year of the period.

namespace periodix {

namespace {

using namespace std::chrono;

// Days from 1 January to the first of each month (index 1 .. 12), in a common and a leap year.
struct MonthStarts {
    std::array<std::array<int, 13>, 2> days{};
};

constexpr MonthStarts makeMonthStarts() {
    MonthStarts starts;
    constexpr year kCommon{2001};
    constexpr year kLeap{2000};
    for (unsigned m = 1; m <= 12; ++m) {
        starts.days[0][m] =
            (sys_days{kCommon / month{m} / 1} - sys_days{kCommon / January / 1}).count();
        starts.days[1][m] =
            (sys_days{kLeap / month{m} / 1} - sys_days{kLeap / January / 1}).count();
    }
    return starts;
}

constexpr MonthStarts kMonthStarts = makeMonthStarts();

// One month and day of the holiday table, with the lowest slot that holds it, placed in a year.
struct Placement {
    int offset = 0;        // days after 1 January
    int weekdayShift = 0;  // offset % 7
    std::uint8_t slot = 0; // table slot reported when the day is met
};

// The distinct months and days of the table in calendar order, for a common year (0) and a leap
// year (1); 29 February appears only in the second.
struct AnnualPlacements {
    std::array<std::array<Placement, HolidayTable::kMaxHolidays>, 2> entries;
    std::array<int, 2> size{};
};

void buildPlacements(const HolidayTable& table, AnnualPlacements& placements) {
    // First slot for each month and day; 0 means no holiday on that day.
    std::array<std::array<std::uint8_t, 32>, 13> firstSlot{};
    const int count = std::clamp<int>(table.HolidayCount, 0, HolidayTable::kMaxHolidays);
    for (int i = count; i >= 1; --i) { // downwards, so the lowest slot is written last
        if (!isValidDaySerial(table.HolidayDates[i]))
            continue;
        const year_month_day ymd{toSysDays(wholeDay(table.HolidayDates[i]))};
        firstSlot[unsigned(ymd.month())][unsigned(ymd.day())] = static_cast<std::uint8_t>(i);
    }
    for (unsigned m = 1; m <= 12; ++m) {
        for (unsigned d = 1; d <= 31; ++d) {
            const std::uint8_t slot = firstSlot[m][d];
            if (slot == 0)
                continue;
            for (int leap = 0; leap < 2; ++leap) {
                if (!leap && m == 2 && d == 29)
                    continue;
                const int offset = kMonthStarts.days[leap][m] + int(d) - 1;
                placements.entries[leap][placements.size[leap]++] = {offset, offset % 7, slot};
            }
        }
    }
}

} // namespace

PeriodResult countPeriod(DayNumber start, DayNumber end, const CalcInputs& inputs,
                         const HolidayTable& table) {
    PeriodResult result;
    unsigned ticked = 0; // bit w set when weekday w (0 = Sunday) is ticked
    for (int w = 0; w < 7; ++w)
        ticked |= unsigned(inputs.weekdays[w]) << w;
    if (start > end || ticked == 0)
        return result;

    // Weekday counts: every weekday once per whole week, then the first `rest` weekdays from the
    // start's weekday once more.
    const std::int64_t days = std::int64_t(end) - start + 1;
    const int startWeekday = weekdayNumber(start) - 1;
    const std::int64_t weeks = days / 7;
    const int rest = int(days % 7);
    std::int64_t total = 0;
    for (int w = 0; w < 7; ++w) {
        if (!inputs.weekdays[w])
            continue;
        const std::int64_t n = weeks + (((w - startWeekday + 7) % 7) < rest ? 1 : 0);
        result.counters.weekday[w] = static_cast<std::int32_t>(n);
        total += n;
    }

    AnnualPlacements placements;
    buildPlacements(table, placements);
    if (placements.size[1] > 0) {
        const int firstYear = int(year_month_day{toSysDays(start)}.year());
        const int lastYear = int(year_month_day{toSysDays(end)}.year());
        // The ticks twice over, so that (weekday of 1 January + shift), at most 12, needs no
        // reduction modulo 7.
        const unsigned tickedTwice = ticked | (ticked << 7);
        const auto span = static_cast<std::uint32_t>(days - 1);

        std::vector<std::uint8_t>& listed = result.holidaySlots;
        listed.resize(std::size_t(lastYear - firstYear + 1) * std::size_t(placements.size[1]));
        std::uint8_t* out = listed.data();
        std::size_t hits = 0;

        DayNumber jan1 = fromCivil(firstYear, 1, 1);
        int jan1Weekday = weekdayNumber(jan1) - 1;
        for (int y = firstYear; y <= lastYear; ++y) {
            const int leap = year{y}.is_leap() ? 1 : 0;
            const Placement* entry = placements.entries[leap].data();
            const int size = placements.size[leap];
            // Distance from the start, wrapping for days before it so one comparison tells
            // whether a day lies in the period.
            const auto fromStart = static_cast<std::uint32_t>(jan1 - start);
            for (int e = 0; e < size; ++e) {
                const bool inPeriod = fromStart + std::uint32_t(entry[e].offset) <= span;
                const bool onTicked = (tickedTwice >> (jan1Weekday + entry[e].weekdayShift)) & 1u;
                out[hits] = entry[e].slot;
                hits += std::size_t(inPeriod && onTicked);
            }
            jan1 += 365 + leap;
            jan1Weekday = (jan1Weekday + 1 + leap) % 7;
        }
        listed.resize(hits);
        result.counters.holidayHits = static_cast<std::int32_t>(hits);
        if (!inputs.holidaysCount)
            total -= std::int64_t(hits);
    }
    result.dayTotal = static_cast<std::int32_t>(total);
    return result;
}

} // namespace periodix
