#pragma once
// The base of every command word: its name and summary, its own option parser with --help, and
// the one way it reports to the terminal. Standard output carries results only; messages go to
// standard error, each on one line naming the command.

#include "core/counting.h"
#include <QByteArray>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

namespace periodix::cli {

enum ExitStatus {
    kDone = 0,
    kNotDone = 1,  // could not be done now: list full, folder in use, a file not written
    kBadInput = 2, // bad arguments, bad input lines, a damaged or unreadable input file
};

class Command {
public:
    Command(QString name, QString summary) : name_(std::move(name)), summary_(std::move(summary)) {}
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // "count", "holidays add".
    const QString& name() const { return name_; }
    const QString& summary() const { return summary_; }

    // `arguments` are the program's arguments after the command's own words.
    virtual int execute(const QStringList& arguments) = 0;

    // Reports `message` on standard error as "periodix NAME: message" and returns `status`.
    int fail(int status, const QString& message) const;

protected:
    // Parses `arguments` with `parser`, after adding --help. Returns an exit status when the
    // command is over (help shown, or bad arguments reported), else nothing. `usage` follows
    // "periodix NAME" in the usage line; `examples` are lines of "command  what it does".
    std::optional<int> parse(QCommandLineParser& parser, const QStringList& arguments,
                             const QString& usage, const QStringList& examples) const;

    // The positional arguments, exactly `count` of them, else a message and kBadInput.
    std::optional<int> expectArguments(const QCommandLineParser& parser, int count,
                                       const QString& usage) const;

private:
    QString name_;
    QString summary_;
};

// Output. Results are written to standard output, in the system's encoding.
void printResult(const QByteArray& bytes);
void printResult(const QString& text);
// A note on standard error, such as what a change did.
void printNote(const QString& text);
// Flushes standard output; a failed write turns `status` into kNotDone with a message.
int finishOutput(const QString& name, int status);

// Option values shared by the words.
std::optional<WeekdayTicks> parseWeekdays(const QString& text, QString& problem);
std::optional<DayNumber> parseDate(const QString& text, QString& problem);

// JSON text of a string, quotes included.
QByteArray jsonString(const QString& text);

} // namespace periodix::cli
