// periodix holidays add DATE NAME: the window's " Add holiday in list".

#include "cli/commands.h"
#include "cli/holiday_list_command.h"
#include "core/holiday_transfer.h"
#include "core/iso_date.h"
#include "core/text.h"

namespace periodix::cli {

namespace {

// Checks the date and name in prepare, before the list is opened, and keeps them for
// runWithHolidays. Access::Change makes the base class lock the folder and save the list
// afterwards.
class HolidaysAddCommand : public HolidayListCommand {
public:
    HolidaysAddCommand()
        : HolidayListCommand(
              {.name = QStringLiteral("holidays add"),
               .summary = QStringLiteral(
                   "Adds a holiday, as the window's list does: a date already in the list (year "
                   "included) gets the new name; another date is added, also when its month and "
                   "day are in the list under another year. The list keeps at most 99 holidays, "
                   "in order of month and day; names are trimmed and hold at most 200 bytes."),
               .options = {quietOption()},
               .arguments = {{QStringLiteral("DATE"), QStringLiteral("YYYY-MM-DD."),
                              ValueKind::Date},
                             {QStringLiteral("NAME"), QStringLiteral("The name.")}},
               .examples = {QStringLiteral("periodix holidays add 2026-12-25 Christmas"),
                            QStringLiteral("periodix holidays add 2026-05-01 \"Labour Day\"")}},
              Access::Change) {}

protected:
    std::optional<int> prepare(const QCommandLineParser& parser) override {
        // Taking values[0] and values[1] relies on both declared arguments being present by now.
        const QStringList values = parser.positionalArguments();
        const Result<DayNumber> day = parseDate(values[0]);
        if (!day)
            return fail(kBadInput, QStringLiteral("DATE: ") + day.message());
        const Result<QByteArray> name = holidayName(values[1]);
        if (!name)
            return fail(kBadInput, QStringLiteral("NAME: ") + name.message());
        // From here on name_ holds the bytes holidayName returned, not the text as typed.
        day_ = *day;
        name_ = *name;
        return std::nullopt;
    }

    int runWithHolidays(const QCommandLineParser&, HolidayList& holidays) override {
        // Copied before addHoliday changes the list, since the message for a rename needs the old
        // name.
        const HolidayList before = holidays;
        switch (addHoliday(holidays, day_, name_)) {
        // Any status but kDone keeps the base class from saving, so a full list leaves the file as
        // it was.
        case AddOutcome::Full:
            return fail(kNotDone, listIsFullMessage());
        case AddOutcome::Added:
            // The count is taken after the addition and includes the new holiday. All three values
            // go into one arg call, which fills them in a single pass, so a name containing "%3"
            // is shown as it is.
            setNote(QStringLiteral("Added %1 \"%2\"; the list holds %3.")
                        .arg(formatIsoDate(day_), toDisplay(name_),
                             holidayCount(qsizetype(holidays.size()))));
            break;
        case AddOutcome::Renamed:
            // Finds the old name by the full date, year included. Giving 2026-12-25 the name Xmas
            // when it was Christmas sets: Renamed 2026-12-25 from "Christmas" to "Xmas".
            for (const Holiday& holiday : before)
                if (holiday.day == day_)
                    setNote(
                        QStringLiteral("Renamed %1 from \"%2\" to \"%3\".")
                            .arg(formatIsoDate(day_), toDisplay(holiday.name), toDisplay(name_)));
            break;
        }
        // Reached after an addition or a rename; the base class then saves the list if its encoded
        // bytes differ, and says the note.
        return kDone;
    }

private:
    DayNumber day_ = 0;
    QByteArray name_;
};

} // namespace

std::unique_ptr<Command> makeHolidaysAddCommand() {
    return std::make_unique<HolidaysAddCommand>();
}

} // namespace periodix::cli
