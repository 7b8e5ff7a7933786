#pragma once
// The base of every command word: its name and summary, the options and arguments it takes,
// declared as data and checked here, and the one way it reports to the terminal. Standard output
// carries results only; messages go to standard error, each on one line naming the command.

#include "core/day_serial.h"
#include "core/files.h"
#include "core/result.h"
#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace periodix::cli {

enum ExitStatus {
    kDone = 0,
    kNotDone = 1,  // could not be done now: list full, folder in use, a file not written
    kBadInput = 2, // bad arguments, bad input lines, a damaged or unreadable input file
};

// The exit status for a problem of the core: kBadInput when the input is at fault, kNotDone
// when the work could not be done now.
int statusOf(Problem::Cause cause);
// Whether `problem` is the folder's lock held by another program (this user's or another's).
bool isLockRefusal(const Problem& problem);
// The message of a refused lock, with what it means for a change: nothing was changed, and,
// when a program of this user holds the lock, to try again once it has closed.
QString lockRefused(const Problem& problem);

// What a value is, as the shells complete it: a date (YYYY-MM-DD or today), a date of the holiday
// list, any file, or a calendar (an .ics or .csv file). An option's value is named by its kind:
// "--calendar <calendar>", "--holidays <file>" (kFileValue, kCalendarValue).
enum class ValueKind { Text, Date, ListedDate, File, Calendar };

// The value names of options whose values are files or calendars.
inline const QString kFileValue = QStringLiteral("file");
inline const QString kCalendarValue = QStringLiteral("calendar");

// A positional argument of a command word.
struct Argument {
    QString name;        // as the usage line shows it: "START", "FILE"
    QString description; // for --help
    ValueKind kind = ValueKind::Text;
};

// What a command word takes, as its help shows it.
struct Declaration {
    QString name = {};    // "count", "holidays add"
    QString summary = {}; // what it does, a paragraph or more
    QList<QCommandLineOption> options = {};
    QList<Argument> arguments = {};
    // What follows "periodix NAME" in the help's usage line; by default the arguments and
    // "[options]".
    QString usage = {};
    QStringList examples = {}; // command lines, each shown as it is
    // The options whose value may be given more than once ("calendar"); any other option that
    // takes a value is refused when given twice.
    QStringList repeatable = {};
};

class Command {
public:
    explicit Command(Declaration declaration);
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    const QString& name() const { return declaration_.name; }
    const QString& summary() const { return declaration_.summary; }
    // What the word takes, as declared; --help (helpOption) comes on top of the options.
    const Declaration& declaration() const { return declaration_; }

    // The folder the program keeps its files in: the data folder, or the one --folder names.
    const QString& folder() const { return folder_; }
    void setFolder(const QString& folder) { folder_ = folder; }

    // Runs the word on `arguments`, the program's arguments after the command's own words: reads
    // the declared options, shows the help for --help, checks the number of arguments, then
    // runs it. Returns the exit status.
    virtual int execute(const QStringList& arguments);

    // Reports `message` on standard error as "periodix NAME: message" and returns `status`; what
    // in it would act on a terminal is written out (printable).
    int fail(int status, const QString& message) const;
    // The same for a problem of the core, with the status its cause calls for.
    int fail(const Problem& problem) const;

protected:
    // The number of arguments the word takes with these options; by default every declared one.
    virtual qsizetype argumentsWanted(const QCommandLineParser& parser) const;
    // Does the word's work once its options are read and its arguments counted.
    virtual int run(const QCommandLineParser& parser) = 0;

private:
    // --help's text, laid out for the terminal.
    QString helpText() const;

    Declaration declaration_;
    QString folder_;
};

// Output. Results are written to standard output, in the system's encoding.
void printResult(const QByteArray& bytes);
void printResult(const QString& text);
// A note on standard error, such as what a change did.
void printNote(const QString& text);
// Flushes standard output; a failed write turns `status` into kNotDone with a message.
int finishOutput(const QString& name, int status);

// Which standard streams were closed when the program started (keepStandardStreamsOpen).
void setStandardStreams(const StandardStreams& closed);
const StandardStreams& standardStreams();

// A date argument, YYYY-MM-DD or "today". A problem (Invalid) says why it is none: ""TEXT" is
// no date: ...".
Result<DayNumber> parseDate(const QString& text);

} // namespace periodix::cli
