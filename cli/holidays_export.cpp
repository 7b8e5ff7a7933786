// periodix holidays export FILE: the list as an iCalendar or CSV file.

#include "cli/commands.h"
#include "cli/holiday_change.h"
#include "cli/transfer_options.h"
#include "core/files.h"
#include <QDateTime>

namespace periodix::cli {

namespace {

class HolidaysExportCommand : public Command {
public:
    HolidaysExportCommand()
        : Command(QStringLiteral("holidays export"),
                  QStringLiteral("Writes the list to an iCalendar (.ics) or CSV (.csv) file, "
                                 "replacing it in one step. iCalendar: one all-day event a "
                                 "holiday, repeating yearly, for calendar programs. CSV: the "
                                 "header \"date,name\", then one holiday a line. Either file "
                                 "imported into an empty list gives the same list.")) {}

    int execute(const QStringList& arguments) override {
        QCommandLineParser parser;
        parser.addOption(holidaysFileOption());
        parser.addOption(formatOption());
        parser.addOption(quietOption());
        parser.addPositionalArgument(QStringLiteral("FILE"),
                                     QStringLiteral("The file to write; - for standard output."));
        if (const auto status =
                parse(parser, arguments, QStringLiteral("FILE [options]"),
                      {QStringLiteral("periodix holidays export holidays.ics"),
                       QStringLiteral("periodix holidays export - --format csv | column -ts,")}))
            return *status;
        if (const auto status = expectArguments(parser, 1, QStringLiteral("FILE")))
            return *status;
        const QString file = parser.positionalArguments().constFirst();
        HolidayFormat format = HolidayFormat::Csv;
        if (const auto status = chooseFormat(*this, parser, file, format))
            return *status;
        HolidaySource source;
        if (const auto status = chooseHolidays(*this, parser, false, source))
            return *status;
        HolidayTable table;
        if (const auto status = readHolidayList(*this, source, table))
            return *status;

        const HolidayFileBytes written =
            writeHolidayFile(table, format, QDateTime::currentDateTimeUtc());
        if (!written.problem.isEmpty())
            return fail(kNotDone, QStringLiteral("cannot export: ") + written.problem);
        if (file == QLatin1String("-")) {
            printResult(written.bytes);
            return finishOutput(name(), kDone);
        }
        if (const QString problem = writeFileAtomically(file, written.bytes); !problem.isEmpty())
            return fail(kNotDone, QStringLiteral("cannot write \"%1\": %2. No file was changed.")
                                      .arg(shownPath(file), problem));
        if (!parser.isSet(QStringLiteral("quiet")))
            printNote(QStringLiteral("Exported %1 to \"%2\".").arg(holidays(table), file));
        return kDone;
    }
};

} // namespace

std::unique_ptr<Command> makeHolidaysExportCommand() {
    return std::make_unique<HolidaysExportCommand>();
}

} // namespace periodix::cli
