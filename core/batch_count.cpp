#include "core/batch_count.h"

#include "core/counted_days.h"
#include <algorithm>

namespace periodix {

using namespace calendar;

BatchCounter::BatchCounter(const CalcInputs& inputs, const HolidayList& list,
                           const HolidayList& dated)
    : noneTicked_(noWeekdayTicked(inputs.weekdays)), years_(std::size_t(kLastYear) + 2) {
    const CountedDays counted(inputs, list, dated);
    // A row of inYear_ from a year's counted days.
    const auto fillRow = [](const YearDays& days, std::int16_t* before) {
        int sum = 0;
        for (std::size_t day = 0; day + 1 < kRow; ++day) {
            before[day] = std::int16_t(sum);
            sum += days.has(int(day)) ? 1 : 0;
        }
        before[kRow - 1] = std::int16_t(sum);
    };

    // The fourteen kinds of year.
    inYear_.assign(14 * kRow, 0);
    for (int leap = 0; leap < 2; ++leap)
        for (int weekday = 0; weekday < 7; ++weekday)
            fillRow(counted.ofKind(leap != 0, weekday),
                    &inYear_[std::size_t(7 * leap + weekday) * kRow]);

    // Each year whose holidays on exact dates change what counts in it gets a row of its own.
    std::vector<std::uint32_t> rowOf(years_.size());
    for (int year = 1; year <= kLastYear; ++year) {
        const calendar::Year y = yearNumbered(year);
        rowOf[std::size_t(year)] = std::uint32_t(7 * (y.leap ? 1 : 0) + y.weekday);
    }
    int last = 0; // the year looked at last
    for (const Holiday& holiday : dated) {
        if (holiday.day < kFirstDay || holiday.day > kLastDay || yearOf(holiday.day) == last)
            continue;
        last = yearOf(holiday.day);
        const calendar::Year year = yearNumbered(last);
        const YearDays own = counted.of(year);
        if (own == counted.ofKind(year))
            continue;
        rowOf[std::size_t(last)] = std::uint32_t(inYear_.size() / kRow);
        inYear_.resize(inYear_.size() + kRow);
        fillRow(own, &inYear_[inYear_.size() - kRow]);
    }

    std::int32_t sum = 0;
    for (int year = 1; year <= kLastYear; ++year) {
        const std::uint32_t row = rowOf[std::size_t(year)];
        years_[std::size_t(year)] = {sum, row};
        sum += inYear_[row * kRow + kRow - 1];
    }
    years_[std::size_t(kLastYear) + 1] = {sum, 0};
    yearsPerDay_ = sum > 0 ? double(kLastYear) / sum : 0;

    // Each row's counted days, in order.
    nth_.assign(inYear_.size(), 0);
    for (std::size_t row = 0; row < inYear_.size() / kRow; ++row) {
        const std::int16_t* const before = &inYear_[row * kRow];
        std::int16_t* const day = &nth_[row * kRow];
        for (std::size_t d = 0; d + 1 < kRow; ++d)
            if (before[d + 1] > before[d])
                day[before[d + 1]] = std::int16_t(d);
    }
}

int BatchCounter::yearHolding(std::int32_t wanted, int from, std::int32_t dayShift) const {
    const auto holds = [&](int year) {
        return years_[std::size_t(year)].before < wanted &&
               wanted <= years_[std::size_t(year) + 1].before;
    };
    // Most walks end in their own year or a few after or before it: a guess from the average
    // year, then a step or two.
    int year = from;
    if (!holds(year)) {
        const double ahead = (wanted - years_[std::size_t(from)].before) * yearsPerDay_;
        year = std::clamp(from + int(ahead) - (dayShift > 0 ? 0 : 1), 1, kLastYear);
        for (int step = 0; step < 4 && !holds(year); ++step)
            year += years_[std::size_t(year)].before < wanted ? 1 : -1;
    }
    if (holds(year))
        return year;
    // Far from the guess (years of few counted days): the first year whose successor's sum
    // reaches `wanted`.
    const auto found =
        std::lower_bound(years_.begin() + 2, years_.end(), wanted,
                         [](const YearSums& y, std::int32_t value) { return y.before < value; });
    return int(found - years_.begin()) - 1;
}

std::int32_t BatchCounter::count(DayNumber start, DayNumber end) const {
    const auto civil = [](DayNumber day) {
        const std::chrono::year_month_day ymd{toSysDays(day)};
        return CivilDate{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
    };
    return count(civil(start), civil(end));
}

std::optional<DayNumber> BatchCounter::shift(DayNumber start, std::int32_t dayShift) const {
    const std::chrono::year_month_day ymd{toSysDays(start)};
    const Reached reached = shift(
        yearDay({int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))}), dayShift);
    if (reached.where != Reached::Where::Day)
        return std::nullopt;
    return yearNumbered(reached.day.year).first + reached.day.day;
}

} // namespace periodix
