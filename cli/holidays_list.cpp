// periodix holidays list: the holiday list, one holiday a line.

#include "cli/commands.h"
#include "cli/holiday_list_command.h"
#include "cli/json.h"
#include "core/iso_date.h"
#include "core/text.h"

namespace periodix::cli {

namespace {

// Needs no prepare step, since its one option is looked up while printing. Both forms walk the
// list in its stored order, without sorting, and print it in one go.
class HolidaysListCommand : public HolidayListCommand {
public:
    HolidaysListCommand()
        : HolidayListCommand(
              {.name = QStringLiteral("holidays list"),
               .summary = QStringLiteral("Shows the holidays, one a line: the stored date and the "
                                         "name, in list order."),
               .options = {{QStringLiteral("json"),
                            QStringLiteral("Prints one JSON object: "
                                           "{\"holidays\":[{\"date\",\"name\"}]}.")}},
               .examples = {QStringLiteral("periodix holidays list"),
                            QStringLiteral("periodix holidays list --holidays "
                                           "~/office/holidays.dat --json")}},
              Access::Read) {}

protected:
    int runWithHolidays(const QCommandLineParser& parser, HolidayList& holidays) override {
        // Names go into the JSON without printable: JsonObject escapes the characters that would
        // act on a terminal, so a script gets the name back whole when it parses the text.
        if (parser.isSet(QStringLiteral("json"))) {
            QList<JsonObject> list;
            for (const Holiday& holiday : holidays)
                list << JsonObject()
                            .add(QStringLiteral("date"), formatIsoDate(holiday.day))
                            .add(QStringLiteral("name"), toDisplay(holiday.name));
            // text() ends without a line break, so one is added here. An empty list still gives a
            // complete object, {"holidays":[]}.
            printResult(JsonObject().add(QStringLiteral("holidays"), list).text() + '\n');
        } else {
            // One line a holiday, whatever bytes an old or foreign file keeps in a name.
            QByteArray out;
            // Date, two spaces, name, as in "2026-12-25  Christmas Day". The stored name is
            // decoded for display first and then made printable. The finished line is encoded for
            // the user's locale. An empty list leaves out empty, and no line is printed.
            for (const Holiday& holiday : holidays)
                out += (formatIsoDate(holiday.day) + QStringLiteral("  ") +
                        printable(toDisplay(holiday.name)) + QLatin1Char('\n'))
                           .toLocal8Bit();
            printResult(out);
        }
        return finishOutput(name(), kDone);
    }
};

} // namespace

std::unique_ptr<Command> makeHolidaysListCommand() {
    return std::make_unique<HolidaysListCommand>();
}

} // namespace periodix::cli
