// Holidays as iCalendar, read and written through libical. Every all-day event is a holiday on
// each day it lasts; a yearly event is one holiday; events with a time of day, and events that
// come back on other days than their own, are no annual holidays and are skipped.

#include "core/holiday_transfer.h"
#include "core/ics_limits.h"
#include "core/ics_recurrence.h"
#include "core/iso_date.h"
#include "core/text.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QStringDecoder>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <libical/ical.h>
#include <map>
#include <memory>
#include <set>
#include <unistd.h>

namespace periodix {

namespace {

constexpr std::size_t kMaxEntries = 100000;
constexpr int kLongestEvent = 366;
// libical writes no date after this year (it reads later ones).
constexpr int kLastIcalYear = 3000;

struct FreeComponent {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, FreeComponent>;

// The day of an iCalendar date, when it is a real day the program can hold.
std::optional<DayNumber> dayOf(const icaltimetype& time) {
    if (time.year < 1 || time.year > 9999 || time.month < 1 || time.month > 12 || time.day < 1)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{time.year},
                                          std::chrono::month{unsigned(time.month)},
                                          std::chrono::day{unsigned(time.day)}};
    if (!ymd.ok())
        return std::nullopt;
    return fromSysDays(std::chrono::sys_days{ymd});
}

QString shownTime(const icaltimetype& time) {
    return QStringLiteral("%1-%2-%3")
        .arg(time.year, 4, 10, QLatin1Char('0'))
        .arg(time.month, 2, 10, QLatin1Char('0'))
        .arg(time.day, 2, 10, QLatin1Char('0'));
}

// A rule that repeats the event every year on its own month and day.
bool yearlyOnItsDay(const RecurrenceRule& rule, const icaltimetype& start) {
    const auto ownOrNone = [](const std::vector<int>& values, int own) {
        return values.empty() || values == std::vector<int>{own};
    };
    return rule.frequency == RecurrenceRule::Frequency::Yearly && rule.interval == 1 &&
           rule.weekdays.empty() && rule.yearDays.empty() && rule.weekNumbers.empty() &&
           rule.setPositions.empty() && ownOrNone(rule.months, start.month) &&
           ownOrNone(rule.monthDays, start.day);
}

void collectEvents(icalcomponent* parent, std::vector<icalcomponent*>& events) {
    for (icalcomponent* child = icalcomponent_get_first_component(parent, ICAL_ANY_COMPONENT);
         child; child = icalcomponent_get_next_component(parent, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(child);
        if (kind == ICAL_VEVENT_COMPONENT)
            events.push_back(child);
        else if (kind == ICAL_VCALENDAR_COMPONENT)
            collectEvents(child, events);
    }
}

// How an all-day event comes back.
enum class Repeat {
    Once,           // no recurrence rule
    YearlyOnItsDay, // every year on its own month and day
    Other,          // on other days than its own (Easter Monday, the fourth Thursday of November)
};

// An all-day event, read as far as a holiday needs it.
struct Event {
    DayNumber first = 0; // its first day
    qint64 days = 1;     // how many days it lasts
    QByteArray name;
    Repeat repeat = Repeat::Once;
    std::vector<RecurrenceRule> rules; // its RRULEs, checked
};

// What libical could not read of the properties `names` of an event (it reads the rest and
// leaves an X-LIC-ERROR in their place), or an empty string.
QString unreadable(icalcomponent* event, std::initializer_list<const char*> names) {
    for (icalproperty* error = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY);
         error; error = icalcomponent_get_next_property(event, ICAL_XLICERROR_PROPERTY)) {
        // "Can't parse as RECUR value in RRULE property. Removing entire property: ..."
        const QByteArray text = icalproperty_get_xlicerror(error);
        for (const char* name : names)
            if (text.contains(QByteArray(" in ") + name + " property"))
                return QCoreApplication::translate("HolidayIcs",
                                                   "libical cannot read its %1 (it would leave "
                                                   "it out)")
                    .arg(QLatin1String(name));
    }
    return {};
}

// The start of an event and how it comes back: nothing for a changed occurrence of a recurring
// event (the event itself stands for it) and for an event with a time of day (`timed` is set).
// Returns what is wrong with it, or an empty string.
QString readStart(icalcomponent* event, std::optional<Event>& read, icaltimetype& start,
                  bool& timed) {
    read.reset();
    timed = false;
    if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY))
        return {};
    if (QString problem = unreadable(event, {"DTSTART"}); !problem.isEmpty())
        return problem;
    icalproperty* startProperty = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!startProperty)
        return QCoreApplication::translate("HolidayIcs", "it has no start (DTSTART)");
    start = icalproperty_get_dtstart(startProperty);
    if (icaltime_is_null_time(start))
        return QCoreApplication::translate("HolidayIcs", "its start (DTSTART) is no date");
    if (!start.is_date) {
        timed = true;
        return {};
    }
    // A day left out or added that libical drops would change the days silently.
    if (QString problem =
            unreadable(event, {"RRULE", "EXRULE", "RDATE", "EXDATE", "DTEND", "DURATION"});
        !problem.isEmpty())
        return problem;
    if (icalcomponent_get_first_property(event, ICAL_EXRULE_PROPERTY))
        return QCoreApplication::translate("HolidayIcs",
                                           "it has an EXRULE, which iCalendar no longer has; "
                                           "leave its days out with EXDATE instead");
    Event found;
    for (icalproperty* ruleProperty = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
         ruleProperty; ruleProperty = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
        Result<RecurrenceRule> rule =
            readRecurrenceRule(icalproperty_get_rrule(ruleProperty), "RRULE");
        if (!rule)
            return rule.message();
        found.rules.push_back(std::move(*rule));
    }
    if (!found.rules.empty())
        found.repeat = found.rules.size() == 1 && yearlyOnItsDay(found.rules.front(), start)
                           ? Repeat::YearlyOnItsDay
                           : Repeat::Other;
    read = std::move(found);
    return {};
}

