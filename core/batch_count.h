#pragma once
// The period count of many periods at once, for the command line's batch mode: only the total
// of each period, the same number as countPeriod(...).dayTotal, in constant time per period.
//
// The counted days before any day are the counted days of the whole years before it plus those
// of its own year before it. The first are summed once per year from 0001 to 9999; the second
// depend only on the kind of year (leap or not, and the weekday of 1 January), fourteen tables
// of a year's days. A period's total is then the difference of two such sums.

#include "core/counting.h"
#include "core/iso_date.h"
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace periodix {

class BatchCounter {
public:
    // `dated`: holidays on exact dates besides the annual list, in order of their days.
    BatchCounter(const CalcInputs& inputs, const HolidayList& holidays,
                 const HolidayList& dated = {});

    // Days counted from `start` to `end`, both included; 0 when start lies after end. Both are
    // real days from 0001-01-01 to 9999-12-31.
    std::int32_t count(const CivilDate& start, const CivilDate& end) const {
        const std::int64_t before = countedBefore(start.year, dayOfYear(start));
        const std::int64_t upTo = countedBefore(end.year, dayOfYear(end) + 1);
        return after(start, end) ? 0 : static_cast<std::int32_t>(upTo - before);
    }
    std::int32_t count(DayNumber start, DayNumber end) const;

    static constexpr int kLastYear = 9999;

private:
    static bool after(const CivilDate& a, const CivilDate& b) {
        return a.year != b.year ? a.year > b.year
                                : (a.month != b.month ? a.month > b.month : a.day > b.day);
    }
    int dayOfYear(const CivilDate& date) const {
        return kMonthStart[kind_[std::size_t(date.year)] >= 7][std::size_t(date.month)] + date.day -
               1;
    }
    // Counted days from 0001-01-01 up to day `day` (0 = 1 January) of `year`, that day left out.
    std::int64_t countedBefore(int year, int day) const {
        const auto datedYear = unsigned(year - datedFirstYear_);
        return yearsBefore_[std::size_t(year)] +
               inYearBefore_[kind_[std::size_t(year)]][std::size_t(day)] -
               (datedYear < datedYears_ ? datedBefore_[datedYear * 367 + unsigned(day)] : 0);
    }

    static constexpr std::array<std::array<int, 13>, 2> kMonthStart{{
        {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
        {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
    }};

    // By year: counted days in the years before it, and its kind: 7 * leap + weekday of
    // 1 January (0 = Sunday).
    std::vector<std::int32_t> yearsBefore_;
    std::vector<std::uint8_t> kind_;
    // By kind of year and day of the year (0 to 366): counted days of the year before that day.
    std::array<std::array<std::int16_t, 367>, 14> inYearBefore_{};
    // For the years from datedFirstYear_ on that hold holidays on exact dates (the annual list
    // aside), by year and day of the year: how many of them lie before that day and would count.
    int datedFirstYear_ = 0;
    unsigned datedYears_ = 0;
    std::vector<std::int16_t> datedBefore_;
};

// Reads lines "START,END" and writes one line per input line: the period's total. A first line
// that is a header ("start,end") is skipped. The
// callbacks move the bytes, so the same loop serves standard input and output and the tests.
struct BatchStream {
    // Fills up to `size` bytes; returns how many, 0 at the end, or -1 on an error.
    std::function<std::ptrdiff_t(char* data, std::size_t size)> read;
    // Writes all `size` bytes; false on an error.
    std::function<bool(const char* data, std::size_t size)> write;
    // One message per bad line: "line N: "TEXT": what is wrong".
    std::function<void(const QString& message)> reportBadLine;
    // Write an empty line for a bad line and go on, instead of stopping at it.
    bool keepGoing = false;
};

enum class BatchStatus { Done, BadLines, ReadFailed, WriteFailed };

struct BatchResult {
    BatchStatus status = BatchStatus::Done;
    std::int64_t lines = 0;    // lines read
    std::int64_t badLines = 0; // of which bad
};

BatchResult runBatch(const BatchCounter& counter, const BatchStream& stream);

} // namespace periodix
