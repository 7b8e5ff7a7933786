// periodix count START END: the period count of the main window.
// periodix count --batch: the total of every START,END line of standard input.

#include "cli/calc_command.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "core/iso_date.h"

namespace periodix::cli {

namespace {

// Used twice, by checkBatch in prepare and by runBatchWord in calculate, so the check and the run
// use the same words.
const BatchWords kBatchWords{.arguments = QStringLiteral("dates"),
                             .lines = QStringLiteral("the periods"),
                             .results = QStringLiteral("totals")};

// Works in two steps: prepare checks the command line and leaves the two days in start_ and end_,
// then calculate counts between them. With --batch neither field is set or read, as the periods
// come from standard input.
class CountCommand : public CalcCommand {
public:
    CountCommand()
        : CalcCommand(
              {.name = QStringLiteral("count"),
               .summary = QStringLiteral(
                   "Counts the days from START to END, both included, as the window's period "
                   "count does: the total, the days of each weekday, and the holidays met, in "
                   "day order. A start after the end counts nothing.\n\nWith --batch, reads "
                   "lines START,END from standard input and writes one line per line read: the "
                   "total, in input order. A bad line stops the batch with a message naming it "
                   "(exit status 2) after the totals of the lines before it; with --keep-going "
                   "it gives an empty line instead and the batch goes on. A first line of two "
                   "fields without a digit or \"today\", such as start,end, is a header and "
                   "skipped, unless "
                   "--no-header. The lines are counted on every processor (--jobs), and the "
                   "totals come out in input order, the same whatever the number of threads."
                   "\n\nDates are YYYY-MM-DD, from 0001-01-01 to 9999-12-31."),
               .options = batchOptions(QStringLiteral("START,END")),
               .arguments = {{QStringLiteral("START"), QStringLiteral("The first day."),
                              ValueKind::Date},
                             {QStringLiteral("END"), QStringLiteral("The last day."),
                              ValueKind::Date}},
               .usage = QStringLiteral("START END [options] | --batch [options]"),
               .examples = {QStringLiteral("periodix count 2026-12-14 2026-12-20"),
                            QStringLiteral("periodix count 2026-01-01 2026-12-31 --weekdays "
                                           "Mon-Fri --json"),
                            QStringLiteral("periodix count --batch --weekdays 1111100 < "
                                           "periods.csv > totals.txt")}}) {}

protected:
    // For a batch this returns the number of arguments given, so a comparison with it holds
    // whatever that number is. Otherwise it is 2, which prepare relies on when it takes dates[0]
    // and dates[1].
    qsizetype argumentsWanted(const QCommandLineParser& parser) const override {
        return batch(parser) ? parser.positionalArguments().size() : 2;
    }

    // The dates are read before the holiday list, so that a bad one is the only thing said.
    std::optional<int> prepare(const QCommandLineParser& parser) override {
        // Two ways out share this return: a status from checkBatch ends the command, while a batch
        // without one returns the empty status, which means go on. Either way the dates below are
        // not parsed.
        if (const auto status = checkBatch(parser, kBatchWords); status || batch(parser))
            return status;
        const QStringList dates = parser.positionalArguments();
        // START is parsed and reported before END is looked at, so when both are bad only START is
        // named.
        const Result<DayNumber> start = parseDate(dates[0]);
        if (!start)
            return fail(kBadInput, QStringLiteral("START: ") + start.message());
        const Result<DayNumber> end = parseDate(dates[1]);
        if (!end)
            return fail(kBadInput, QStringLiteral("END: ") + end.message());
        // Stored only once both dates have parsed. Their order is not checked: a start after the
        // end is valid input and goes on to calculate.
        start_ = *start;
        end_ = *end;
        return std::nullopt;
    }

    int calculate(const QCommandLineParser& parser, CalcSetup& setup) override {
        // Must come before start_ and end_ are used, since in a batch they still hold their
        // initial 0.
        if (batch(parser))
            return runBatchWord(parser, setup, BatchCalculation::Count, kBatchWords);

        const PeriodResult result =
            countPeriod(start_, end_, setup.inputs, setup.holidays, setup.dated());
        // A start after the end counts nothing, and so lacks nothing.
        const QStringList notes =
            start_ <= end_ ? tellReach(setup.calendars, start_, end_) : QStringList();
        // The list in notes goes into the JSON object only; the text form does not use it.
        if (setup.json) {
            JsonObject json;
            json.add(QStringLiteral("start"), formatIsoDate(start_))
                .add(QStringLiteral("end"), formatIsoDate(end_))
                .add(QStringLiteral("days"), result.dayTotal);
            addCounters(json, result.counters, result.holidays, setup.calendars, notes);
            printResult(json.text() + '\n');
        } else {
            // The first arg fills %1 with the total, the second fills %2 and %3 together. With a
            // dayTotal of 7 the line reads "Days: 7 (2026-12-14 to 2026-12-20)", and the counters
            // follow below it.
            printResult(QStringLiteral("Days: %1 (%2 to %3)\n")
                            .arg(result.dayTotal)
                            .arg(formatIsoDate(start_), formatIsoDate(end_)) +
                        countersText(result.counters, result.holidays, setup.calendars));
        }
        return finishOutput(name(), kDone);
    }

private:
    // Both days belong to the period, so equal values mean a period of one day.
    DayNumber start_ = 0;
    DayNumber end_ = 0;
};

} // namespace

// The class is local to this file, so other files can get the command only through this function.
std::unique_ptr<Command> makeCountCommand() {
    return std::make_unique<CountCommand>();
}

} // namespace periodix::cli