// The rest of an all-day event whose start readStart read: its first day, name and length.
// Returns what is wrong with it, or an empty string.
QString readDays(icalcomponent* event, const icaltimetype& start, Event& read) {
    const auto first = dayOf(start);
    if (!first)
        return QCoreApplication::translate("HolidayIcs",
                                           "its start %1 is no day from 0001-01-01 to 9999-12-31")
            .arg(shownTime(start));
    read.first = *first;

    const char* summary = icalcomponent_get_summary(event);
    if (!summary)
        return QCoreApplication::translate("HolidayIcs", "it has no name (SUMMARY)");
    const auto text = strictUtf8(QByteArray(summary));
    if (!text)
        return QCoreApplication::translate("HolidayIcs", "the name is not valid UTF-8");
    Result<QByteArray> name = holidayName(*text);
    if (!name)
        return name.message();
    read.name = std::move(*name);

    // The end is the day after the last one; without one, the event lasts its first day.
    read.days = 1;
    if (icalproperty* endProperty = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
        const icaltimetype end = icalproperty_get_dtend(endProperty);
        const bool afterLastDay = end.year == 10000 && end.month == 1 && end.day == 1;
        const auto endDay = afterLastDay ? std::optional<DayNumber>(kLastDay + 1) : dayOf(end);
        if (end.is_date && !endDay)
            return QCoreApplication::translate("HolidayIcs",
                                               "its end %1 is no day from 0001-01-01 to 9999-12-31")
                .arg(shownTime(end));
        if (end.is_date && *endDay > *first)
            read.days = *endDay - *first;
    } else if (icalproperty* durationProperty =
                   icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
        const icaldurationtype duration = icalproperty_get_duration(durationProperty);
        const qint64 length = qint64(duration.weeks) * 7 + duration.days;
        if (!duration.is_neg && length > 1)
            read.days = length;
    }
    if (read.days > kLongestEvent)
        return QCoreApplication::translate("HolidayIcs",
                                           "it lasts %1 days; a holiday lasts at most %2")
            .arg(read.days)
            .arg(kLongestEvent);
    if (*first + read.days - 1 > kLastDay)
        return QCoreApplication::translate("HolidayIcs", "it lasts beyond 9999-12-31");
    return {};
}

