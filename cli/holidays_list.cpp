// periodix holidays list: the holiday list, one holiday a line.

#include "cli/commands.h"
#include "cli/holiday_source.h"
#include "core/iso_date.h"
#include "core/text.h"

namespace periodix::cli {

namespace {

class HolidaysListCommand : public Command {
public:
    HolidaysListCommand()
        : Command(QStringLiteral("holidays list"),
                  QStringLiteral("Shows the holidays, one a line: the stored date and the name, "
                                 "in list order.")) {}

    int execute(const QStringList& arguments) override {
        QCommandLineParser parser;
        parser.addOption(holidaysFileOption());
        parser.addOption(
            {QStringLiteral("json"), QStringLiteral("Prints one JSON object: "
                                                    "{\"holidays\":[{\"date\",\"name\"}]}.")});
        if (const auto status = parse(parser, arguments, QStringLiteral("[options]"),
                                      {QStringLiteral("periodix holidays list"),
                                       QStringLiteral("periodix holidays list --holidays "
                                                      "~/Periodix/holidays.dat --json")}))
            return *status;
        if (const auto status = expectArguments(parser, 0, QStringLiteral("[options]")))
            return *status;
        HolidaySource source;
        if (const auto status = chooseHolidays(*this, parser, false, source))
            return *status;
        HolidayTable table;
        if (const auto status = readHolidayList(*this, source, table))
            return *status;

        const bool json = parser.isSet(QStringLiteral("json"));
        QByteArray out = json ? "{\"holidays\":[" : "";
        for (int i = 1; i <= table.HolidayCount; ++i) {
            const QString date = formatIsoDate(wholeDay(table.HolidayDates[std::size_t(i)]));
            const QString name = toDisplay(table.HolidayNames[std::size_t(i)]);
            if (json)
                out += (i > 1 ? "," : "") + QByteArray("{\"date\":") + jsonString(date) +
                       ",\"name\":" + jsonString(name) + '}';
            else
                out += (date + QStringLiteral("  ") + name + QLatin1Char('\n')).toLocal8Bit();
        }
        if (json)
            out += "]}\n";
        printResult(out);
        return finishOutput(name(), kDone);
    }
};

} // namespace

std::unique_ptr<Command> makeHolidaysListCommand() {
    return std::make_unique<HolidaysListCommand>();
}

} // namespace periodix::cli
