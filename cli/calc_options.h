#pragma once
// The options the count and shift words share: the weekdays that count, whether holidays count,
// the holiday file, and JSON output.

#include "cli/command.h"
#include "cli/holiday_source.h"

namespace periodix::cli {

void addCalcOptions(QCommandLineParser& parser);

struct CalcSetup {
    CalcInputs inputs;
    HolidayTable table;
    bool json = false;
};

// Reads the shared options and the holiday list; returns an exit status when they are bad.
std::optional<int> readCalcOptions(const Command& command, const QCommandLineParser& parser,
                                   CalcSetup& setup);

} // namespace periodix::cli