// Reads one event into `contents`, for the annual list; returns what is wrong with it, or an
// empty string.
QString readEvent(icalcomponent* event, HolidayFileContents& contents) {
    std::optional<Event> read;
    icaltimetype start;
    bool timed = false;
    if (QString problem = readStart(event, read, start, timed); !problem.isEmpty())
        return problem;
    contents.timedEvents += timed ? 1 : 0;
    if (!read)
        return {};
    if (read->repeat == Repeat::Other) {
        ++contents.floatingEvents;
        return {};
    }
    if (QString problem = readDays(event, start, *read); !problem.isEmpty())
        return problem;
    for (qint64 k = 0; k < read->days; ++k)
        contents.entries.push_back(
            {DayNumber(read->first + k), read->name, read->repeat == Repeat::YearlyOnItsDay});
    if (contents.entries.size() > kMaxEntries)
        return QCoreApplication::translate("HolidayIcs", "the file holds more than %1 holidays")
            .arg(kMaxEntries);
    return {};
}

// "event 3 ("Christmas")", or "event 3" when the name cannot be shown.
QString eventName(icalcomponent* event, int number) {
    const char* summary = icalcomponent_get_summary(event);
    const auto text = summary ? strictUtf8(QByteArray(summary)) : std::nullopt;
    if (!text || trimmed(*text).isEmpty())
        return QCoreApplication::translate("HolidayIcs", "event %1").arg(number);
    QString shown = trimmed(*text).left(40);
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return QCoreApplication::translate("HolidayIcs", "event %1 (\"%2\")").arg(number).arg(shown);
}

// libical prints some faults of what it reads on standard error itself. The program reports a
// file's faults in its own words, and its standard error belongs to its own messages, so that
// output goes nowhere while libical reads.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0)
            return;
        saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved_ >= 0 && ::dup2(null, STDERR_FILENO) < 0) {
            ::close(saved_);
            saved_ = -1;
        }
        ::close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

bool add(icalcomponent* component, icalproperty* property) {
    if (!property)
        return false;
    icalcomponent_add_property(component, property);
    return true;
}

} // namespace

namespace {

Problem invalidFile(QString message) {
    return Problem{Problem::Cause::Invalid, std::move(message)};
}

// The whole file as libical reads it, and its events in file order.
struct ParsedCalendar {
    Component root;
    std::vector<icalcomponent*> events;
};

Result<ParsedCalendar> parseCalendar(const QByteArray& bytes) {
    QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    if (text.contains('\0'))
        return invalidFile(QCoreApplication::translate("HolidayIcs", "it is not a text file"));
    if (trimmed(text).left(15).toUpper() != "BEGIN:VCALENDAR")
        return invalidFile(QCoreApplication::translate(
            "HolidayIcs", "it is not an iCalendar file (it does not begin with "
                          "BEGIN:VCALENDAR)"));
    if (const Result<void> bounded = checkIcsLimits(text); !bounded)
        return invalidFile(bounded.message());
    icalerror_set_errors_are_fatal(0);
    const QuietStandardError quiet;
    ParsedCalendar parsed{Component(icalparser_parse_string(text.constData())), {}};
    if (!parsed.root)
        return invalidFile(QCoreApplication::translate(
            "HolidayIcs", "it is not an iCalendar file libical can read"));
    if (icalcomponent_isa(parsed.root.get()) == ICAL_VEVENT_COMPONENT)
        parsed.events.push_back(parsed.root.get());
    else
        collectEvents(parsed.root.get(), parsed.events);
    return parsed;
}

// The days of the date values of every property of `kind` (RDATE, EXDATE) of an event; an RDATE
// of a period, the day it begins.
std::vector<DayNumber> datesOf(icalcomponent* event, icalproperty_kind kind) {
    std::vector<DayNumber> days;
    for (icalproperty* property = icalcomponent_get_first_property(event, kind); property;
         property = icalcomponent_get_next_property(event, kind)) {
        icaltimetype time;
        if (kind == ICAL_RDATE_PROPERTY) {
            const icaldatetimeperiodtype date = icalproperty_get_rdate(property);
            time = icaltime_is_null_time(date.time) ? date.period.start : date.time;
        } else {
            time = icalproperty_get_exdate(property);
        }
        if (const auto day = dayOf(time))
            days.push_back(*day);
    }
    return days;
}

// The last day a recurrence rule gives: the end of the year 2582, as far as libical's own
// expansion went, so that no count changes with the expansion's place.
const DayNumber kLastRuleDay = fromCivil(2582, 12, 31);

// What a file's recurrence rules may look at in all: a quarter of a second at most. The rules of
// a calendar that reaches its 100,000 holidays look at fewer than half as many days; what runs
// out is a rule that finds no day, or one in years, looked for century after century.
constexpr qint64 kRuleLooks = 10'000'000;

// The days on which an event starts: its own first day and, for a recurring event, every day
// its rules give (to kLastRuleDay), its extra dates (RDATE), less the dates it leaves out
// (EXDATE) and those moved elsewhere (`moved`). Returns what is wrong, or an empty string.
QString startDays(icalcomponent* event, const Event& read, const std::vector<DayNumber>& moved,
                  RecurrenceBudget& budget, std::vector<DayNumber>& starts) {
    starts = {read.first};
    for (const RecurrenceRule& rule : read.rules) {
        switch (expandRecurrence(rule, read.first, kLastRuleDay, budget, starts)) {
        case Expansion::Done:
            break;
        case Expansion::TooManyDays:
            return QCoreApplication::translate("HolidayIcs", "the file holds more than %1 holidays")
                .arg(kMaxEntries);
        case Expansion::TooMuchWork:
            return QCoreApplication::translate(
                       "HolidayIcs", "its RRULE finds too few days in the years it spans; the "
                                     "rules of a calendar may look at %1 days in all")
                .arg(kRuleLooks);
        }
    }
    for (const DayNumber day : datesOf(event, ICAL_RDATE_PROPERTY))
        starts.push_back(day);
    std::vector<DayNumber> left = datesOf(event, ICAL_EXDATE_PROPERTY);
    left.insert(left.end(), moved.begin(), moved.end());
    std::sort(left.begin(), left.end());
    std::erase_if(starts,
                  [&](DayNumber day) { return std::binary_search(left.begin(), left.end(), day); });
    // A rule gives the first day again, and an RDATE may name a day twice.
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return {};
}

} // namespace

