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
// "calendars" and its words: add, list, remove.
std::unique_ptr<Command> makeCalendarsCommand();
std::unique_ptr<Command> makeCalendarsAddCommand();
std::unique_ptr<Command> makeCalendarsListCommand();
std::unique_ptr<Command> makeCalendarsRemoveCommand();
// A command word whose next word picks the command ("holidays", "calendars").
using WordsMaker = std::vector<std::unique_ptr<Command>> (*)();
std::unique_ptr<Command> makeGroupCommand(Declaration declaration, WordsMaker makeWords);
// Every command a user runs, in the order help lists them: count, shift, the words of
// "holidays" and those of "calendars".
std::vector<std::unique_ptr<Command>> makeCommandList();
// The words of "holidays", in the order its help lists them.
std::vector<std::unique_ptr<Command>> makeHolidayWordCommands();
// The words of "calendars", in the order its help lists them.
std::vector<std::unique_ptr<Command>> makeCalendarWordCommands();

} // namespace periodix::cli
