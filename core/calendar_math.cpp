#include "core/calendar_math.h"

#include <algorithm>
#include <chrono>

namespace periodix::calendar {

namespace {

// The place of a day in its year. Holiday dates of one list mostly share their year, so the
// year found last is kept.
class PlaceInYear {
public:
    int of(DayNumber day) {
        if (day < year_.first || day > year_.last)
            year_ = yearNumbered(yearOf(day));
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

AnnualHolidays::AnnualHolidays(const HolidayList& list) {
    const int count = std::min<int>(int(list.size()), kMaxHolidays);
    // The places of the holidays' days in list order, -1 for a day outside the calendar.
    std::array<int, kMaxHolidays> placeOf;
    bool increasing = true;
    int previous = -1;
    PlaceInYear placeInYear;
    for (int i = 0; i < count; ++i) {
        const DayNumber day = list[std::size_t(i)].day;
        const int p = day >= kFirstDay && day <= kLastDay ? placeInYear.of(day) : -1;
        placeOf[std::size_t(i)] = p;
        increasing = increasing && p > previous;
        previous = p;
    }
    if (increasing) {
        // In calendar order without repeats, as the holiday list keeps itself: entry e is
        // holiday e. Skipping the sorting below saves about a quarter of a period count over a
        // full list.
        size = count;
        std::copy_n(placeOf.begin(), count, place.begin());
        for (int e = 0; e < count; ++e)
            index[std::size_t(e)] = static_cast<std::uint8_t>(e);
        return;
    }

    // The first holiday on each place, and a bit for each place taken.
    std::array<std::uint8_t, kLeapYearDays> first;
    std::array<std::uint64_t, (kLeapYearDays + 63) / 64> taken{};
    for (int i = count - 1; i >= 0; --i) { // downwards, so the first holiday is written last
        const int p = placeOf[std::size_t(i)];
        if (p < 0)
            continue;
        first[std::size_t(p)] = static_cast<std::uint8_t>(i);
        taken[std::size_t(p / 64)] |= std::uint64_t{1} << (p % 64);
    }
    // The places taken in increasing order, which is calendar order.
    for (std::size_t word = 0; word < taken.size(); ++word) {
        for (std::uint64_t bits = taken[word]; bits != 0; bits &= bits - 1) {
            const int p = static_cast<int>(64 * word) + std::countr_zero(bits);
            place[std::size_t(size)] = p;
            index[std::size_t(size)] = first[std::size_t(p)];
            ++size;
        }
    }
}

void Listing::begin(HolidaysMet& met, const HolidayList& list, std::size_t years) {
    met.list_ = &list;
    met.runs_.reserve(years);
}

} // namespace periodix::calendar

namespace periodix {

HolidaysMet::const_iterator::const_iterator(const HolidaysMet* met, std::size_t at,
                                            std::size_t datedAt,
                                            std::shared_ptr<const calendar::AnnualHolidays> entries)
    : met_(met), at_(at), datedAt_(datedAt), entries_(std::move(entries)) {
    skipEndedRuns();
}

HolidaysMet::const_iterator HolidaysMet::begin() const {
    // The entries as the calculation numbered them: the list's own, made again.
    return const_iterator(this, 0, 0,
                          entries_.empty() ? nullptr
                                           : std::make_shared<calendar::AnnualHolidays>(*list_));
}

void HolidaysMet::const_iterator::skipEndedRuns() {
    while (run_ < met_->runs_.size() && met_->runs_[run_].end <= at_)
        ++run_;
}

HolidayMet HolidaysMet::const_iterator::annual() const {
    const Run& run = met_->runs_[run_];
    const std::size_t entry = met_->entries_[at_];
    const int dayOfYear = calendar::dayOfYearAt(entries_->place[entry], run.leap);
    return {run.yearFirst + dayOfYear, &(*met_->list_)[entries_->index[entry]]};
}

bool HolidaysMet::const_iterator::annualNext() const {
    if (at_ == met_->entries_.size())
        return false;
    if (datedAt_ == met_->dated_.size())
        return true;
    const DayNumber annualDay = annual().day;
    const DayNumber datedDay = met_->dated_[datedAt_].day;
    return met_->backwards_ ? annualDay > datedDay : annualDay < datedDay;
}

HolidayMet HolidaysMet::const_iterator::operator*() const {
    return annualNext() ? annual() : met_->dated_[datedAt_];
}

HolidaysMet::const_iterator& HolidaysMet::const_iterator::operator++() {
    if (annualNext()) {
        ++at_;
        skipEndedRuns();
    } else {
        ++datedAt_;
    }
    return *this;
}

std::vector<HolidayMet> HolidaysMet::toVector() const {
    return {begin(), end()};
}

} // namespace periodix