Result<HolidayFileContents> readHolidayIcs(const QByteArray& bytes) {
    Result<ParsedCalendar> parsed = parseCalendar(bytes);
    if (!parsed)
        return parsed.problem();
    HolidayFileContents contents;
    int number = 0;
    for (icalcomponent* event : parsed->events) {
        ++number;
        if (const QString problem = readEvent(event, contents); !problem.isEmpty())
            return invalidFile(eventName(event, number) + QStringLiteral(": ") + problem);
    }
    return contents;
}

Result<std::vector<HolidayEntry>> readIcsDays(const QByteArray& bytes) {
    Result<ParsedCalendar> parsed = parseCalendar(bytes);
    if (!parsed)
        return parsed.problem();
    // Occurrences moved to another day: the event of the same UID that names them
    // (RECURRENCE-ID) holds the day they move to.
    std::map<QByteArray, std::vector<DayNumber>> moved;
    const auto uidOf = [](icalcomponent* event) {
        const char* uid = icalcomponent_get_uid(event);
        return uid ? QByteArray(uid) : QByteArray();
    };
    for (icalcomponent* event : parsed->events)
        if (icalproperty* id = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY))
            if (const auto day = dayOf(icalproperty_get_recurrenceid(id));
                day && !uidOf(event).isEmpty())
                moved[uidOf(event)].push_back(*day);

    std::vector<HolidayEntry> days;
    RecurrenceBudget budget{0, kRuleLooks};
    std::vector<DayNumber> starts;
    int number = 0;
    for (icalcomponent* event : parsed->events) {
        ++number;
        const auto fail = [&](const QString& problem) {
            return invalidFile(eventName(event, number) + QStringLiteral(": ") + problem);
        };
        std::optional<Event> read;
        icaltimetype start;
        bool timed = false;
        if (QString problem = readStart(event, read, start, timed); !problem.isEmpty())
            return fail(problem);
        const bool movedHere =
            !read && !timed && icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
        if (movedHere) {
            // The moved occurrence itself: a single event on its own day.
            icalproperty* startProperty =
                icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
            if (!startProperty)
                return fail(QCoreApplication::translate("HolidayIcs", "it has no start (DTSTART)"));
            start = icalproperty_get_dtstart(startProperty);
            if (!start.is_date)
                continue;
            read = Event{};
        }
        if (!read)
            continue; // an event with a time of day is no holiday
        if (QString problem = readDays(event, start, *read); !problem.isEmpty())
            return fail(problem);
        // As many occurrences as the holidays left hold, and one more, which refuses the file.
        budget.days = qint64(kMaxEntries - days.size()) / read->days + 1;
        if (movedHere) {
            starts = {read->first};
        } else if (QString problem = startDays(event, *read,
                                               uidOf(event).isEmpty() ? std::vector<DayNumber>{}
                                                                      : moved[uidOf(event)],
                                               budget, starts);
                   !problem.isEmpty()) {
            return fail(problem);
        }
        const bool endless = !movedHere && std::any_of(read->rules.begin(), read->rules.end(),
                                                       [](const RecurrenceRule& rule) {
                                                           return rule.count == 0 && !rule.until;
                                                       });
        for (const DayNumber first : starts) {
            for (qint64 k = 0; k < read->days && first + k <= kLastDay; ++k)
                days.push_back({DayNumber(first + k), read->name, false, endless});
            if (days.size() > kMaxEntries)
                return fail(QCoreApplication::translate("HolidayIcs",
                                                        "the file holds more than %1 holidays")
                                .arg(kMaxEntries));
        }
    }
    return days;
}

