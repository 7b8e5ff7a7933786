/*
 * Reads the shared options into one CalcSetup and shows a finished result, leaving the calculation
 * itself to the derived word. run() drives the order: prepare() first, then weekdays and flags,
 * calendars, the holiday list, and calculate() last; a failing step returns its status and
 * calculate() isn't reached. countersText() and addCounters() take the same counters and holidays
 * met and render them as text or JSON, so a change to one usually needs its twin in the other.
 * tellReach() reports gaps in the calendars and returns them in the form addCounters() takes as
 * notes.
 */
#include "cli/calc_command.h"

#include "cli/holiday_list_command.h"
#include "cli/json.h"
#include "core/files.h"
#include "core/holiday_calendar.h"
#include "core/iso_date.h"
#include "core/text.h"
#include <QJsonArray>

namespace periodix::cli {

namespace {

// run() looks these options up by the same literal names, so renaming one here means renaming it
// there; QCommandLineParser treats a name it doesn't know as not set.
QList<QCommandLineOption> calcOptions() {
    return {{QStringLiteral("weekdays"),
             QStringLiteral("The weekdays that count: Mon-Fri, Sat,Sun, mon,wed,fri, or seven "
                            "digits from Monday such as 1111100 (default: all seven)."),
             QStringLiteral("days")},
            {QStringLiteral("holidays-count"),
             QStringLiteral("Holidays on counted weekdays count as days, as when the window's "
                            "\"Holidays\" box is ticked (default: they are left out).")},
            holidaysFileOption(),
            {QStringLiteral("no-holidays"),
             QStringLiteral("Count without the holiday list (calendars still count).")},
            {QStringLiteral("calendar"),
             QStringLiteral("Also counts the holidays of an .ics or .csv calendar, each on its "
                            "own date only (a yearly one on every year it covers); may be given "
                            "more than once. With --no-holidays, the calendars alone."),
             QStringLiteral("file")},
            {QStringLiteral("no-calendars"),
             QStringLiteral("Counts without the calendars kept in the folder (\"periodix "
                            "calendars\"); --calendar still adds one.")},
            {QStringLiteral("json"), QStringLiteral("Prints one JSON object.")}};
}

} // namespace

// The merge happens inside the base initializer because Command takes the complete declaration
// when it is constructed.
CalcCommand::CalcCommand(Declaration declaration)
    : Command([&] {
          declaration.options = calcOptions() + declaration.options;
          // The lambda captures the parameter by reference, so a plain return would copy it; the
          // move hands its contents on.
          return std::move(declaration);
      }()) {}

int CalcCommand::run(const QCommandLineParser& parser) {
    // The test is whether a status is present, not its value, so prepare() can also end the word
    // successfully with kDone.
    if (const auto status = prepare(parser))
        return *status;
    CalcSetup setup;
    // All seven days is the default; a valid --weekdays replaces the whole set instead of adding
    // to it.
    setup.inputs.weekdays = everyWeekday();
    if (parser.isSet(QStringLiteral("weekdays"))) {
        const Result<WeekdayTicks> ticks = parseWeekdays(parser.value(QStringLiteral("weekdays")));
        if (!ticks)
            return fail(kBadInput, QStringLiteral("--weekdays: ") + ticks.message());
        setup.inputs.weekdays = *ticks;
    }
    setup.inputs.holidaysCount = parser.isSet(QStringLiteral("holidays-count"));
    setup.json = parser.isSet(QStringLiteral("json"));

    const bool none = parser.isSet(QStringLiteral("no-holidays"));
    bool given = false;
    // holidayFilePath() also fills `given`, so the check for contradicting options has to follow
    // it. That check still comes before any calendar is loaded.
    const QString path = holidayFilePath(parser, folder(), &given);
    if (none && given)
        return fail(kBadInput, QStringLiteral("--holidays and --no-holidays exclude each other"));
    // The kept calendars are assigned to the set before --calendar files are added to it. In the
    // other order this assignment would throw the added files away.
    if (!parser.isSet(QStringLiteral("no-calendars"))) {
        Result<CalendarSet> kept = loadKeptCalendars(folder());
        if (!kept)
            return fail(kept.problem());
        setup.calendars = std::move(*kept);
    }
    // Files are added in the order given, and the first that fails ends the word with its own
    // problem.
    for (const QString& file : parser.values(QStringLiteral("calendar")))
        if (const Result<void> added = setup.calendars.addFile(file); !added)
            return fail(added.problem());
    if (!none) {
        // Two layers are told apart: a failed Result is a problem that ends the word, while a
        // successful Result with an empty optional means there is no holiday file.
        Result<std::optional<HolidayList>> holidays = readHolidayList(path, given);
        if (!holidays)
            return fail(holidays.problem());
        // Without a file, fail() is used only to give the message: its return value is dropped,
        // and counting goes on with the default-constructed list.
        if (*holidays)
            setup.holidays = std::move(**holidays);
        else
            fail(kDone, QStringLiteral("there is no holiday file \"%1\"; counting without the "
                                       "holiday list")
                            .arg(shownPath(path)));
    }
    return calculate(parser, setup);
}

QStringList CalcCommand::tellReach(const CalendarSet& calendars, DayNumber first,
                                   DayNumber last) const {
    // Only the years matter: 2024-12-30 and 2025-01-02 ask for the notes on 2024 to 2025.
    const QStringList notes =
        calendars.notesFor(int(civilOf(first).year()), int(civilOf(last).year()));
    for (const QString& note : notes)
        fail(kDone, note);
    return notes;
}

QString CalcCommand::countersText(const DayCounters& counters, const HolidaysMet& met,
                                  const CalendarSet& calendars) {
    QStringList parts;
    // kMondayFirst gives the weekday numbers themselves, so they index the counters directly while
    // the output starts on Monday.
    for (const int weekday : kMondayFirst)
        parts << QStringLiteral("%1 %2")
                     .arg(weekdayName(weekday).left(3))
                     .arg(counters.weekday[std::size_t(weekday)]);
    QString text = parts.join(QStringLiteral("  ")) + QLatin1Char('\n');
    text += QStringLiteral("Holidays met: %1\n").arg(counters.holidayHits);
    // The number above comes from `counters` and these lines from `met`, so the caller must pass
    // both from the same calculation. The arguments go to one arg() call, which substitutes in a
    // single pass; with chained calls, a holiday name containing "%3" would be altered.
    for (const HolidayMet hit : met)
        text +=
            QStringLiteral("  %1  %2  (%3)\n")
                .arg(formatIsoDate(hit.day), printable(toDisplay(hit.holiday->name)),
                     hit.dated ? QStringLiteral("calendar %1").arg(calendars.calendarOf(hit))
                               : QStringLiteral("stored as ") + formatIsoDate(hit.holiday->day));
    return text;
}

void CalcCommand::addCounters(JsonObject& json, const DayCounters& counters, const HolidaysMet& met,
                              const CalendarSet& calendars, const QStringList& notes) {
    JsonObject weekdays;
    for (const int weekday : kMondayFirst)
        weekdays.add(weekdayName(weekday).toLower(), counters.weekday[std::size_t(weekday)]);
    QList<JsonObject> holidays;
    for (const HolidayMet hit : met) {
        JsonObject holiday;
        holiday.add(QStringLiteral("date"), formatIsoDate(hit.day));
        // A calendar's holiday is stored on its own date; "calendar" tells it from the list's.
        if (hit.dated)
            holiday.add(QStringLiteral("calendar"), true)
                .add(QStringLiteral("calendar_name"), calendars.calendarOf(hit));
        else
            holiday.add(QStringLiteral("stored"), formatIsoDate(hit.holiday->day));
        // The name goes in last for both kinds of holiday, and add() returns the object, so the
        // finished entry is appended in one step.
        holidays << holiday.add(QStringLiteral("name"), toDisplay(hit.holiday->name));
    }
    json.add(QStringLiteral("weekdays"), weekdays)
        .add(QStringLiteral("holidays_met"), counters.holidayHits)
        .add(QStringLiteral("holidays"), holidays);
    // Without notes the member is absent, not an empty array, so a reader of the JSON must test
    // for it.
    if (!notes.isEmpty())
        json.add(QStringLiteral("notes"), QJsonValue(QJsonArray::fromStringList(notes)));
}

} // namespace periodix::cli
