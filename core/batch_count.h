#pragma once
// The two calculations for many inputs at once, for the command line's batches: the period
// total of countPeriod(...).dayTotal and the day of searchOffset(...).resultDay, each in constant
// time per line.
//
// Both rest on one number: the counted days before a day. That is the counted days of the whole
// years before it plus those of its own year before it. The first are summed once per year from
// 0001 to 9999; the second depend only on the kind of year (leap or not, and the weekday of
// 1 January), fourteen tables of a year's days, and for a year with holidays on exact dates on a
// table of its own. A period's total is the difference of two such sums. The offset search runs
// the other way: it knows how many counted days lie before the day it wants, finds the year whose
// sum lies just below that number, and looks the day up in the year's table of its counted days.
//
// runBatch reads lines from a stream in blocks, reads and calculates the blocks on as many
// threads as it is given, and writes the results in input order: what it writes, reports and
// returns is the same whatever the number of threads and wherever the reads end.

#include "core/counting.h"
#include "core/iso_date.h"
#include "core/result.h"
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace periodix {

namespace batch {

// By leap year (1) or common year (0), month and day: the day of the year (0 = 1 January), or -1
// where the month has no such day.
using DayOfYearTable = std::array<std::array<std::array<std::int16_t, 32>, 16>, 2>;
inline constexpr DayOfYearTable kDayOfYear = [] {
    constexpr std::array<std::array<int, 13>, 2> kMonthLength{{
        {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
        {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    }};
    DayOfYearTable table{};
    for (std::size_t leap = 0; leap < 2; ++leap) {
        int first = 0;
        for (std::size_t month = 0; month < 16; ++month) {
            const int length = month >= 1 && month <= 12 ? kMonthLength[leap][month] : 0;
            for (std::size_t day = 0; day < 32; ++day)
                table[leap][month][day] =
                    std::int16_t(day >= 1 && int(day) <= length ? first + int(day) - 1 : -1);
            first += length;
        }
    }
    return table;
}();

} // namespace batch

class BatchCounter {
public:
    // `dated`: holidays on exact dates besides the annual list, in order of their days.
    BatchCounter(const CalcInputs& inputs, const HolidayList& holidays,
                 const HolidayList& dated = {});

    static constexpr int kLastYear = 9999;

    // A day by its year and its day of the year (0 = 1 January).
    struct YearDay {
        int year = 0;
        int day = 0;
    };
    // `date` must be a real day from 0001-01-01 to 9999-12-31.
    static YearDay yearDay(const CivilDate& date) {
        return {
            date.year,
            batch::kDayOfYear[isLeap(date.year)][std::size_t(date.month)][std::size_t(date.day)]};
    }
    // The day of the year of day `day` of month `month` in a leap or common year; -1 when that
    // month has no such day. Any month and day from 0 to 99 may be asked.
    static int dayOfYear(bool leap, unsigned month, unsigned day) {
        return month < 16 && day < 32 ? batch::kDayOfYear[leap][month][day] : -1;
    }
    static bool isLeap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

    // Days counted from `start` to `end`, both included; 0 when start lies after end. Both are
    // real days from 0001-01-01 to 9999-12-31.
    std::int32_t count(YearDay start, YearDay end) const {
        const std::int32_t before = countedBefore(start.year, start.day);
        const std::int32_t upTo = countedBefore(end.year, end.day + 1);
        return upTo > before ? upTo - before : 0;
    }
    std::int32_t count(const CivilDate& start, const CivilDate& end) const {
        return count(yearDay(start), yearDay(end));
    }
    std::int32_t count(DayNumber start, DayNumber end) const;

    // Where the offset search ends: on a day, or beyond one end of the calendar.
    struct Reached {
        enum class Where : std::uint8_t { Day, BeforeFirstDay, AfterLastDay };
        Where where = Where::Day;
        YearDay day; // when `where` is Day
    };
    // The day the offset search reaches from `start` (a real day) by `dayShift` counted days,
    // -kMaxDayShift to kMaxDayShift, as searchOffset(...).resultDay: with no weekday ticked, the
    // start itself.
    Reached shift(YearDay start, std::int32_t dayShift) const {
        if (noneTicked_)
            return {Reached::Where::Day, start};
        const YearSums& year = years_[std::size_t(start.year)];
        const std::int16_t* const row = &inYear_[year.row * kRow];
        // The walk stops on the counted day numbered `wanted` from 0001-01-01 (from 1): the
        // |dayShift| + 1-th from the start, counting the start when it counts.
        const std::int32_t wanted = year.before + (dayShift > 0 ? row[start.day] + dayShift + 1
                                                                : row[start.day + 1] + dayShift);
        if (wanted <= 0)
            return {Reached::Where::BeforeFirstDay, {}};
        if (wanted > years_[std::size_t(kLastYear) + 1].before)
            return {Reached::Where::AfterLastDay, {}};
        const int found = yearHolding(wanted, start.year, dayShift);
        const YearSums& in = years_[std::size_t(found)];
        return {Reached::Where::Day,
                {found, nth_[in.row * kRow + std::size_t(wanted - in.before)]}};
    }
    // The same for days: the result day, or nothing when it lies outside the calendar.
    std::optional<DayNumber> shift(DayNumber start, std::int32_t dayShift) const;

private:
    struct YearSums {
        std::int32_t before = 0; // counted days of the years before it
        std::uint32_t row = 0;   // of inYear_ and nth_
    };
    static constexpr std::size_t kRow = 367;

    // Counted days from 0001-01-01 up to day `day` (0 = 1 January, up to 366) of `year`, that day
    // left out.
    std::int32_t countedBefore(int year, int day) const {
        const YearSums& y = years_[std::size_t(year)];
        return y.before + inYear_[y.row * kRow + std::size_t(day)];
    }
    // The year in which counted day number `wanted` lies (1 to the total), looked for from
    // `from`, where the walk starts.
    int yearHolding(std::int32_t wanted, int from, std::int32_t dayShift) const;

    bool noneTicked_ = false;
    // Years 0 to kLastYear + 1; the last holds the total in `before`.
    std::vector<YearSums> years_;
    // About how many years hold one counted day, to guess where a walk ends.
    double yearsPerDay_ = 0;
    // Rows of kRow, one per kind of year (7 * leap + weekday of 1 January, 0 = Sunday) and one
    // per year with holidays on exact dates: inYear_ by day of the year (0 to 366), the counted
    // days of the year before that day; nth_ by number m (from 1), the day of the year of the
    // year's m-th counted day.
    std::vector<std::int16_t> inYear_;
    std::vector<std::int16_t> nth_;
};

// One line of a batch, read. The line comes without its line feed; a carriage return before it,
// and blanks around each field, are taken away. A day is YYYY-MM-DD or "today" (in any case),
// which is `today`. A problem (Invalid) says what is wrong, for a message naming the line.
struct PeriodLine {
    CivilDate start;
    CivilDate end;
};
Result<PeriodLine> readPeriodLine(std::string_view line, const CivilDate& today);
struct ShiftLine {
    CivilDate start;
    std::int32_t dayShift = 0; // -kMaxDayShift to kMaxDayShift
};
Result<ShiftLine> readShiftLine(std::string_view line, const CivilDate& today);

// What a batch does with each line: the period count of START,END lines, written as the total,
// or the offset search of START,N lines, written as the day reached (YYYY-MM-DD).
enum class BatchCalculation { Count, Shift };

// How a batch moves its bytes and reports its bad lines; the same loop serves standard input and
// output and the tests. Each callback is called by one thread at a time, but not always the same
// one: the batch's threads take turns at reading, and at writing and reporting, in order.
struct BatchStream {
    // Fills up to `size` bytes and returns how many; 0 at the end. It may give fewer than there
    // will be (what a pipe holds at the time): the lines read so far are then calculated and
    // written before it is asked for more, so a batch answers line by line when fed so.
    std::function<Result<std::size_t>(char* data, std::size_t size)> read;
    // Writes all `size` bytes.
    std::function<Result<void>(const char* data, std::size_t size)> write;
    // One message per bad line: "line N: "TEXT": what is wrong".
    std::function<void(const QString& message)> reportBadLine;
    // Makes a read that waits for input return 0 at once, from another thread: called when the
    // batch stops early (at a bad line, or when its results cannot be written) while a read may
    // be waiting for input that may never come. May be left empty when reads never wait.
    std::function<void()> interruptRead;
    // Called for each block of lines, in input order and before its results are written, with
    // the first and last years its lines' periods (from their start to their end) and walks
    // (from their start to the day reached) reach: for a note about years the holidays lack.
    // May be left empty.
    std::function<void(int firstYear, int lastYear)> yearsMet;
    // Write an empty line for a bad line and go on, instead of stopping at it.
    bool keepGoing = false;
    // A first line may be a header, skipped, and start with a byte order mark, taken away. Left
    // out for the parts of a longer input, where a first line is as any other: then any input
    // cut at line ends and run part by part (kept going) gives, joined, the output of the whole.
    bool header = true;
    // Threads that read and calculate lines, the calling thread among them; 1 does everything
    // on the calling thread. Threads that cannot be started are done without: the batch runs on
    // those that started, and says so through `note`.
    int jobs = 1;
    // A note about how the batch runs (not about its lines), from the calling thread while other
    // callbacks may run. May be left empty.
    std::function<void(const QString& message)> note;
};

struct BatchCounts {
    std::int64_t lines = 0;    // lines read (up to the bad line the batch stopped at)
    std::int64_t badLines = 0; // of which bad
};

// The memory a batch on `jobs` threads takes for itself: its blocks and its threads' stacks (a line
// longer than a block borrows up to another MiB).
std::size_t batchMemory(int jobs);

// Reads lines START,END (Count) or START,N (Shift) and writes one line per line read, in input
// order. A first line that is a header ("start,end") is skipped and a byte order mark before it
// taken away, unless !stream.header. A bad line is reported; the batch stops at it, after writing
// the lines before it, unless keepGoing. A blank line is a bad line when a line follows it; blank
// lines at the end are none, and each gives an empty line. A problem is what stream.read or
// stream.write gave (the lines read before it are written), or the memory the batch could not
// get (NoMemory).
Result<BatchCounts> runBatch(const BatchCounter& counter, const BatchStream& stream,
                             BatchCalculation calculation = BatchCalculation::Count);

} // namespace periodix
