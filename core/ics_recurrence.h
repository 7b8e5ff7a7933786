#pragma once
// The days an all-day event's recurrence rule (RRULE, EXRULE) gives, worked out here from the
// rule as libical reads it. libical's own iterator cannot be bounded: one call of it searches
// until it finds a day or passes the year 2582 (20000 for the first day of a monthly or yearly
// rule), step by step, so a rule repeating every minute, or one asking for 30 February, keeps it
// busy for seconds to hours; and each step costs it microseconds, so that a calendar of a hundred
// yearly holidays took it a second. Here a rule is checked first, and its expansion counts every
// day it looks at against a budget that a whole file shares.

#include "core/day_serial.h"
#include "core/result.h"
#include <QtGlobal>
#include <optional>
#include <vector>

struct icalrecurrencetype;

namespace periodix {

struct RecurrenceRule {
    enum class Frequency { Daily, Weekly, Monthly, Yearly };
    // A day of the week: every one in the period, or the nth of its month or year.
    struct Weekday {
        int day = 0;     // 0 = Sunday ... 6 = Saturday, as weekdayIndex gives it
        int ordinal = 0; // the nth in the month or year, from its end when negative; 0: each one
    };

    Frequency frequency = Frequency::Yearly;
    int interval = 1;
    qint64 count = 0;               // the days it gives at most; 0: no limit
    std::optional<DayNumber> until; // the last day it may give
    int weekStart = 1;              // the first day of a week, as `day` above: Monday
    // The parts that pick days in a period (a year, a month, a week or a day); each kept day
    // satisfies all given parts. Negative values count from the end of the month or year.
    std::vector<int> months;      // 1 to 12
    std::vector<int> weekNumbers; // ±1 to 53, as ISO 8601 numbers weeks, from weekStart
    std::vector<int> yearDays;    // ±1 to 366
    std::vector<int> monthDays;   // ±1 to 31
    std::vector<Weekday> weekdays;
    std::vector<int> setPositions; // ±1 to 366: the nth of the days a period keeps
};

// A rule as libical read it from the property `name` (RRULE or EXRULE) of an all-day event,
// checked as RFC 5545 and the program have it: no finer frequency than daily, the Gregorian
// calendar only, no time of day, each part where its frequency allows it and in its range. A
// problem (Invalid) says what is wrong in words that follow "event 2 ("Easter"): ".
Result<RecurrenceRule> readRecurrenceRule(const icalrecurrencetype& rule, const char* name);

// What an expansion may still spend, shared by all rules of a file.
struct RecurrenceBudget {
    qint64 days = 0;  // days the rules may still give
    qint64 looks = 0; // days (and months passed over) they may still look at
};

enum class Expansion { Done, TooManyDays, TooMuchWork };

// Appends to `days`, in order, every day from `start` to `last` that `rule` gives for an event
// starting on `start` (`start` itself only when the rule gives it), and takes what that cost from
// `budget`. Stops, leaving `days` incomplete, when the budget runs out.
Expansion expandRecurrence(const RecurrenceRule& rule, DayNumber start, DayNumber last,
                           RecurrenceBudget& budget, std::vector<DayNumber>& days);

} // namespace periodix
