#include "core/ics_recurrence.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <bitset>
#include <chrono>
#include <cstdlib>
#include <libical/ical.h>
#include <tuple>

namespace periodix {

namespace {

using Frequency = RecurrenceRule::Frequency;

Problem invalid(QString message) {
    return Problem{Problem::Cause::Invalid, std::move(message)};
}

// The values of one of libical's lists, which ends at ICAL_RECURRENCE_ARRAY_MAX or when full.
template <std::size_t N> std::vector<int> valuesOf(const short (&list)[N]) {
    std::vector<int> values;
    for (std::size_t i = 0; i < N && list[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        values.push_back(list[i]);
    return values;
}

// Whether every value is from 1 to `most`, or from -`most` to -1 where `negative`.
bool inRange(const std::vector<int>& values, int most, bool negative = true) {
    return std::all_of(values.begin(), values.end(), [&](int value) {
        return value != 0 && value <= most && (negative ? value >= -most : value > 0);
    });
}

bool isLeap(int year) {
    return std::chrono::year{year}.is_leap();
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// Days counted from 1 to a length, positive values from the start, negative from the end.
class Positions {
public:
    explicit Positions(const std::vector<int>& values) : any_(!values.empty()) {
        for (const int value : values)
            (value > 0 ? fromStart_ : fromEnd_).set(std::size_t(std::abs(value)));
    }
    bool any() const { return any_; }
    bool has(int position, int length) const {
        return fromStart_[std::size_t(position)] || fromEnd_[std::size_t(length + 1 - position)];
    }

private:
    std::bitset<367> fromStart_;
    std::bitset<367> fromEnd_;
    bool any_ = false;
};

// What a day is, as far as a rule's parts ask.
struct DayFacts {
    DayNumber day = 0;
    int month = 0;
    int monthDay = 0;
    int monthLength = 0;
    int yearDay = 0;
    int yearLength = 0;
    int weekday = 0;
    int weekNumber = 0; // for a rule with BYWEEKNO only
    int weeksInYear = 0;
};

// The facts of the first day of a month.
DayFacts monthFacts(int year, int month, DayNumber first) {
    DayFacts facts;
    facts.day = first;
    facts.month = month;
    facts.monthDay = 1;
    facts.monthLength = daysInMonth(year, month);
    facts.yearDay = first - fromCivil(year, 1, 1) + 1;
    facts.yearLength = isLeap(year) ? 366 : 365;
    facts.weekday = weekdayIndex(first);
    return facts;
}

// The facts of the next day.
void nextDay(DayFacts& facts, int& year) {
    ++facts.day;
    facts.weekday = (facts.weekday + 1) % 7;
    ++facts.yearDay;
    if (++facts.monthDay <= facts.monthLength)
        return;
    if (facts.month == 12)
        ++year;
    facts = monthFacts(year, facts.month % 12 + 1, facts.day);
}

// The first day of the week that ISO 8601, with weeks beginning on `weekStart`, numbers 1 in
// `year`: the week of 4 January, the first with four or more days of the year.
DayNumber firstWeekOf(int year, int weekStart) {
    const DayNumber fourth = fromCivil(year, 1, 4);
    return DayNumber(fourth - (weekdayIndex(fourth) - weekStart + 7) % 7);
}

// Where the numbered weeks of a year and of the years beside it begin.
struct WeekYears {
    WeekYears(int year, int weekStart)
        : previous(firstWeekOf(year - 1, weekStart)), first(firstWeekOf(year, weekStart)),
          next(firstWeekOf(year + 1, weekStart)), after(firstWeekOf(year + 2, weekStart)) {}

    // The number of the week beginning on `begin`, and how many weeks its year has: a week
    // belongs to the year that holds four or more of its days.
    std::pair<int, int> numberOf(DayNumber begin) const {
        const auto [from, to] = begin < first  ? std::pair{previous, first}
                                : begin < next ? std::pair{first, next}
                                               : std::pair{next, after};
        return {(begin - from) / 7 + 1, (to - from) / 7};
    }

    DayNumber previous; // week 1 of the year before
    DayNumber first;    // week 1 of the year
    DayNumber next;     // week 1 of the year after
    DayNumber after;    // week 1 of the year after that
};

// The days of a period a rule keeps. Each part is a filter, whether RFC 5545 calls it expanding
// or limiting at the rule's frequency, and the gaps of a rule are filled from its start.
class DayPicker {
public:
    DayPicker(const RecurrenceRule& rule, DayNumber start)
        : monthDays_({}), yearDays_(rule.yearDays), weekNumbers_(rule.weekNumbers) {
        const std::chrono::year_month_day civil = civilOf(start);
        const int startMonth = int(unsigned(civil.month()));
        const int startDay = int(unsigned(civil.day()));
        std::vector<int> months = rule.months;
        std::vector<int> monthDays = rule.monthDays;
        std::vector<RecurrenceRule::Weekday> weekdays = rule.weekdays;
        const bool dayParts = !rule.weekNumbers.empty() || !rule.yearDays.empty() ||
                              !rule.monthDays.empty() || !rule.weekdays.empty();
        switch (rule.frequency) {
        case Frequency::Yearly:
            if (!dayParts)
                monthDays = {startDay};
            else if (rule.yearDays.empty() && rule.monthDays.empty() && rule.weekdays.empty())
                weekdays = {{weekdayIndex(start), 0}};
            // Days of the month fall in the start's month unless the rule names months, as
            // libical has it: a yearly BYMONTHDAY=25 from 25 December is Christmas, not the
            // 25th of every month.
            if (months.empty() && !monthDays.empty() && rule.yearDays.empty() &&
                rule.weekNumbers.empty())
                months = {startMonth};
            break;
        case Frequency::Monthly:
            if (monthDays.empty() && weekdays.empty())
                monthDays = {startDay};
            break;
        case Frequency::Weekly:
            if (weekdays.empty())
                weekdays = {{weekdayIndex(start), 0}};
            break;
        case Frequency::Daily:
            break;
        }
        for (const int month : months)
            months_.set(std::size_t(month));
        monthDays_ = Positions(monthDays);
        for (const RecurrenceRule::Weekday weekday : weekdays) {
            const auto day = std::size_t(weekday.day);
            if (weekday.ordinal == 0)
                everyWeekday_.set(day);
            else if (weekday.ordinal > 0)
                nthFromStart_[day].set(std::size_t(weekday.ordinal));
            else
                nthFromEnd_[day].set(std::size_t(-weekday.ordinal));
        }
        anyWeekday_ = !weekdays.empty();
        // A numbered weekday is the nth of its month in a monthly rule and in a yearly one that
        // names its months; else of its year.
        ordinalsInMonth_ = rule.frequency == Frequency::Monthly ||
                           (rule.frequency == Frequency::Yearly && !rule.months.empty());
    }

    // Whether a month can hold a day the rule keeps.
    bool takesMonth(int month) const { return months_.none() || months_[std::size_t(month)]; }
    bool needsWeekNumbers() const { return weekNumbers_.any(); }

    bool keeps(const DayFacts& facts) const {
        return takesMonth(facts.month) &&
               (!monthDays_.any() || monthDays_.has(facts.monthDay, facts.monthLength)) &&
               (!yearDays_.any() || yearDays_.has(facts.yearDay, facts.yearLength)) &&
               (!anyWeekday_ || keepsWeekday(facts)) &&
               (!weekNumbers_.any() || weekNumbers_.has(facts.weekNumber, facts.weeksInYear));
    }

private:
    bool keepsWeekday(const DayFacts& facts) const {
        const auto day = std::size_t(facts.weekday);
        if (everyWeekday_[day])
            return true;
        const int index = ordinalsInMonth_ ? facts.monthDay : facts.yearDay;
        const int length = ordinalsInMonth_ ? facts.monthLength : facts.yearLength;
        return nthFromStart_[day][std::size_t((index - 1) / 7 + 1)] ||
               nthFromEnd_[day][std::size_t((length - index) / 7 + 1)];
    }

    std::bitset<13> months_;
    Positions monthDays_;
    Positions yearDays_;
    Positions weekNumbers_;
    std::bitset<7> everyWeekday_;
    // For each weekday, the nth ones of the month or year kept, counted from its start or end.
    std::array<std::bitset<54>, 7> nthFromStart_;
    std::array<std::bitset<54>, 7> nthFromEnd_;
    bool anyWeekday_ = false;
    bool ordinalsInMonth_ = false;
};

// One expansion: the periods of the rule walked in order, the days each keeps handed on. Every
// day looked at, and every month passed over, is taken from the budget.
class Expander {
public:
    Expander(const RecurrenceRule& rule, DayNumber start, DayNumber last, RecurrenceBudget& budget,
             std::vector<DayNumber>& days)
        : rule_(rule), picker_(rule, start), setPositions_(rule.setPositions), start_(start),
          end_(rule.until ? std::min(last, *rule.until) : last), budget_(budget), days_(days) {}

    Expansion run() {
        if (start_ > end_)
            return Expansion::Done;
        switch (rule_.frequency) {
        case Frequency::Daily:
            return daily();
        case Frequency::Weekly:
            return weekly();
        case Frequency::Monthly:
            return monthly();
        case Frequency::Yearly:
            return yearly();
        }
        return Expansion::Done;
    }

private:
    // After a period: nothing to go on, or the outcome to stop with.
    using Stop = std::optional<Expansion>;

    bool look(qint64 days) {
        budget_.looks -= days;
        return budget_.looks >= 0;
    }

    // Hands on the days of the period just looked at (in `period_`), as BYSETPOS picks them.
    Stop give() {
        if (setPositions_.any()) {
            const int size = int(period_.size());
            int kept = 0;
            for (int i = 0; i < size; ++i)
                if (setPositions_.has(i + 1, size))
                    period_[std::size_t(kept++)] = period_[std::size_t(i)];
            period_.resize(std::size_t(kept));
        }
        for (const DayNumber day : period_) {
            if (day < start_)
                continue;
            if (day > end_)
                return Expansion::Done;
            if (--budget_.days < 0)
                return Expansion::TooManyDays;
            days_.push_back(day);
            if (rule_.count > 0 && ++given_ >= rule_.count)
                return Expansion::Done;
        }
        period_.clear();
        return std::nullopt;
    }

    // Every interval-th day from the start, month by month, so that a month the rule leaves
    // out costs one look.
    Expansion daily() {
        const std::chrono::year_month_day civil = civilOf(start_);
        for (qint64 index = qint64(int(civil.year())) * 12 + unsigned(civil.month()) - 1;;
             ++index) {
            const int year = int(index / 12);
            const int month = int(index % 12) + 1;
            if (year > 9999)
                break;
            const DayNumber first = fromCivil(year, unsigned(month), 1);
            if (first > end_)
                break;
            if (!look(1))
                return Expansion::TooMuchWork;
            if (!picker_.takesMonth(month))
                continue;
            const DayFacts month1 = monthFacts(year, month, first);
            const qint64 from = std::max(first, start_);
            const qint64 behind = (from - start_) % rule_.interval;
            for (qint64 day = behind ? from + rule_.interval - behind : from;
                 day < first + month1.monthLength && day <= end_; day += rule_.interval) {
                if (!look(1))
                    return Expansion::TooMuchWork;
                DayFacts facts = month1;
                facts.day = DayNumber(day);
                facts.monthDay = int(day - first) + 1;
                facts.yearDay += facts.monthDay - 1;
                facts.weekday = (facts.weekday + facts.monthDay - 1) % 7;
                if (picker_.keeps(facts))
                    period_.push_back(facts.day);
                if (const Stop stop = give())
                    return *stop;
            }
        }
        return Expansion::Done;
    }

    Expansion weekly() {
        const DayNumber first =
            DayNumber(start_ - (weekdayIndex(start_) - rule_.weekStart + 7) % 7);
        for (qint64 week = first; week <= end_; week += 7 * qint64(rule_.interval)) {
            if (!look(7))
                return Expansion::TooMuchWork;
            const std::chrono::year_month_day civil = civilOf(DayNumber(week));
            int year = int(civil.year());
            const int month = int(unsigned(civil.month()));
            DayFacts facts = monthFacts(year, month, fromCivil(year, unsigned(month), 1));
            const int intoMonth = int(unsigned(civil.day())) - 1;
            facts.day += intoMonth;
            facts.monthDay += intoMonth;
            facts.yearDay += intoMonth;
            facts.weekday = (facts.weekday + intoMonth) % 7;
            for (int i = 0; i < 7 && facts.day <= end_; ++i, nextDay(facts, year))
                if (picker_.keeps(facts))
                    period_.push_back(facts.day);
            if (const Stop stop = give())
                return *stop;
        }
        return Expansion::Done;
    }

    Expansion monthly() {
        const std::chrono::year_month_day civil = civilOf(start_);
        for (qint64 index = qint64(int(civil.year())) * 12 + unsigned(civil.month()) - 1;;
             index += rule_.interval) {
            const int year = int(index / 12);
            const int month = int(index % 12) + 1;
            if (year > 9999)
                break;
            const DayNumber first = fromCivil(year, unsigned(month), 1);
            if (first > end_)
                break;
            if (!pickMonth(monthFacts(year, month, first), nullptr))
                return Expansion::TooMuchWork;
            if (const Stop stop = give())
                return *stop;
        }
        return Expansion::Done;
    }

    Expansion yearly() {
        for (qint64 year = int(civilOf(start_).year()); year <= 9999; year += rule_.interval) {
            const DayNumber first = fromCivil(int(year), 1, 1);
            if (first > end_)
                break;
            const std::optional<WeekYears> weeks =
                picker_.needsWeekNumbers()
                    ? std::optional<WeekYears>(WeekYears(int(year), rule_.weekStart))
                    : std::nullopt;
            DayNumber monthFirst = first;
            for (int month = 1; month <= 12; ++month) {
                const DayFacts facts = monthFacts(int(year), month, monthFirst);
                if (!pickMonth(facts, weeks ? &*weeks : nullptr))
                    return Expansion::TooMuchWork;
                monthFirst += facts.monthLength;
            }
            if (const Stop stop = give())
                return *stop;
        }
        return Expansion::Done;
    }

    // The days of one month (`facts` of its first day) the rule keeps, into `period_`, with the
    // numbered weeks of its year from `weeks` where the rule asks for them. False when the
    // budget has run out.
    bool pickMonth(DayFacts facts, const WeekYears* weeks) {
        if (!picker_.takesMonth(facts.month))
            return look(1);
        if (!look(facts.monthLength))
            return false;
        for (int day = 1; day <= facts.monthLength; ++day) {
            if (weeks) {
                const int intoWeek = (facts.weekday - rule_.weekStart + 7) % 7;
                std::tie(facts.weekNumber, facts.weeksInYear) =
                    weeks->numberOf(facts.day - intoWeek);
            }
            if (picker_.keeps(facts))
                period_.push_back(facts.day);
            ++facts.day;
            ++facts.monthDay;
            ++facts.yearDay;
            facts.weekday = (facts.weekday + 1) % 7;
        }
        return true;
    }

    const RecurrenceRule& rule_;
    const DayPicker picker_;
    const Positions setPositions_;
    const DayNumber start_;
    const DayNumber end_;
    RecurrenceBudget& budget_;
    std::vector<DayNumber>& days_;
    std::vector<DayNumber> period_;
    qint64 given_ = 0;
};

} // namespace

Result<RecurrenceRule> readRecurrenceRule(const icalrecurrencetype& rule, const char* name) {
    const QString property = QString::fromLatin1(name);
    RecurrenceRule read;
    switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE:
        read.frequency = Frequency::Daily;
        break;
    case ICAL_WEEKLY_RECURRENCE:
        read.frequency = Frequency::Weekly;
        break;
    case ICAL_MONTHLY_RECURRENCE:
        read.frequency = Frequency::Monthly;
        break;
    case ICAL_YEARLY_RECURRENCE:
        read.frequency = Frequency::Yearly;
        break;
    case ICAL_SECONDLY_RECURRENCE:
    case ICAL_MINUTELY_RECURRENCE:
    case ICAL_HOURLY_RECURRENCE:
        return invalid(QCoreApplication::translate(
                           "IcsRecurrence", "its %1 repeats it more often than daily (FREQ=%2)")
                           .arg(property, QLatin1String(icalrecur_freq_to_string(rule.freq))));
    default:
        return invalid(
            QCoreApplication::translate("IcsRecurrence", "its %1 has no frequency (FREQ)")
                .arg(property));
    }
    const QString frequency = QLatin1String(icalrecur_freq_to_string(rule.freq));
    if (rule.rscale && qstricmp(rule.rscale, "GREGORIAN") != 0)
        return invalid(
            QCoreApplication::translate(
                "IcsRecurrence", "its %1 is for another calendar than the Gregorian (RSCALE)")
                .arg(property));
    if (rule.skip != ICAL_SKIP_OMIT)
        return invalid(
            QCoreApplication::translate(
                "IcsRecurrence",
                "its %1 moves the days that a month lacks (SKIP), which the program does not do")
                .arg(property));
    if (rule.interval < 1 || rule.count < 0)
        return invalid(
            QCoreApplication::translate("IcsRecurrence", "its %1 has no valid INTERVAL or COUNT")
                .arg(property));
    read.interval = rule.interval;
    read.count = rule.count;
    if (!icaltime_is_null_time(rule.until) && rule.until.year <= 9999) {
        const std::chrono::year_month_day until{std::chrono::year{rule.until.year},
                                                std::chrono::month{unsigned(rule.until.month)},
                                                std::chrono::day{unsigned(rule.until.day)}};
        if (rule.until.year < 1 || !until.ok())
            return invalid(QCoreApplication::translate(
                               "IcsRecurrence", "its %1 ends on a day that does not exist (UNTIL)")
                               .arg(property));
        read.until = fromSysDays(std::chrono::sys_days{until});
    }
    if (rule.week_start >= ICAL_SUNDAY_WEEKDAY && rule.week_start <= ICAL_SATURDAY_WEEKDAY)
        read.weekStart = int(rule.week_start) - int(ICAL_SUNDAY_WEEKDAY);

    if (!valuesOf(rule.by_hour).empty() || !valuesOf(rule.by_minute).empty() ||
        !valuesOf(rule.by_second).empty())
        return invalid(
            QCoreApplication::translate("IcsRecurrence",
                                        "its %1 names hours, minutes or seconds (BYHOUR, BYMINUTE, "
                                        "BYSECOND), which an all-day event has not")
                .arg(property));
    read.months = valuesOf(rule.by_month);
    read.weekNumbers = valuesOf(rule.by_week_no);
    read.yearDays = valuesOf(rule.by_year_day);
    read.monthDays = valuesOf(rule.by_month_day);
    read.setPositions = valuesOf(rule.by_set_pos);
    const auto outOfRange = [&](const char* part) {
        return invalid(
            QCoreApplication::translate("IcsRecurrence", "its %1 has a value out of range in %2")
                .arg(property, QLatin1String(part)));
    };
    const auto notAllowed = [&](const char* part) {
        return invalid(QCoreApplication::translate("IcsRecurrence",
                                                   "its %1 has %2, which FREQ=%3 does not allow")
                           .arg(property, QLatin1String(part), frequency));
    };
    if (!inRange(read.months, 12, false))
        return outOfRange("BYMONTH");
    if (!inRange(read.weekNumbers, 53))
        return outOfRange("BYWEEKNO");
    if (!inRange(read.yearDays, 366))
        return outOfRange("BYYEARDAY");
    if (!inRange(read.monthDays, 31))
        return outOfRange("BYMONTHDAY");
    if (!inRange(read.setPositions, 366))
        return outOfRange("BYSETPOS");
    if (!read.weekNumbers.empty() && read.frequency != Frequency::Yearly)
        return notAllowed("BYWEEKNO");
    if (!read.yearDays.empty() && read.frequency != Frequency::Yearly)
        return notAllowed("BYYEARDAY");
    if (!read.monthDays.empty() && read.frequency == Frequency::Weekly)
        return notAllowed("BYMONTHDAY");

    for (const int value : valuesOf(rule.by_day)) {
        const int day = int(icalrecurrencetype_day_day_of_week(short(value)));
        const int ordinal = icalrecurrencetype_day_position(short(value));
        if (day < ICAL_SUNDAY_WEEKDAY || day > ICAL_SATURDAY_WEEKDAY || std::abs(ordinal) > 53)
            return outOfRange("BYDAY");
        if (ordinal != 0 && read.frequency != Frequency::Monthly &&
            read.frequency != Frequency::Yearly)
            return invalid(QCoreApplication::translate(
                               "IcsRecurrence",
                               "its %1 numbers weekdays in BYDAY, which FREQ=%2 does not allow")
                               .arg(property, frequency));
        if (ordinal != 0 && !read.weekNumbers.empty())
            return invalid(
                QCoreApplication::translate(
                    "IcsRecurrence",
                    "its %1 numbers weekdays in BYDAY beside BYWEEKNO, which iCalendar does not "
                    "allow")
                    .arg(property));
        read.weekdays.push_back({day - int(ICAL_SUNDAY_WEEKDAY), ordinal});
    }
    return read;
}

Expansion expandRecurrence(const RecurrenceRule& rule, DayNumber start, DayNumber last,
                           RecurrenceBudget& budget, std::vector<DayNumber>& days) {
    return Expander(rule, start, last, budget, days).run();
}

} // namespace periodix
