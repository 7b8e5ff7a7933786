#pragma once
// The command words, one file each.

#include "cli/command.h"
#include <memory>
#include <vector>

namespace periodix::cli {

std::unique_ptr<Command> makeCountCommand();
std::unique_ptr<Command> makeShiftCommand();
// "holidays" and its words: list, add, remove, import, export.
std::unique_ptr<Command> makeHolidaysCommand();
std::unique_ptr<Command> makeHolidaysListCommand();
std::unique_ptr<Command> makeHolidaysAddCommand();
std::unique_ptr<Command> makeHolidaysRemoveCommand();
std::unique_ptr<Command> makeHolidaysImportCommand();
std::unique_ptr<Command> makeHolidaysExportCommand();
// Every command a user runs, in the order help lists them: count, shift and the words of
// "holidays".
std::vector<std::unique_ptr<Command>> makeCommandList();
// The words of "holidays", in the order its help lists them.
std::vector<std::unique_ptr<Command>> makeHolidayWordCommands();

} // namespace periodix::cli