Result<QByteArray> writeHolidayIcs(const HolidayList& holidays, const QDateTime& stamp) {
    const auto invalid = [](QString message) {
        return Problem{Problem::Cause::Invalid, std::move(message)};
    };
    const auto failed = [&] {
        return invalid(
            QCoreApplication::translate("HolidayIcs", "libical could not build the calendar"));
    };
    icalerror_set_errors_are_fatal(0);
    const Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    if (!calendar || !add(calendar.get(), icalproperty_new_version("2.0")) ||
        !add(calendar.get(), icalproperty_new_prodid("-//Periodix//Holidays//EN")) ||
        !add(calendar.get(), icalproperty_new_calscale("GREGORIAN")))
        return failed();

    const icaltimetype stampTime = icaltime_from_timet_with_zone(
        time_t(stamp.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
    std::set<QByteArray> uids;
    for (std::size_t i = 0; i < holidays.size(); ++i) {
        const DayNumber day = holidays[i].day;
        QStringDecoder decoder(QStringDecoder::System, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(trimmed(holidays[i].name));
        const QByteArray name = text.toUtf8();
        if (decoder.hasError())
            return invalid(QCoreApplication::translate(
                               "HolidayIcs", "the name of holiday %1 (%2) is not valid text")
                               .arg(i + 1)
                               .arg(formatIsoDate(day)));

        const std::chrono::year_month_day ymd = civilOf(day);
        if (int(ymd.year()) > kLastIcalYear)
            return invalid(QCoreApplication::translate(
                               "HolidayIcs", "holiday %1 is stored as %2, after the year %3, the "
                                             "last that libical writes; export it as CSV instead")
                               .arg(i + 1)
                               .arg(formatIsoDate(day))
                               .arg(kLastIcalYear));
        icaltimetype date = icaltime_null_date();
        date.year = int(ymd.year());
        date.month = int(unsigned(ymd.month()));
        date.day = int(unsigned(ymd.day()));
        // The same holiday keeps its UID from one export to the next.
        const QByteArray base =
            formatIsoDate(day).remove(QLatin1Char('-')).toLatin1() + '-' +
            QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().left(16);
        QByteArray uid = base + "@periodix";
        for (int n = 2; !uids.insert(uid).second; ++n)
            uid = base + '-' + QByteArray::number(n) + "@periodix";

        icalrecurrencetype yearly;
        icalrecurrencetype_clear(&yearly);
        yearly.freq = ICAL_YEARLY_RECURRENCE;

        Component event(icalcomponent_new(ICAL_VEVENT_COMPONENT));
        if (!event || !add(event.get(), icalproperty_new_uid(uid.constData())) ||
            !add(event.get(), icalproperty_new_dtstamp(stampTime)) ||
            !add(event.get(), icalproperty_new_dtstart(date)) ||
            !add(event.get(), icalproperty_new_rrule(yearly)) ||
            !add(event.get(), icalproperty_new_summary(name.constData())) ||
            !add(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT)))
            return failed();
        icalcomponent_add_component(calendar.get(), event.release());
    }

    char* text = icalcomponent_as_ical_string_r(calendar.get());
    if (!text)
        return failed();
    QByteArray out(text);
    icalmemory_free_buffer(text);
    return out;
}

} // namespace periodix
