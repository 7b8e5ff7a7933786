// periodix shift START N: the offset search of the main window.

#include "cli/calc_options.h"
#include "cli/calc_output.h"
#include "cli/commands.h"
#include "core/iso_date.h"
#include <algorithm>

namespace periodix::cli {

namespace {

constexpr int kLargestShift = 3650;

// A signed decimal number; the minus sign may also be U+2212.
std::optional<int> parseShift(QString text) {
    if (text.startsWith(QChar(0x2212)))
        text[0] = QLatin1Char('-');
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || text.contains(QLatin1Char(' ')))
        return std::nullopt;
    return value;
}

class ShiftCommand : public Command {
public:
    ShiftCommand()
        : Command(QStringLiteral("shift"),
                  QStringLiteral("Finds the day reached from START by N counted days, as the "
                                 "window's offset search does: START is the first day looked at, "
                                 "and the walk goes forwards for a positive N and backwards "
                                 "otherwise (so N = 0 gives START when it counts, else the "
                                 "nearest counted day before it). N runs from -3650 to 3650. "
                                 "Shows the counters of the days passed before the result and "
                                 "every holiday met on the way, the result day included.\n\nWith "
                                 "no weekday counted, all seven count, as in the window.")) {}

    int execute(const QStringList& arguments) override {
        QCommandLineParser parser;
        addCalcOptions(parser);
        parser.addPositionalArgument(QStringLiteral("START"), QStringLiteral("The first day."));
        parser.addPositionalArgument(QStringLiteral("N"),
                                     QStringLiteral("Counted days to walk, -3650 to 3650."));
        const QString usage = QStringLiteral("START N [options]");
        if (const auto status =
                parse(parser, arguments, usage,
                      {QStringLiteral("periodix shift 2026-12-18 1 --weekdays Mon-Fri"),
                       QStringLiteral("periodix shift 2026-12-28 -10 --weekdays Mon-Fri "
                                      "--holidays ~/Periodix/holidays.dat --json")}))
            return *status;
        if (const auto status = expectArguments(parser, 2, QStringLiteral("START N")))
            return *status;

        const QStringList values = parser.positionalArguments();
        QString problem;
        const auto start = parseDate(values[0], problem);
        if (!start)
            return fail(kBadInput, QStringLiteral("START: ") + problem);
        const auto shift = parseShift(values[1]);
        if (!shift || *shift < -kLargestShift || *shift > kLargestShift)
            return fail(kBadInput, QStringLiteral("N: \"%1\" is no whole number from %2 to %3")
                                       .arg(QString(values[1]).replace(QChar(0x2212), u'-'))
                                       .arg(-kLargestShift)
                                       .arg(kLargestShift));

        CalcSetup setup;
        if (const auto status = readCalcOptions(*this, parser, setup))
            return *status;
        WeekdayTicks& weekdays = setup.inputs.weekdays;
        if (std::none_of(weekdays.begin(), weekdays.end(), [](bool t) { return t; }))
            weekdays.fill(true);

        const OffsetResult result = searchOffset(*start, *shift, setup.inputs, setup.table);
        if (result.resultDay < kFirstDay || result.resultDay > kLastDay)
            return fail(kBadInput,
                        QStringLiteral("the day reached lies %1; dates run from 0001-01-01 to "
                                       "9999-12-31")
                            .arg(result.resultDay < kFirstDay
                                     ? QStringLiteral("before 0001-01-01")
                                     : QStringLiteral("after 9999-12-31")));
        // Every day visited, whatever its weekday, in the order visited.
        WeekdayTicks every;
        every.fill(true);
        std::vector<MetHoliday> met =
            holidaysBetween(std::min(*start, result.resultDay), std::max(*start, result.resultDay),
                            every, setup.table);
        if (result.resultDay < *start)
            std::reverse(met.begin(), met.end());

        if (setup.json) {
            printResult("{\"start\":" + jsonString(formatIsoDate(*start)) +
                        ",\"shift\":" + QByteArray::number(*shift) +
                        ",\"result\":" + jsonString(formatIsoDate(result.resultDay)) + ',' +
                        countersJson(result.counters, met, setup.table) + "}\n");
        } else {
            printResult(QStringLiteral("Result: %1 (shift %2 from %3)\n%4\n")
                            .arg(formatIsoDate(result.resultDay))
                            .arg(*shift)
                            .arg(formatIsoDate(*start), weekdaysText(result.counters)) +
                        holidaysText(result.counters, met, setup.table));
        }
        return finishOutput(name(), kDone);
    }
};

} // namespace

std::unique_ptr<Command> makeShiftCommand() {
    return std::make_unique<ShiftCommand>();
}

} // namespace periodix::cli
