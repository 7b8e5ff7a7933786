// periodix holidays import FILE: holidays from an iCalendar or CSV file into the list.

#include "cli/commands.h"
#include "cli/holiday_change.h"
#include "cli/transfer_options.h"
#include <QFile>

namespace periodix::cli {

namespace {

class HolidaysImportCommand : public Command {
public:
    HolidaysImportCommand()
        : Command(QStringLiteral("holidays import"),
                  QStringLiteral(
                      "Adds the holidays of an iCalendar (.ics) or CSV (.csv) file to the list, "
                      "one by one by the list's rules (a date already in the list gets the new "
                      "name). Nothing is imported when the file has a fault, or when the list "
                      "would grow past 99 holidays.\n\niCalendar: every all-day event is a "
                      "holiday on each of its days, a yearly one once; events with a time of "
                      "day, and events that come back on other days, are skipped and "
                      "counted.\nCSV: an optional header line \"date,name\", then one holiday a "
                      "line, dates as YYYY-MM-DD, names in double quotes when they hold commas "
                      "or quotes (doubled), UTF-8.")) {}

    int execute(const QStringList& arguments) override {
        QCommandLineParser parser;
        parser.addOption(holidaysFileOption());
        parser.addOption(formatOption());
        parser.addOption({QStringLiteral("year"),
                          QStringLiteral("Takes the holidays dated in this year only."),
                          QStringLiteral("year")});
        parser.addOption(quietOption());
        parser.addPositionalArgument(QStringLiteral("FILE"),
                                     QStringLiteral("The file to read; - for standard input."));
        if (const auto status =
                parse(parser, arguments, QStringLiteral("FILE [options]"),
                      {QStringLiteral("periodix holidays import public-holidays.ics --year 2026"),
                       QStringLiteral("periodix holidays import holidays.csv"),
                       QStringLiteral("curl -s URL | periodix holidays import - --format ics")}))
            return *status;
        if (const auto status = expectArguments(parser, 1, QStringLiteral("FILE")))
            return *status;
        const QString file = parser.positionalArguments().constFirst();
        HolidayFormat format = HolidayFormat::Csv;
        if (const auto status = chooseFormat(*this, parser, file, format))
            return *status;
        std::optional<int> year;
        if (parser.isSet(QStringLiteral("year"))) {
            bool ok = false;
            year = parser.value(QStringLiteral("year")).toInt(&ok);
            if (!ok || *year < 1 || *year > 9999)
                return fail(kBadInput, QStringLiteral("--year: \"%1\" is no year from 1 to 9999")
                                           .arg(parser.value(QStringLiteral("year"))));
        }
        HolidaySource source;
        if (const auto status = chooseHolidays(*this, parser, false, source))
            return *status;

        // Read before taking the lock: the lock is held only while the list changes.
        QByteArray bytes;
        const bool fromInput = file == QLatin1String("-");
        const QString shown = fromInput ? QStringLiteral("standard input") : file;
        if (fromInput) {
            QFile input;
            if (!input.open(stdin, QIODevice::ReadOnly))
                return fail(
                    kNotDone,
                    QStringLiteral("cannot read standard input: %1").arg(input.errorString()));
            bytes = input.read(kMaxImportBytes + 1);
            if (bytes.size() > kMaxImportBytes)
                return fail(kBadInput, QStringLiteral("standard input holds more than %1 MiB")
                                           .arg(kMaxImportBytes >> 20));
        } else if (const QString problem = readImportFile(file, bytes); !problem.isEmpty()) {
            return fail(QFile::exists(file) ? kNotDone : kBadInput,
                        QStringLiteral("cannot read \"%1\": %2").arg(file, problem));
        }

        QString note;
        const int status = changeHolidayList(*this, source, [&](HolidayTable& table) {
            const ImportResult result = importHolidays(table, bytes, format, shown, year);
            switch (result.status) {
            case ImportResult::Status::BadFile:
                return fail(kBadInput, result.message);
            case ImportResult::Status::TooMany:
                return fail(kNotDone, result.message);
            case ImportResult::Status::Imported:
                break;
            }
            table = result.table;
            note = result.message;
            return int(kDone);
        });
        if (status == kDone && !parser.isSet(QStringLiteral("quiet")))
            printNote(note);
        return status;
    }
};

} // namespace

std::unique_ptr<Command> makeHolidaysImportCommand() {
    return std::make_unique<HolidaysImportCommand>();
}

} // namespace periodix::cli
