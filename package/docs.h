#pragma once
// The package's files that are made of the program's own texts: the manual page, the shells'
// completion and the copyright file. They are written at build time by periodix_docs from the
// very texts --help and "help COMMAND" print, so that they never say anything else.

#include "app/start_options.h"
#include "cli/cli.h"
#include "cli/command.h"
#include <QList>
#include <QString>

namespace periodix::docs {

// A command word with everything it takes, --help included.
struct CommandDoc {
    QString name;  // "count", "holidays import"
    QString usage; // what follows "periodix NAME"
    QString summary;
    QList<QCommandLineOption> options;
    QList<cli::Argument> arguments;
    QStringList examples;
};

// What the program says of itself, gathered once for every file made of it.
struct ProgramDoc {
    StartHelp start;
    cli::CommandsOverview overview;
    QStringList words; // the command words: count, shift, holidays, calendars, help
    // "holidays" and "calendars" themselves, the words before their own words.
    QList<CommandDoc> groups;
    QList<CommandDoc> commands; // count, shift and the words of each group
};

ProgramDoc programDoc();

// What the package says about itself besides: from the build.
struct PackageFacts {
    QString version;
    QString date;    // of the version, YYYY-MM-DD
    QString summary; // the package's one-line description
    QString contact; // mail address
    QString homePage;
    QString dataFolder; // where the shipped texts are installed, below the installation's prefix
};

// periodix(1), in roff for man.
QString manualPage(const ProgramDoc& program, const PackageFacts& facts);
// The completion of bash (bash-completion's folder) and zsh (_periodix).
QString bashCompletion(const ProgramDoc& program);
QString zshCompletion(const ProgramDoc& program);
// debian/copyright in Debian's machine-readable format, the licence being the conditions of use
// the About window shows (`conditions`, the text of memo2.txt).
QString copyrightFile(const QString& conditions, const QString& copyright,
                      const PackageFacts& facts);

// What an argument or an option's value completes to in the shells: nothing, any file, the files
// of the given endings, one of fixed words, or the dates of the holiday list the command line
// works on besides fixed words.
struct Completion {
    enum class Kind { Nothing, Files, Words, ListedDates } kind = Kind::Nothing;
    QStringList values; // the endings (no dot) for Files, the words for Words and ListedDates
};
Completion completionOf(cli::ValueKind kind);
Completion completionOf(const cli::Argument& argument);
Completion completionOf(const QCommandLineOption& option);

} // namespace periodix::docs
