#pragma once
// The file and format of holiday import and export: FILE's ending (.ics or .csv) or --format,
// and "-" for standard input or output.

#include "cli/command.h"
#include "core/holiday_transfer.h"

namespace periodix::cli {

QCommandLineOption formatOption();

// Returns an exit status when the format cannot be told.
std::optional<int> chooseFormat(const Command& command, const QCommandLineParser& parser,
                                const QString& file, HolidayFormat& format);

} // namespace periodix::cli
