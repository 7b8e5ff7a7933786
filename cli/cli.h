#pragma once
// Periodix in the terminal: command words that count, search and keep the holiday list without
// opening a window, on the same calculations the window uses.

#include <QString>

namespace periodix::cli {

// True when `word` is one of the command words.
bool isCommandWord(const char* word);
// True when the program's first argument, past any folder options, is a command word.
bool givesCommandWord(int argc, char** argv);

// Runs the command word in argv[1] with its arguments, on a QCoreApplication it creates: no
// display is needed and no widget is touched. Returns the exit status: 0 done, 1 not done
// (the list is full, the folder is in use, a file cannot be written), 2 bad arguments or input.
int run(int argc, char** argv);

// The command words and what they do, for the program's general help.
QString commandsHelp();

} // namespace periodix::cli
