// periodix holidays export FILE: the list as an iCalendar or CSV file.

#include "cli/commands.h"
#include "cli/holiday_list_command.h"
#include "cli/transfer_options.h"
#include "core/files.h"
#include <QDateTime>

namespace periodix::cli {

namespace {

// Works in two steps: prepare settles the format, then runWithHolidays gets the list and sends it
// either to standard output or to a file. The list is opened with Access::Read, and nothing here
// changes it.
class HolidaysExportCommand : public HolidayListCommand {
public:
    HolidaysExportCommand()
        : HolidayListCommand(
              {.name = QStringLiteral("holidays export"),
               .summary = QStringLiteral(
                   "Writes the list to an iCalendar (.ics) or CSV (.csv) file, replacing it in "
                   "one step. iCalendar: one all-day event a holiday, repeating yearly, for "
                   "calendar programs. CSV: the header \"date,name\", then one holiday a line; a "
                   "name a spreadsheet would take for a formula (=, +, -, @) after an apostrophe. "
                   "Either file imported into an empty list gives the same list. /dev/stdout, a "
                   "named pipe or a terminal is written to as a stream, never replaced."),
               .options = {formatOption(), quietOption()},
               .arguments = {{QStringLiteral("FILE"),
                              QStringLiteral("The file to write; - for standard output."),
                              ValueKind::File}},
               .examples = {QStringLiteral("periodix holidays export holidays.ics"),
                            QStringLiteral("periodix holidays export - --format csv | column "
                                           "-ts,")}},
              Access::Read) {}

protected:
    // A status stops the command and an empty optional lets it go on. chooseFormat also turns down
    // an empty FILE, so runWithHolidays can rely on a name being there. "-" has no ending to go
    // by, so it needs --format.
    std::optional<int> prepare(const QCommandLineParser& parser) override {
        return chooseFormat(*this, parser, parser.positionalArguments().constFirst(), format_);
    }

    int runWithHolidays(const QCommandLineParser& parser, HolidayList& holidays) override {
        const QString file = parser.positionalArguments().constFirst();
        // Taken once, in UTC, and handed to whichever of the two writers runs.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Has to come before the file checks below, which would treat "-" as the name of a file.
        if (file == QLatin1String("-")) {
            // The whole export is built in memory first, so a list that cannot be exported fails
            // before a single byte is printed.
            const Result<QByteArray> written = writeHolidayFile(holidays, format_, now);
            if (!written)
                return fail(kNotDone, QStringLiteral("cannot export: ") + written.message());
            printResult(*written);
            return finishOutput(name(), kDone);
        }
        // The list being read, by whatever name (--holidays names another).
        if (sameFile(file, holidayFilePath(parser, folder())))
            return fail(kBadInput, QStringLiteral("cannot write \"%1\": it is the holiday list "
                                                  "being exported. No file was changed.")
                                       .arg(shownPath(file)));
        const Result<QString> exported = exportHolidayFile(holidays, file, format_, now);
        if (!exported) {
            // Invalid gets the same words and status as a failed export to standard output,
            // because the trouble is not with the file. Other causes name the file and take their
            // exit status from the cause.
            if (exported.cause() == Problem::Cause::Invalid)
                return fail(kNotDone, QStringLiteral("cannot export: ") + exported.message());
            return fail(statusOf(exported.cause()),
                        QStringLiteral("cannot write \"%1\": %2. No file was changed.")
                            .arg(shownPath(file), exported.message()));
        }
        // The success text goes out as a note rather than through printResult, which this command
        // keeps for the exported data itself.
        setNote(*exported);
        return kDone;
    }

private:
    // The starting value is only a placeholder: chooseFormat sets the field before prepare lets
    // the command go on.
    HolidayFormat format_ = HolidayFormat::Csv;
};

} // namespace

std::unique_ptr<Command> makeHolidaysExportCommand() {
    return std::make_unique<HolidaysExportCommand>();
}

} // namespace periodix::cli
