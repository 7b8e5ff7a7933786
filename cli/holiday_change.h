#pragma once
// Changing the holiday list from the command line: under the folder's lock, which the window
// holds while it is open, then written in one step, as the window writes it.

#include "cli/holiday_source.h"
#include <functional>

namespace periodix::cli {

QCommandLineOption quietOption();

// "no holidays", "1 holiday", "12 holidays".
QString holidays(const HolidayTable& table);

// Locks the folder of `source`, reads its list, runs `change` on it and writes it back when
// `change` returns kDone. Returns the exit status: `change`'s, or kNotDone when the folder is
// in use or the file cannot be written, kBadInput when the file is damaged.
int changeHolidayList(const Command& command, const HolidaySource& source,
                      const std::function<int(HolidayTable& table)>& change);

} // namespace periodix::cli
