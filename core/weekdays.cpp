/*
 * Turns weekday texts into seven ticks and back into names. Ticks and names count from Sunday,
 * while typed digits and ranges count from Monday; kMondayFirst translates between the two orders.
 */
#include "core/weekdays.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace periodix {

bool noWeekdayTicked(const WeekdayTicks& ticks) {
    return std::none_of(ticks.begin(), ticks.end(), [](bool ticked) { return ticked; });
}

WeekdayTicks everyWeekday() {
    WeekdayTicks ticks;
    ticks.fill(true);
    return ticks;
}

// The index goes straight into the table, so it must be 0 to 6.
QString weekdayName(int index) {
    static const std::array<const char*, 7> names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
    return QLatin1String(names[std::size_t(index)]);
}

Result<WeekdayTicks> parseWeekdays(const QString& text) {
    WeekdayTicks ticks{};
    static const QRegularExpression digits(QStringLiteral("^[01]{7}$"));
    if (digits.match(text).hasMatch()) {
        // The first digit sets ticks[1] (Monday) and the last sets ticks[0] (Sunday). "0000000" is
        // accepted and ticks nothing.
        for (int i = 0; i < 7; ++i)
            ticks[std::size_t(kMondayFirst[std::size_t(i)])] = text[i] == QLatin1Char('1');
        return ticks;
    }
    // The position of a weekday from Monday (0) to Sunday (6), or -1.
    const auto mondayFirst = [](const QString& name) {
        const QString lower = name.trimmed().toLower();
        for (int i = 0; i < 7; ++i)
            if (lower.size() >= 3 &&
                weekdayName(kMondayFirst[std::size_t(i)]).toLower().startsWith(lower))
                return i;
        return -1;
    };
    for (const QString& item : text.split(QLatin1Char(','))) {
        const QStringList ends = item.split(QLatin1Char('-'));
        const int first = mondayFirst(ends.first());
        // A single name is a range of one day. An empty end, as in "Mon-", gives -1 and so a
        // problem, as does an empty item.
        const int last = ends.size() == 2 ? mondayFirst(ends.last()) : first;
        if (ends.size() > 2 || first < 0 || last < 0)
            return Problem{Problem::Cause::Invalid,
                           QStringLiteral("\"%1\" is no weekday or range of weekdays; use a list "
                                          "such as Mon-Fri, Sat,Sun or mon,wed,fri, or seven "
                                          "digits from Monday, such as 1111100")
                               .arg(item.trimmed())};
        // A range may wrap around the week: Fri-Mon.
        for (int day = first;; day = (day + 1) % 7) {
            ticks[std::size_t(kMondayFirst[std::size_t(day)])] = true;
            // Tested after ticking, so the last day counts too: Fri-Mon visits positions 4, 5, 6
            // and 0.
            if (day == last)
                break;
        }
    }
    return ticks;
}

} // namespace periodix
