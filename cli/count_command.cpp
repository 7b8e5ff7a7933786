// periodix count START END: the period count of the main window.
// periodix count --batch: the total of every START,END line of standard input.

#include "cli/calc_options.h"
#include "cli/calc_output.h"
#include "cli/commands.h"
#include "core/batch_count.h"
#include "core/iso_date.h"
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace periodix::cli {

namespace {

class CountCommand : public Command {
public:
    CountCommand()
        : Command(QStringLiteral("count"),
                  QStringLiteral("Counts the days from START to END, both included, as the "
                                 "window's period count does: the total, the days of each "
                                 "weekday, and the holidays met, in day order. A start after the "
                                 "end counts nothing.\n\nWith --batch, reads lines START,END from "
                                 "standard input and writes one line per line read: the total, "
                                 "in input order. A bad line stops the batch with a message "
                                 "naming it (exit status 2) after the totals of the lines before "
                                 "it; with --keep-going it gives an empty line instead and the "
                                 "batch goes on.\n\nDates are YYYY-MM-DD, from 0001-01-01 to "
                                 "9999-12-31.")) {}

    int execute(const QStringList& arguments) override {
        QCommandLineParser parser;
        addCalcOptions(parser);
        parser.addOption({QStringLiteral("batch"),
                          QStringLiteral("Reads START,END lines from standard input.")});
        parser.addOption({QStringLiteral("keep-going"),
                          QStringLiteral("With --batch: an empty line for a bad line, and on.")});
        parser.addPositionalArgument(QStringLiteral("START"), QStringLiteral("The first day."));
        parser.addPositionalArgument(QStringLiteral("END"), QStringLiteral("The last day."));
        const QString usage = QStringLiteral("START END [options] | --batch [options]");
        if (const auto status = parse(
                parser, arguments, usage,
                {QStringLiteral("periodix count 2026-12-14 2026-12-20"),
                 QStringLiteral("periodix count 2026-01-01 2026-12-31 --weekdays Mon-Fri --json"),
                 QStringLiteral("periodix count --batch --weekdays 1111100 < periods.csv > "
                                "totals.txt")}))
            return *status;

        const bool batch = parser.isSet(QStringLiteral("batch"));
        if (batch) {
            if (!parser.positionalArguments().isEmpty())
                return fail(kBadInput, QStringLiteral("--batch reads the periods from standard "
                                                      "input and takes no dates"));
            if (parser.isSet(QStringLiteral("json")))
                return fail(kBadInput, QStringLiteral("--batch writes plain totals; --json "
                                                      "does not go with it"));
        } else {
            if (parser.isSet(QStringLiteral("keep-going")))
                return fail(kBadInput, QStringLiteral("--keep-going goes with --batch only"));
            if (const auto status = expectArguments(parser, 2, QStringLiteral("START END")))
                return *status;
        }

        CalcSetup setup;
        if (const auto status = readCalcOptions(*this, parser, setup))
            return *status;
        if (batch)
            return runBatchCount(setup, parser.isSet(QStringLiteral("keep-going")));

        QString problem;
        const QStringList dates = parser.positionalArguments();
        const auto start = parseDate(dates[0], problem);
        if (!start)
            return fail(kBadInput, QStringLiteral("START: ") + problem);
        const auto end = parseDate(dates[1], problem);
        if (!end)
            return fail(kBadInput, QStringLiteral("END: ") + problem);

        const PeriodResult result = countPeriod(*start, *end, setup.inputs, setup.table);
        const std::vector<MetHoliday> met =
            holidaysBetween(*start, *end, setup.inputs.weekdays, setup.table);
        if (setup.json) {
            printResult("{\"start\":" + jsonString(formatIsoDate(*start)) +
                        ",\"end\":" + jsonString(formatIsoDate(*end)) +
                        ",\"days\":" + QByteArray::number(result.dayTotal) + ',' +
                        countersJson(result.counters, met, setup.table) + "}\n");
        } else {
            printResult(QStringLiteral("Days: %1 (%2 to %3)\n%4\n")
                            .arg(result.dayTotal)
                            .arg(formatIsoDate(*start), formatIsoDate(*end),
                                 weekdaysText(result.counters)) +
                        holidaysText(result.counters, met, setup.table));
        }
        return finishOutput(name(), kDone);
    }

private:
    int runBatchCount(const CalcSetup& setup, bool keepGoing) const {
        const BatchCounter counter(setup.inputs, setup.table);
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
