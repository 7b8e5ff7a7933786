// periodix holidays remove DATE: the window's "Delete holiday from list".

#include "cli/commands.h"
#include "cli/holiday_change.h"
#include "core/holiday_editing.h"
#include "core/iso_date.h"
#include "core/text.h"

namespace periodix::cli {

namespace {

class HolidaysRemoveCommand : public Command {
public:
    HolidaysRemoveCommand()
        : Command(QStringLiteral("holidays remove"),
                  QStringLiteral("Removes the holiday stored on DATE (year included); the "
                                 "holidays after it move up by one.")) {}

    int execute(const QStringList& arguments) override {
        QCommandLineParser parser;
        parser.addOption(holidaysFileOption());
        parser.addOption(quietOption());
        parser.addPositionalArgument(QStringLiteral("DATE"),
                                     QStringLiteral("The stored date, YYYY-MM-DD, as \"periodix "
                                                    "holidays list\" shows it."));
        if (const auto status = parse(parser, arguments, QStringLiteral("DATE [options]"),
                                      {QStringLiteral("periodix holidays remove 2026-12-25")}))
            return *status;
        if (const auto status = expectArguments(parser, 1, QStringLiteral("DATE")))
            return *status;
        QString problem;
        const QString value = parser.positionalArguments().constFirst();
        const auto day = parseDate(value, problem);
        if (!day)
            return fail(kBadInput, QStringLiteral("DATE: ") + problem);
        HolidaySource source;
        if (const auto status = chooseHolidays(*this, parser, false, source))
            return *status;

        QString note;
        const int status = changeHolidayList(*this, source, [&](HolidayTable& table) {
            std::uint16_t y = 0, month = 0, dayOfMonth = 0;
            DecodeDate(*day, y, month, dayOfMonth);
            QStringList sameDay;
            for (int i = 1; i <= table.HolidayCount; ++i) {
                const TDateTime date = table.HolidayDates[std::size_t(i)];
                if (wholeDay(date) == *day) {
                    const AnsiString removed = table.HolidayNames[std::size_t(i)];
                    removeHoliday(table, i);
                    note = QStringLiteral("Removed %1 \"%2\"; the list holds %3.")
                               .arg(formatIsoDate(*day), toDisplay(removed), holidays(table));
                    return int(kDone);
                }
                std::uint16_t yi = 0, mi = 0, di = 0;
                DecodeDate(date, yi, mi, di);
                if (mi == month && di == dayOfMonth)
                    sameDay << formatIsoDate(wholeDay(date));
            }
            QString message = QStringLiteral("no holiday is stored on %1").arg(value);
            if (!sameDay.isEmpty())
                message += QStringLiteral("; that day of the year is stored as %1")
                               .arg(sameDay.join(QStringLiteral(" and ")));
            return fail(kBadInput, message);
        });
        if (status == kDone && !parser.isSet(QStringLiteral("quiet")))
            printNote(note);
        return status;
    }
};

} // namespace

std::unique_ptr<Command> makeHolidaysRemoveCommand() {
    return std::make_unique<HolidaysRemoveCommand>();
}

} // namespace periodix::cli
