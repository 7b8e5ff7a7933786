// periodix count START END: the period count of the main window.
// periodix count --batch: the total of every START,END line of standard input.

#include "cli/calc_command.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "core/batch_count.h"
#include "core/iso_date.h"
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace periodix::cli {

namespace {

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
                   "it gives an empty line instead and the batch goes on.\n\nDates are "
                   "YYYY-MM-DD, from 0001-01-01 to 9999-12-31."),
               .options = {{QStringLiteral("batch"),
                            QStringLiteral("Reads START,END lines from standard input.")},
                           {QStringLiteral("keep-going"),
                            QStringLiteral("With --batch: an empty line for a bad line, and on.")}},
               .arguments = {{QStringLiteral("START"), QStringLiteral("The first day.")},
                             {QStringLiteral("END"), QStringLiteral("The last day.")}},
               .usage = QStringLiteral("START END [options] | --batch [options]"),
               .examples = {QStringLiteral("periodix count 2026-12-14 2026-12-20"),
                            QStringLiteral("periodix count 2026-01-01 2026-12-31 --weekdays "
                                           "Mon-Fri --json"),
                            QStringLiteral("periodix count --batch --weekdays 1111100 < "
                                           "periods.csv > totals.txt")}}) {}

protected:
    qsizetype argumentsWanted(const QCommandLineParser& parser) const override {
        return batch(parser) ? parser.positionalArguments().size() : 2;
    }

    std::optional<int> prepare(const QCommandLineParser& parser) override {
        if (batch(parser)) {
            if (!parser.positionalArguments().isEmpty())
                return fail(kBadInput, QStringLiteral("--batch reads the periods from standard "
                                                      "input and takes no dates"));
            if (parser.isSet(QStringLiteral("json")))
                return fail(kBadInput, QStringLiteral("--batch writes plain totals; --json "
                                                      "does not go with it"));
        } else if (parser.isSet(QStringLiteral("keep-going"))) {
            return fail(kBadInput, QStringLiteral("--keep-going goes with --batch only"));
        }
        return std::nullopt;
    }

    int calculate(const QCommandLineParser& parser, CalcSetup& setup) override {
        if (batch(parser))
            return runBatchCount(setup, parser.isSet(QStringLiteral("keep-going")));

        const QStringList dates = parser.positionalArguments();
        const Result<DayNumber> start = parseDate(dates[0]);
        if (!start)
            return fail(kBadInput, QStringLiteral("START: ") + start.message());
        const Result<DayNumber> end = parseDate(dates[1]);
        if (!end)
            return fail(kBadInput, QStringLiteral("END: ") + end.message());

        const PeriodResult result =
            countPeriod(*start, *end, setup.inputs, setup.holidays, setup.dated);
        if (setup.json) {
            JsonObject json;
            json.add(QStringLiteral("start"), formatIsoDate(*start))
                .add(QStringLiteral("end"), formatIsoDate(*end))
                .add(QStringLiteral("days"), result.dayTotal);
            addCounters(json, result.counters, result.holidays);
            printResult(json.text() + '\n');
        } else {
            printResult(QStringLiteral("Days: %1 (%2 to %3)\n")
                            .arg(result.dayTotal)
                            .arg(formatIsoDate(*start), formatIsoDate(*end)) +
                        countersText(result.counters, result.holidays));
        }
        return finishOutput(name(), kDone);
    }

private:
    static bool batch(const QCommandLineParser& parser) {
        return parser.isSet(QStringLiteral("batch"));
    }

    int runBatchCount(const CalcSetup& setup, bool keepGoing) const {
        if (standardStreams().input)
            return fail(kBadInput, QStringLiteral("cannot read the periods: standard input is "
                                                  "closed"));
        if (standardStreams().output)
            return fail(kNotDone, QStringLiteral("cannot write the totals: standard output is "
                                                 "closed"));
        const BatchCounter counter(setup.inputs, setup.holidays, setup.dated);
        int readError = 0;
        int writeError = 0;
        BatchStream stream;
        stream.read = [&](char* data, std::size_t size) -> std::ptrdiff_t {
            for (;;) {
                const ssize_t n = ::read(STDIN_FILENO, data, size);
                if (n >= 0)
                    return n;
                if (errno != EINTR) {
                    readError = errno;
                    return -1;
                }
            }
        };
        stream.write = [&](const char* data, std::size_t size) {
            while (size > 0) {
                const ssize_t n = ::write(STDOUT_FILENO, data, size);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    writeError = errno;
                    return false;
                }
                data += n;
                size -= std::size_t(n);
            }
            return true;
        };
        stream.reportBadLine = [this](const QString& message) { fail(kBadInput, message); };
        stream.keepGoing = keepGoing;

        const BatchResult result = runBatch(counter, stream);
        switch (result.status) {
        case BatchStatus::Done:
            return kDone;
        case BatchStatus::BadLines:
            return kBadInput;
        case BatchStatus::ReadFailed:
            return fail(kNotDone, QStringLiteral("cannot read standard input: %1")
                                      .arg(QString::fromLocal8Bit(std::strerror(readError))));
        case BatchStatus::WriteFailed:
            break;
        }
        return fail(kNotDone, QStringLiteral("cannot write the totals: %1")
                                  .arg(QString::fromLocal8Bit(std::strerror(writeError))));
    }
};

} // namespace

std::unique_ptr<Command> makeCountCommand() {
    return std::make_unique<CountCommand>();
}

} // namespace periodix::cli
