// periodix shift START N: the offset search of the main window.
// periodix shift --batch: the day reached for every START,N line of standard input.

#include "cli/calc_command.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "core/day_shift.h"
#include "core/iso_date.h"

namespace periodix::cli {

namespace {

// The wording for this command's batch messages. Both checkBatch and runBatchWord are given it, so
// the checks and the run speak of the same things.
const BatchWords kBatchWords{.arguments = QStringLiteral("START or N"),
                             .lines = QStringLiteral("the starts and shifts"),
                             .results = QStringLiteral("days")};

// One command with two ways through. With START and N, prepare reads both into the fields and
// calculate does one search and prints it. With --batch, prepare stops after the batch checks and
// calculate hands the whole job to runBatchWord, so the fields stay unused.
class ShiftCommand : public CalcCommand {
public:
    ShiftCommand()
        : CalcCommand(
              {.name = QStringLiteral("shift"),
               .summary = QStringLiteral(
                   "Finds the day reached from START by N counted days, as the window's offset "
                   "search does: START is the first day looked at, and the walk goes forwards "
                   "for a positive N and backwards otherwise (so N = 0 gives START when it "
                   "counts, else the nearest counted day before it). N runs from -3650 to 3650. "
                   "Shows the counters of the days passed before the result and every holiday "
                   "met on the way, the result day included.\n\nWith no weekday counted, all "
                   "seven count, as in the window.\n\nWith --batch, reads lines START,N from "
                   "standard input and writes one line per line read: the day reached, "
                   "YYYY-MM-DD, in input order. A bad line, or one whose walk leaves the dates "
                   "from 0001-01-01 to 9999-12-31, stops the batch with a message naming it "
                   "(exit status 2) after the days of the lines before it; with --keep-going it "
                   "gives an empty line instead and the batch goes on. A first line of two fields "
                   "without a digit or \"today\", such as start,n, is a header and skipped, unless "
                   "--no-header. The lines are worked on every processor (--jobs), and the days "
                   "come out in input order, the same whatever the number of threads."),
               .options = batchOptions(QStringLiteral("START,N")),
               .arguments = {{QStringLiteral("START"), QStringLiteral("The first day."),
                              ValueKind::Date},
                             {QStringLiteral("N"),
                              QStringLiteral("Counted days to walk, -3650 to 3650.")}},
               .usage = QStringLiteral("START N [options] | --batch [options]"),
               .examples = {QStringLiteral("periodix shift 2026-12-18 1 --weekdays Mon-Fri"),
                            QStringLiteral("periodix shift 2026-12-28 -10 --weekdays Mon-Fri "
                                           "--holidays ~/office/holidays.dat --json"),
                            QStringLiteral("periodix shift --batch --weekdays Mon-Fri < "
                                           "due.csv > dates.txt")}}) {}

protected:
    // In a batch the wanted number is whatever number was given, so the count itself always fits
    // and stray arguments are left to checkBatch, which has the words to name them. Otherwise
    // exactly START and N are wanted.
    qsizetype argumentsWanted(const QCommandLineParser& parser) const override {
        return batch(parser) ? parser.positionalArguments().size() : 2;
    }

    std::optional<int> prepare(const QCommandLineParser& parser) override {
        // Covers two cases in one return: a failed check gives its status, and a sound batch gives
        // the empty status, which means go on. Below this line the command is a single search, for
        // which argumentsWanted asks for two arguments, so values[0] and values[1] exist.
        if (const auto status = checkBatch(parser, kBatchWords); status || batch(parser))
            return status;
        const QStringList values = parser.positionalArguments();
        const Result<DayNumber> start = parseDate(values[0]);
        if (!start)
            return fail(kBadInput, QStringLiteral("START: ") + start.message());
        // Kept in a variable of its own because the string_view below only points into these
        // bytes; they have to outlive the call.
        const QByteArray shiftText = values[1].toUtf8();
        const std::optional<std::int32_t> shift =
            readDayShift(std::string_view(shiftText.constData(), std::size_t(shiftText.size())));
        // A minus sign typed as U+2212 is shown as a plain hyphen in the message. The limits come
        // from kMaxDayShift, so the text follows the constant.
        if (!shift)
            return fail(kBadInput, QStringLiteral("N: \"%1\" is no whole number from %2 to %3")
                                       .arg(QString(values[1]).replace(QChar(0x2212), u'-'))
                                       .arg(-kMaxDayShift)
                                       .arg(kMaxDayShift));
        // Stored only after both values have been read, so the fields are not left half set.
        start_ = *start;
        shift_ = *shift;
        return std::nullopt;
    }

    int calculate(const QCommandLineParser& parser, CalcSetup& setup) override {
        // Done before the batch branch, so a single search and a batch treat an empty choice of
        // weekdays alike. The change is made in setup itself, which is what both of them are
        // given.
        if (noWeekdayTicked(setup.inputs.weekdays))
            setup.inputs.weekdays = everyWeekday();
        if (batch(parser))
            return runBatchWord(parser, setup, BatchCalculation::Shift, kBatchWords);
        // setup.dated() goes along with the plain holiday list, so the search is given both.
        const OffsetResult result =
            searchOffset(start_, shift_, setup.inputs, setup.holidays, setup.dated());
        // A valid START does not ensure a valid result: from 9999-12-31, a shift of 10 walks past
        // the last day. The test has to come before the result is formatted or reported, as the
        // code below takes it for a day from 0001-01-01 to 9999-12-31.
        if (result.resultDay < kFirstDay || result.resultDay > kLastDay)
            return fail(kBadInput,
                        QStringLiteral("the day reached lies %1; dates run from 0001-01-01 to "
                                       "9999-12-31")
                            .arg(result.resultDay < kFirstDay
                                     ? QStringLiteral("before 0001-01-01")
                                     : QStringLiteral("after 9999-12-31")));
        // Called for both kinds of output, although only the JSON branch uses the notes it
        // returns; moving the call into that branch would drop it for plain text.
        const QStringList notes = tellReach(setup.calendars, start_, result.resultDay);
        if (setup.json) {
            JsonObject json;
            // The order of these calls is the order of the keys in the output, since JsonObject
            // keeps it: start, shift, result, then what addCounters adds. The shift is a JSON
            // number and the dates are strings.
            json.add(QStringLiteral("start"), formatIsoDate(start_))
                .add(QStringLiteral("shift"), shift_)
                .add(QStringLiteral("result"), formatIsoDate(result.resultDay));
            addCounters(json, result.counters, result.holidays, setup.calendars, notes);
            printResult(json.text() + '\n');
        } else {
            printResult(QStringLiteral("Result: %1 (shift %2 from %3)\n")
                            .arg(formatIsoDate(result.resultDay))
                            .arg(shift_)
                            .arg(formatIsoDate(start_)) +
                        countersText(result.counters, result.holidays, setup.calendars));
        }
        // Both kinds of output end here, so the exit status comes from finishOutput in either
        // case.
        return finishOutput(name(), kDone);
    }

private:
    DayNumber start_ = 0;
    // Set together with start_ in prepare for a single search. In a batch both keep their 0, and
    // the starts and shifts come from the input lines.
    int shift_ = 0;
};

} // namespace

std::unique_ptr<Command> makeShiftCommand() {
    return std::make_unique<ShiftCommand>();
}

} // namespace periodix::cli
