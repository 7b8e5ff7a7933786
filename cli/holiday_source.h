#pragma once
// Which holiday file a command word works on, and reading it. The default is holidays.dat in the
// current folder, the file the window keeps there.

#include "cli/command.h"
#include "core/holiday_table.h"

namespace periodix::cli {

QCommandLineOption holidaysFileOption();
QCommandLineOption noHolidaysOption();

struct HolidaySource {
    QString path;       // empty: no holidays
    bool given = false; // named by --holidays: it must exist
};

// From --holidays FILE and, when `noneAllowed`, --no-holidays. Returns an exit status when the
// two are both given.
std::optional<int> chooseHolidays(const Command& command, const QCommandLineParser& parser,
                                  bool noneAllowed, HolidaySource& source);

// Reads the holiday list without changing anything on disk; a damaged file is reported as the
// window reports it and left as it is. A missing file not named by --holidays is an empty list.
// Returns an exit status when the list cannot be had.
std::optional<int> readHolidayList(const Command& command, const HolidaySource& source,
                                   HolidayTable& table);

} // namespace periodix::cli
