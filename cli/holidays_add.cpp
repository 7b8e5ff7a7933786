// periodix holidays add DATE NAME: the window's " Add holiday in list".

#include "cli/commands.h"
#include "cli/holiday_change.h"
#include "core/holiday_editing.h"
#include "core/holiday_transfer.h"
#include "core/iso_date.h"
#include "core/text.h"

namespace periodix::cli {

namespace {

class HolidaysAddCommand : public Command {
public:
    HolidaysAddCommand()
        : Command(QStringLiteral("holidays add"),
                  QStringLiteral("Adds a holiday, as the window's list does: a date already in "
                                 "the list (year included) gets the new name; another date is "
                                 "added, also when its month and day are in the list under "
                                 "another year. The list keeps at most 99 holidays, in order of "
                                 "month and day; names are trimmed and hold at most 200 "
                                 "bytes.")) {}

    int execute(const QStringList& arguments) override {
        QCommandLineParser parser;
        parser.addOption(holidaysFileOption());
        parser.addOption(quietOption());
        parser.addPositionalArgument(QStringLiteral("DATE"), QStringLiteral("YYYY-MM-DD."));
        parser.addPositionalArgument(QStringLiteral("NAME"), QStringLiteral("The name."));
        if (const auto status =
                parse(parser, arguments, QStringLiteral("DATE NAME [options]"),
                      {QStringLiteral("periodix holidays add 2026-12-25 Christmas"),
                       QStringLiteral("periodix holidays add 2026-05-01 \"Labour Day\"")}))
            return *status;
        if (const auto status = expectArguments(parser, 2, QStringLiteral("DATE NAME")))
            return *status;
        const QStringList values = parser.positionalArguments();
        QString problem;
        const auto day = parseDate(values[0], problem);
        if (!day)
            return fail(kBadInput, QStringLiteral("DATE: ") + problem);
        AnsiString name;
        problem = takeHolidayName(values[1], name);
        if (!problem.isEmpty())
            return fail(kBadInput, QStringLiteral("NAME: ") + problem);
        HolidaySource source;
        if (const auto status = chooseHolidays(*this, parser, false, source))
            return *status;

        QString note;
        const int status = changeHolidayList(*this, source, [&](HolidayTable& table) {
            const HolidayTable before = table;
            switch (addHoliday(table, TDateTime(*day), name)) {
            case AddOutcome::Full:
                return fail(kNotDone, listIsFullMessage());
            case AddOutcome::Added:
                note = QStringLiteral("Added %1 \"%2\"; the list holds %3.")
                           .arg(formatIsoDate(*day), toDisplay(name), holidays(table));
                break;
            case AddOutcome::Renamed:
                for (int i = 1; i <= before.HolidayCount; ++i)
                    if (wholeDay(before.HolidayDates[std::size_t(i)]) == *day)
                        note = QStringLiteral("Renamed %1 from \"%2\" to \"%3\".")
                                   .arg(formatIsoDate(*day),
                                        toDisplay(before.HolidayNames[std::size_t(i)]),
                                        toDisplay(name));
                break;
            }
            return int(kDone);
        });
        if (status == kDone && !parser.isSet(QStringLiteral("quiet")))
            printNote(note);
        return status;
    }
};

} // namespace

std::unique_ptr<Command> makeHolidaysAddCommand() {
    return std::make_unique<HolidaysAddCommand>();
}

} // namespace periodix::cli
