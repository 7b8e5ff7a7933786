// periodix calendars WORD: the calendars kept beside the holiday list (add, list, remove). The
// core keeps them; these words read their arguments and say what it did.

#include "cli/commands.h"
#include "cli/holiday_list_command.h"
#include "cli/json.h"
#include "core/data_folder.h"
#include "core/iso_date.h"
#include "core/kept_calendars.h"
#include "core/text.h"
#include <QJsonValue>

namespace periodix::cli {

namespace {

// Only exactly 1 takes the singular, so an empty calendar reads "0 days".
QString daysText(qsizetype days) {
    return days == 1 ? QStringLiteral("1 day") : QStringLiteral("%1 days").arg(days);
}

// Hands the file to keepCalendar(), which does the keeping, replacing and removing of list entries
// in one call, then words the outcome from what that call returns.
class CalendarsAddCommand : public Command {
public:
    // The designated initializers must follow the order in which Declaration declares its members.
    // run() reads "replace-yearly" and "quiet" by name, the latter declared through quietOption().
    CalendarsAddCommand()
        : Command(
              {.name = QStringLiteral("calendars add"),
               .summary = QStringLiteral(
                   "Keeps a copy of an .ics or .csv calendar in the folder (calendars/ beside "
                   "holidays.dat), under its file name; a calendar of that name is replaced. "
                   "Every count and shift then counts its holidays on their exact dates, "
                   "together with the holiday list, so holidays that move (Easter Monday, "
                   "Thanksgiving) fall right in every year the calendar covers. A file "
                   "--calendar would refuse is refused the same way, and nothing is kept. "
                   "Entries of the holiday list that carry the name of one of the calendar's "
                   "moving holidays are named; --replace-yearly removes them."),
               .options = {{QStringLiteral("replace-yearly"),
                            QStringLiteral("Removes from the holiday list the entries that carry "
                                           "the name of one of the calendar's moving holidays.")},
                           quietOption()},
               .arguments = {{QStringLiteral("FILE"), QStringLiteral("The calendar to keep."),
                              ValueKind::Calendar}},
               .examples = {QStringLiteral("periodix calendars add ~/Downloads/de.ics"),
                            QStringLiteral("periodix calendars add de.ics --replace-yearly")}}) {}

protected:
    int run(const QCommandLineParser& parser) override {
        const bool replace = parser.isSet(QStringLiteral("replace-yearly"));
        // constFirst() doesn't check for an empty list, so run() relies on the required FILE
        // argument being present by now.
        const Result<KeptCalendarAdded> added =
            keepCalendar(folder(), parser.positionalArguments().constFirst(), replace);
        if (!added) {
            const Problem& problem = added.problem();
            // A refusal over the lock gets its own wording from lockRefused(), with the exit
            // status still taken from the cause; other problems are reported as they come.
            if (isLockRefusal(problem))
                return fail(statusOf(problem.cause), lockRefused(problem));
            return fail(problem);
        }
        // By now the calendar is kept, so --quiet drops only the notes, including the one on
        // yearly entries still in the list. Failures were reported above.
        if (parser.isSet(QStringLiteral("quiet")))
            return kDone;
        const KeptCalendar& kept = added->calendar;
        // The name shown is the one the calendar was kept under, not the path typed: with de.ics
        // kept for the first time and 12 days in it, the note starts "Kept de.ics" and ends "12
        // days).".
        printNote(QStringLiteral("%1 %2 (%3, %4).")
                      .arg(added->replaced ? QStringLiteral("Replaced") : QStringLiteral("Kept"),
                           kept.name, reachText(kept.reach), daysText(kept.days)));
        // `yearly` holds the list entries that share a name with one of the calendar's moving
        // holidays. When there are none, the first note stands alone.
        if (!added->yearly.empty()) {
            QStringList entries;
            // Each entry reads like 2024-04-01 "Easter Monday"; the quotes keep a name that
            // contains a comma apart from the separators.
            for (const Holiday& entry : added->yearly)
                entries << QStringLiteral("%1 \"%2\"")
                               .arg(formatIsoDate(entry.day), toDisplay(entry.name));
            // The wording follows yearlyRemoved, what was actually done, and not the `replace`
            // flag, what was asked for.
            printNote(added->yearlyRemoved
                          ? QStringLiteral("Removed from the holiday list, as the calendar "
                                           "gives their exact dates: %1.")
                                .arg(entries.join(QStringLiteral(", ")))
                          : QStringLiteral("The holiday list still holds %1, on the same day "
                                           "every year, though the calendar moves them; "
                                           "\"periodix calendars add FILE --replace-yearly\" "
                                           "removes them.")
                                .arg(entries.join(QStringLiteral(", "))));
        }
        return kDone;
    }
};

// Only reads the folder: one listing feeds either the JSON object or the text lines, so both show
// the same calendars in the same order.
class CalendarsListCommand : public Command {
public:
    // The help for --json spells out the members that run() writes, so the two have to change
    // together.
    CalendarsListCommand()
        : Command({.name = QStringLiteral("calendars list"),
                   .summary = QStringLiteral(
                       "Shows the calendars kept in the folder, one a line: the name it was "
                       "added under, the years it covers and its number of days."),
                   .options = {{QStringLiteral("json"),
                                QStringLiteral(
                                    "Prints one JSON object, {\"calendars\":[...]}, each calendar "
                                    "with \"name\", \"first_year\", \"last_year\" "
                                    "(null for every year or none), \"every_year\" "
                                    "and \"days\".")}},
                   .examples = {QStringLiteral("periodix calendars list"),
                                QStringLiteral("periodix calendars list --json")}}) {}

protected:
    // A listing that fails returns before anything is printed, so no partial result reaches the
    // output. With no calendars kept, the text form has no lines.
    int run(const QCommandLineParser& parser) override {
        const Result<std::vector<KeptCalendar>> kept = listKeptCalendars(folder());
        if (!kept)
            return fail(kept.problem());
        if (parser.isSet(QStringLiteral("json"))) {
            QList<JsonObject> list;
            for (const KeptCalendar& calendar : *kept) {
                // A firstYear of 0 marks a calendar without a range of years. The test looks at
                // firstYear for both members, so they are null together: 2020 to 2026 gives 2020
                // and 2026, while 0 gives null twice. "every_year" then tells a calendar for every
                // year from one with none.
                const auto year = [&](int value) {
                    return calendar.reach.firstYear == 0 ? QJsonValue() : QJsonValue(value);
                };
                list << JsonObject()
                            .add(QStringLiteral("name"), calendar.name)
                            .add(QStringLiteral("first_year"), year(calendar.reach.firstYear))
                            .add(QStringLiteral("last_year"), year(calendar.reach.lastYear))
                            .add(QStringLiteral("every_year"), calendar.reach.everyYear)
                            .add(QStringLiteral("days"), qint64(calendar.days));
            }
            printResult(JsonObject().add(QStringLiteral("calendars"), list).text() + '\n');
        } else {
            QString out;
            // Unlike the JSON, the text passes the name through printable(). The single arg() call
            // keeps a "%2" in a file name from being taken for a placeholder.
            for (const KeptCalendar& calendar : *kept)
                out += QStringLiteral("%1  %2  %3\n")
                           .arg(printable(calendar.name), reachText(calendar.reach),
                                daysText(calendar.days));
            printResult(out);
        }
        // The exit status is whatever finishOutput() makes of kDone, so this call must stay last,
        // after everything has been printed.
        return finishOutput(name(), kDone);
    }
};

// Takes the name a calendar is kept under, not the path of the file it was copied from.
// dropCalendar() does the removal.
class CalendarsRemoveCommand : public Command {
public:
    CalendarsRemoveCommand()
        : Command({.name = QStringLiteral("calendars remove"),
                   .summary = QStringLiteral("Drops the calendar kept under NAME; counts no "
                                             "longer count its holidays."),
                   .options = {quietOption()},
                   .arguments = {{QStringLiteral("NAME"),
                                  QStringLiteral("The calendar's name, as \"periodix calendars "
                                                 "list\" shows it.")}},
                   .examples = {QStringLiteral("periodix calendars remove de.ics")}}) {}

protected:
    int run(const QCommandLineParser& parser) override {
        // This local hides the inherited name() that the list word calls, so a call to it in this
        // function would need this->name().
        const QString name = parser.positionalArguments().constFirst();
        // The result lives only inside the if, which handles the failures: a lock refusal is
        // worded by lockRefused(), as when adding, and the rest go to fail() unchanged.
        if (const Result<void> dropped = dropCalendar(folder(), name); !dropped) {
            if (isLockRefusal(dropped.problem()))
                return fail(statusOf(dropped.cause()), lockRefused(dropped.problem()));
            return fail(dropped.problem());
        }
        // --quiet silences only this confirmation, since failures have already returned.
        if (!parser.isSet(QStringLiteral("quiet")))
            printNote(QStringLiteral("Removed the calendar %1.").arg(name));
        return kDone;
    }
};

} // namespace

// The command classes sit in an unnamed namespace, so other files can create them only through
// factories like this one, as plain Command pointers.
std::unique_ptr<Command> makeCalendarsAddCommand() {
    return std::make_unique<CalendarsAddCommand>();
}

std::unique_ptr<Command> makeCalendarsListCommand() {
    return std::make_unique<CalendarsListCommand>();
}

std::unique_ptr<Command> makeCalendarsRemoveCommand() {
    return std::make_unique<CalendarsRemoveCommand>();
}

// The words are pushed one by one because a braced list would copy its elements, which unique_ptr
// doesn't allow.
std::vector<std::unique_ptr<Command>> makeCalendarWordCommands() {
    std::vector<std::unique_ptr<Command>> words;
    words.push_back(makeCalendarsAddCommand());
    words.push_back(makeCalendarsListCommand());
    words.push_back(makeCalendarsRemoveCommand());
    return words;
}

// makeCalendarWordCommands is passed as a function, not called here, so building the words is left
// to the group. A new word joins the group by being added to that function.
std::unique_ptr<Command> makeCalendarsCommand() {
    return makeGroupCommand(
        {.name = QStringLiteral("calendars"),
         .summary = QStringLiteral(
             "Keeps calendars beside the holiday list: copies of .ics or .csv files in "
             "calendars/ in your data folder (~/.local/share/periodix), or in the folder "
             "--folder DIR names. Every count and shift counts their holidays on their exact "
             "dates, with the holiday list; --no-calendars leaves them out. The changing words "
             "refuse while Periodix's window is open on the same folder."),
         .usage = QStringLiteral("WORD [arguments]")},
        makeCalendarWordCommands);
}

} // namespace periodix::cli
