#pragma once
// The words that calculate, count and shift: the options they share (the weekdays that count,
// whether holidays count, the holiday file, calendars of exact dates, JSON output), read here
// once for both, and how they show a result: short text lines, or one JSON object.

#include "cli/command.h"
#include "core/batch_count.h"
#include "core/counting.h"
#include "core/kept_calendars.h"

namespace periodix::cli {

class JsonObject;

struct CalcSetup {
    CalcInputs inputs;
    HolidayList holidays;
    // Holidays on exact dates: the folder's kept calendars (unless --no-calendars), then those
    // --calendar names.
    CalendarSet calendars;
    bool json = false;

    const DatedHolidays& dated() const { return calendars.days(); }
};

// What a word's batch reads and writes, as its messages name them.
struct BatchWords {
    QString arguments; // what --batch takes none of: "dates"
    QString lines;     // what it reads: "the periods"
    QString results;   // what it writes: "totals"
};

class CalcCommand : public Command {
protected:
    // Adds the shared options before the word's own.
    explicit CalcCommand(Declaration declaration);

    // What the word checks before the shared options are read. An exit status ends the word.
    virtual std::optional<int> prepare(const QCommandLineParser&) { return std::nullopt; }
    // Calculates with the shared options read.
    virtual int calculate(const QCommandLineParser& parser, CalcSetup& setup) = 0;

    // The batch: --batch, --keep-going and --jobs, for a word that reads `lines` ("START,END").
    static QList<QCommandLineOption> batchOptions(const QString& lines);
    static bool batch(const QCommandLineParser& parser);
    // Checks the batch options against the others and the arguments; an exit status ends the
    // word.
    std::optional<int> checkBatch(const QCommandLineParser& parser, const BatchWords& words) const;
    // Runs the batch from standard input to standard output.
    int runBatchWord(const QCommandLineParser& parser, const CalcSetup& setup,
                     BatchCalculation calculation, const BatchWords& words) const;

    // The lines of a text result after its first: the days of each weekday, and the holidays met
    // (a calendar's with the calendar's name).
    static QString countersText(const DayCounters& counters, const HolidaysMet& met,
                                const CalendarSet& calendars);
    // The members of a JSON result after its own: the days of each weekday, the holidays met,
    // and the notes, when there are any.
    static void addCounters(JsonObject& json, const DayCounters& counters, const HolidaysMet& met,
                            const CalendarSet& calendars, const QStringList& notes);
    // Tells on standard error of the calendars that lack some of the years from `first` to
    // `last` (days, in any order); returns what it told.
    QStringList tellReach(const CalendarSet& calendars, DayNumber first, DayNumber last) const;

private:
    int run(const QCommandLineParser& parser) final;
};

} // namespace periodix::cli
