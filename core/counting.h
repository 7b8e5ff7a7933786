#pragma once
// The two calculations of the main window as pure functions of their inputs:
//  - the period count: days from start to end (both included) on ticked weekdays,
//  - the offset search: the day reached by walking a signed number of counted days.
// Neither touches a widget or a terminal; the window and the command line read their input,
// call these and show the result.

#include "core/day_serial.h"
#include "core/holiday_list.h"
#include "core/weekdays.h"
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace periodix {

// The offset search walks at most this many counted days either way.
inline constexpr int kMaxDayShift = 3650;

struct CalcInputs {
    WeekdayTicks weekdays{};
    // The "Holidays" box: holidays on ticked weekdays count as days.
    bool holidaysCount = false;
};

// Counters shown beside the boxes, indexed like WeekdayTicks, plus the holidays met.
struct DayCounters {
    std::array<std::int32_t, 7> weekday{};
    std::int32_t holidayHits = 0;
};

// A holiday a calculation met: the day it falls on, and the holiday of the list that matched.
struct HolidayMet {
    DayNumber day = 0;
    const Holiday* holiday = nullptr;
    // A holiday on an exact date (of a calendar file), not of the annual list.
    bool dated = false;

    bool operator==(const HolidayMet&) const = default;
};

namespace calendar {
struct AnnualHolidays;
struct Listing;
} // namespace calendar

// The holidays a calculation met, in the order met, each with its day. A long period meets
// thousands of them and most uses want only a few, so the days are worked out as the list is
// walked. The holidays point into the list the calculation was given: read the result while that
// list lives.
class HolidaysMet {
public:
    class const_iterator {
    public:
        using value_type = HolidayMet;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;
        using pointer = void;
        using reference = HolidayMet;

        const_iterator() = default;
        HolidayMet operator*() const;
        const_iterator& operator++();
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const {
            return at_ == other.at_ && datedAt_ == other.datedAt_;
        }

    private:
        friend class HolidaysMet;
        const_iterator(const HolidaysMet* met, std::size_t at, std::size_t datedAt,
                       std::shared_ptr<const calendar::AnnualHolidays> entries);
        // The holiday of the annual list at at_, and whether the next one met is that one rather
        // than the one on an exact date at datedAt_.
        HolidayMet annual() const;
        bool annualNext() const;
        void skipEndedRuns();

        const HolidaysMet* met_ = nullptr;
        std::size_t at_ = 0;
        std::size_t run_ = 0;
        std::size_t datedAt_ = 0;
        std::shared_ptr<const calendar::AnnualHolidays> entries_;
    };

    std::size_t size() const { return entries_.size() + dated_.size(); }
    bool empty() const { return size() == 0; }
    const_iterator begin() const;
    const_iterator end() const {
        return const_iterator(this, entries_.size(), dated_.size(), nullptr);
    }
    std::vector<HolidayMet> toVector() const;

private:
    friend struct calendar::Listing;

    // The met entries are numbers of the list's distinct months and days (see
    // calendar::AnnualHolidays, which the iterator makes again from the list), a run of them per
    // year: the day of entry e in a run is the year's first day plus the place of e in that year.
    struct Run {
        DayNumber yearFirst = 0;
        bool leap = false;
        std::size_t end = 0; // one past the run's last entry
    };
    const HolidayList* list_ = nullptr;
    std::vector<Run> runs_;
    std::vector<std::uint8_t> entries_;
    // Holidays on exact dates met, in the order met; the two lists are met in one order, that of
    // the days, or the other way round when the calculation walked backwards.
    std::vector<HolidayMet> dated_;
    bool backwards_ = false;
};

struct PeriodResult {
    // Days on ticked weekdays, less the holidays among them unless holidays count.
    std::int32_t dayTotal = 0;
    // Days per ticked weekday (holidays included) and holidays on ticked weekdays.
    DayCounters counters;
    // Every holiday day on a ticked weekday, in day order.
    HolidaysMet holidays;
};

// Counts the period from `start` to `end`, both included; a start after the end counts nothing.
// A day is a holiday when the annual list holds its month and day, or `dated` (in order of days,
// one a day) holds the day itself; it is met as the annual list's holiday when both hold it.
PeriodResult countPeriod(DayNumber start, DayNumber end, const CalcInputs& inputs,
                         const HolidayList& holidays, const HolidayList& dated = {});

struct OffsetResult {
    DayNumber resultDay = 0;
    // Accumulated over the days visited before the result day.
    DayCounters counters;
    // Every holiday day visited, the result day included, whatever its weekday, in the order
    // visited.
    HolidaysMet holidays;
};

// Walks from `start` (examined first) by counted days, forwards for a positive shift and
// backwards otherwise, and stops on counted day number |dayShift| + 1. A day is counted when its
// weekday is ticked and it is no holiday, or holidays count. At least one weekday must be ticked.
OffsetResult searchOffset(DayNumber start, std::int32_t dayShift, const CalcInputs& inputs,
                          const HolidayList& holidays, const HolidayList& dated = {});

} // namespace periodix
