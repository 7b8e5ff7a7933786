#pragma once
// Periodix in the terminal: command words that count, search and keep the holiday list without
// opening a window, on the same calculations the window uses.

#include "cli/help.h"
#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

namespace periodix::cli {

// True when `word` is one of the command words.
bool isCommandWord(const char* word);
// True when the program's first argument, past any folder options, is a command word or near
// one.
bool givesCommandWord(int argc, char** argv);
// True when `word` is no command word but close to one, a slip of the keyboard: run() answers
// it with the words meant.
bool isNearCommandWord(const char* word);

// Runs the command word in argv[1] with its arguments, on a QCoreApplication it creates: no
// display is needed and no widget is touched. Returns the exit status: 0 done, 1 not done
// (the list is full, the folder is in use, a file cannot be written), 2 bad arguments or input.
int run(int argc, char** argv);

// The command words: count, shift, holidays, help.
QStringList commandWords();

// The words of `known` nearest to `word`, a mistyped one: those the fewest changes away (a
// letter left out, added, replaced, or two swapped), when that is few enough for a slip. Empty
// when none is near.
QStringList nearestWords(const QString& word, const QStringList& known);
// "did you mean 'count'?" for the words of `known` nearest to `word`; empty when none is near.
QString didYouMean(const QString& word, const QStringList& known);

// What the general help says of the command words, kept as data: the manual page is made of it
// too.
struct CommandsOverview {
    QString heading;     // the line above the rows
    QList<HelpRow> rows; // each way to call a command word, with what it does
    QString notes;       // how dates are written, where the holiday list is
    QString exitStatus;  // what the exit statuses mean
    QString moreHelp;    // where a command's options and examples are
};
CommandsOverview commandsOverview();

// `periodix --help`: the usage lines, `description`, the start's `options` and the command words,
// laid out for the terminal.
QString programHelp(const QString& description, const QList<QCommandLineOption>& options);

} // namespace periodix::cli
