// periodix holidays import FILE: holidays from an iCalendar or CSV file into the list.

#include "cli/commands.h"
#include "cli/holiday_list_command.h"
#include "cli/transfer_options.h"
#include "core/files.h"
#include <unistd.h>

namespace periodix::cli {

namespace {

// Splits the work around the list: prepare checks the options and reads the whole input into
// bytes_, and runWithHolidays merges those bytes into the list. The fields carry the results of
// the first step to the second, so prepare must have succeeded before runWithHolidays is called.
class HolidaysImportCommand : public HolidayListCommand {
public:
    HolidaysImportCommand()
        : HolidayListCommand(
              {.name = QStringLiteral("holidays import"),
               .summary = QStringLiteral(
                   "Adds the holidays of an iCalendar (.ics) or CSV (.csv) file to the list, one "
                   "by one: a holiday whose month and day the list holds, in any year, renames "
                   "that entry, any other is added, so importing a file twice changes nothing. "
                   "Nothing is imported when the file has a fault, or when the list would grow "
                   "past 99 holidays. A calendar of several years (a holiday named again in "
                   "another year) is imported for one year, chosen with --year.\n\niCalendar: "
                   "every all-day event is a holiday on each of its days, a yearly one once; "
                   "events with a time of day, and events that come back on other days (count "
                   "with those through --calendar), are skipped and counted.\nCSV: an optional "
                   "header line in any words (\"date,name\", \"Datum;Name\": no digit, no "
                   "\"today\"), then one holiday a line, dates as YYYY-MM-DD, "
                   "names in double quotes when they hold commas or quotes (doubled), UTF-8; an "
                   "apostrophe before a formula character (=, +, -, @), as exports write it, is "
                   "taken away. Semicolons may stand for the commas throughout, as spreadsheets "
                   "write CSV in some languages."),
               .options = {formatOption(),
                           {QStringLiteral("year"),
                            QStringLiteral("Takes the holidays dated in this year, and those "
                                           "that come back every year on their own date."),
                            QStringLiteral("year")},
                           quietOption()},
               .arguments = {{QStringLiteral("FILE"),
                              QStringLiteral("The file to read; - for standard input."),
                              ValueKind::Calendar}},
               .examples = {QStringLiteral("periodix holidays import public-holidays.ics --year "
                                           "2026"),
                            QStringLiteral("periodix holidays import holidays.csv"),
                            QStringLiteral("curl -s URL | periodix holidays import - --format "
                                           "ics")}},
              Access::Change) {}

protected:
    // The file is read before the folder is locked: the lock is held only while the list
    // changes.
    std::optional<int> prepare(const QCommandLineParser& parser) override {
        const QString file = parser.positionalArguments().constFirst();
        // Settled before any input is read, so an unknown format is reported at once instead of
        // after waiting for standard input to end.
        if (const auto status = chooseFormat(*this, parser, file, format_))
            return *status;
        if (parser.isSet(QStringLiteral("year"))) {
            bool ok = false;
            // The assignment fills year_ even when the text is no number, since toInt then gives 0
            // and sets ok to false. That makes *year_ valid to read in the test below. "abc" fails
            // on ok, while "0" and "10000" are numbers and fail on the range.
            year_ = parser.value(QStringLiteral("year")).toInt(&ok);
            if (!ok || *year_ < 1 || *year_ > 9999)
                return fail(kBadInput, QStringLiteral("--year: \"%1\" is no year from 1 to 9999")
                                           .arg(parser.value(QStringLiteral("year"))));
        }
        const bool fromInput = file == QLatin1String("-");
        // The name importHolidays is given for the source, so that "-" is not what it gets for a
        // stream.
        shown_ = fromInput ? QStringLiteral("standard input") : file;
        if (fromInput) {
            // A closed standard input is turned into a Problem of its own instead of being read,
            // so both cases share the one failure path below. Reading is bounded by
            // kMaxImportBytes.
            Result<QByteArray> bytes =
                standardStreams().input
                    ? Result<QByteArray>(
                          Problem{Problem::Cause::Missing, QStringLiteral("it is closed")})
                    : readWholeStream(STDIN_FILENO, kMaxImportBytes);
            // Only TooLarge gets its own wording, with the limit in MiB: shifting right by 20 bits
            // divides by 1048576, so a limit of 4194304 bytes would show as 4. Other causes bring
            // their own message.
            if (!bytes)
                return fail(statusOf(bytes.cause()),
                            QStringLiteral("cannot read standard input: %1")
                                .arg(bytes.cause() == Problem::Cause::TooLarge
                                         ? QStringLiteral("it holds more than %1 MiB")
                                               .arg(kMaxImportBytes >> 20)
                                         : bytes.message()));
            bytes_ = std::move(*bytes);
        } else if (Result<QByteArray> bytes = readImportFile(file); !bytes) {
            return fail(statusOf(bytes.cause()),
                        QStringLiteral("cannot read \"%1\": %2").arg(file, bytes.message()));
        } else {
            // The bytes declared in the condition above are still in scope in this branch, and
            // here they are known to hold a value.
            bytes_ = std::move(*bytes);
        }
        return std::nullopt;
    }

    // The input was read and its format chosen in prepare, so the parser is not needed again.
    int runWithHolidays(const QCommandLineParser&, HolidayList& holidays) override {
        // The outcome comes back as a separate value. When it is a problem, the function returns
        // before the assignment below, so no half-made list is put in place of the old one.
        Result<Imported> imported = importHolidays(holidays, bytes_, format_, shown_, year_);
        if (!imported)
            return fail(imported.problem());
        // holidays is a reference to the caller's list, and this assignment is how the new list
        // gets back to it. Only the list is moved out of imported, so its message can still be
        // read on the next line.
        holidays = std::move(imported->holidays);
        setNote(imported->message);
        return kDone;
    }

private:
    HolidayFormat format_ = HolidayFormat::Csv;
    // Empty when --year is not given, which importHolidays must be able to tell from a chosen
    // year.
    std::optional<int> year_;
    QString shown_;
    // The raw input, filled by prepare from the file or the stream and decoded only in
    // runWithHolidays.
    QByteArray bytes_;
};

} // namespace

std::unique_ptr<Command> makeHolidaysImportCommand() {
    return std::make_unique<HolidaysImportCommand>();
}

} // namespace periodix::cli
