// periodix holidays remove DATE: the window's "Delete holiday from list".

#include "cli/commands.h"
#include "cli/holiday_list_command.h"
#include "core/holiday_transfer.h"
#include "core/iso_date.h"
#include "core/text.h"
#include <algorithm>

namespace periodix::cli {

namespace {

// prepare turns DATE into a day number, and runWithHolidays looks for exactly that day. A hit is
// erased from the list in place; a miss leaves the list as it was and ends in a message that may
// point to the same day in other years.
class HolidaysRemoveCommand : public HolidayListCommand {
public:
    HolidaysRemoveCommand()
        : HolidayListCommand(
              {.name = QStringLiteral("holidays remove"),
               .summary = QStringLiteral("Removes the holiday stored on DATE (year included); the "
                                         "holidays after it move up by one."),
               .options = {quietOption()},
               .arguments = {{QStringLiteral("DATE"),
                              QStringLiteral("The stored date, YYYY-MM-DD, as \"periodix holidays "
                                             "list\" shows it."),
                              ValueKind::ListedDate}},
               .examples = {QStringLiteral("periodix holidays remove 2026-12-25")}},
              Access::Change) {}

protected:
    // A date that cannot be read ends the command here, before the list is looked at.
    std::optional<int> prepare(const QCommandLineParser& parser) override {
        const Result<DayNumber> day = parseDate(parser.positionalArguments().constFirst());
        if (!day)
            return fail(kBadInput, QStringLiteral("DATE: ") + day.message());
        day_ = *day;
        return std::nullopt;
    }

    int runWithHolidays(const QCommandLineParser& parser, HolidayList& holidays) override {
        // Compares whole day numbers, so the year counts. The search stops at the first match, and
        // at most one entry is removed per call.
        const auto stored =
            std::find_if(holidays.begin(), holidays.end(),
                         [&](const Holiday& holiday) { return holiday.day == day_; });
        if (stored != holidays.end()) {
            // Copied before the erase, which makes the iterator invalid; the note below still
            // needs the name.
            const QByteArray removed = stored->name;
            holidays.erase(stored);
            // The count is taken after the erase, so it is the new length of the list. The three
            // values are filled in by a single arg call, so a name that itself contains "%3" is
            // shown as it is and not replaced.
            setNote(QStringLiteral("Removed %1 \"%2\"; the list holds %3.")
                        .arg(formatIsoDate(day_), toDisplay(removed),
                             holidayCount(qsizetype(holidays.size()))));
            return kDone;
        }
        // The same day of another year is not the one meant, but it may be what the user has.
        const std::chrono::year_month_day wanted = civilOf(day_);
        // Collects the entries with the same month and day. Asked for 2025-12-25 with 2026-12-25
        // in the list, the message reads "no holiday is stored on 2025-12-25; that day of the year
        // is stored as 2026-12-25". Several hits are joined with "and".
        QStringList sameDay;
        for (const Holiday& holiday : holidays) {
            const std::chrono::year_month_day ymd = civilOf(holiday.day);
            if (ymd.month() == wanted.month() && ymd.day() == wanted.day())
                sameDay << formatIsoDate(holiday.day);
        }
        QString message = QStringLiteral("no holiday is stored on %1")
                              .arg(parser.positionalArguments().constFirst());
        if (!sameDay.isEmpty())
            message += QStringLiteral("; that day of the year is stored as %1")
                           .arg(sameDay.join(QStringLiteral(" and ")));
        return fail(kBadInput, message);
    }

private:
    // Set by prepare once DATE has been read; the 0 is not searched for.
    DayNumber day_ = 0;
};

} // namespace

std::unique_ptr<Command> makeHolidaysRemoveCommand() {
    return std::make_unique<HolidaysRemoveCommand>();
}

} // namespace periodix::cli
