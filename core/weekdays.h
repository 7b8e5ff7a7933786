#pragma once
// The weekdays: which ones count (the weekday boxes, or --weekdays on the command line), their
// names, and the rule that a walk on no weekday counts all seven.

#include "core/result.h"
#include <QString>
#include <array>

namespace periodix {

// Ticks of the seven weekday boxes, indexed by weekdayIndex (0 = Sunday ... 6 = Saturday).
using WeekdayTicks = std::array<bool, 7>;

// The offset search counts every weekday when none is ticked: a walk on no weekday would never
// end. (The window ticks its seven boxes then, the command line counts all seven.)
bool noWeekdayTicked(const WeekdayTicks& ticks);
WeekdayTicks everyWeekday();

// "Sunday" ... "Saturday", by weekdayIndex.
QString weekdayName(int index);
// The weekday indexes in the order the window shows them: Monday first, Sunday last.
inline constexpr std::array<int, 7> kMondayFirst = {1, 2, 3, 4, 5, 6, 0};

// Weekdays as a user writes them: a list of names and ranges ("Mon-Fri", "Sat,Sun",
// "mon,wed,fri"; a name by its first three letters or more, in any case; a range may wrap round
// the week, "Fri-Mon"), or seven digits from Monday ("1111100"). A problem (Invalid) names the
// item it cannot read and says what is taken.
Result<WeekdayTicks> parseWeekdays(const QString& text);

} // namespace periodix
