#include "cli/command.h"

#include "cli/cli.h"
#include "cli/help.h"
#include "core/iso_date.h"
#include "core/text.h"
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace periodix::cli {

namespace {

// The arguments with every option (and the value it takes) first, then "--" and the positional
// arguments in their order. The parser takes a word that begins with a hyphen for an option, so
// a negative number ("shift 2026-12-15 -5") or a name that begins with one would reach it as
// one; after "--" every word reaches it as it was given. No option begins with a digit, so a
// word that does after its hyphen ("-2026-01-01") is an argument too, and is read as one. A value
// that follows its option is left with it, whatever it looks like ("--holidays -7").
// `missing` names an option given last without the value it takes.
QStringList optionsFirst(const QStringList& arguments, const QList<QCommandLineOption>& options,
                         QString& missing) {
    QStringList withValues;
    for (const QCommandLineOption& option : options)
        if (!option.valueName().isEmpty())
            withValues << option.names();
    QStringList leading;
    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            positional << arguments.mid(i + 1);
            break;
        }
        static const QRegularExpression negative(QStringLiteral("^-[0-9]"));
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-") ||
            negative.match(argument).hasMatch()) {
            positional << argument;
            continue;
        }
        leading << argument;
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        if (name.contains(QLatin1Char('=')) || !withValues.contains(name))
            continue;
        if (i + 1 == arguments.size())
            missing = argument;
        else
            leading << arguments[++i];
    }
    return leading << QStringLiteral("--") << positional;
}

// The first option in `leading` (the options as optionsFirst puts them, up to "--") that the word
// does not take, with the options near it: "unknown option --weekday; did you mean --weekdays?".
// Empty when every option is known, or when none is near the unknown one.
QString mistypedOption(const QStringList& leading, const QList<QCommandLineOption>& options) {
    QStringList known;
    QStringList withValues;
    for (const QCommandLineOption& option : options) {
        known << option.names();
        if (!option.valueName().isEmpty())
            withValues << option.names();
    }
    QStringList longNames;
    for (const QString& name : known)
        if (name.size() > 1)
            longNames << name;
    for (qsizetype i = 0; i < leading.size() && leading[i] != QLatin1String("--"); ++i) {
        const QString name = leading[i]
                                 .mid(leading[i].startsWith(QLatin1String("--")) ? 2 : 1)
                                 .section(QLatin1Char('='), 0, 0);
        if (known.contains(name)) {
            if (withValues.contains(name) && !leading[i].contains(QLatin1Char('=')))
                ++i; // its value
            continue;
        }
        if (name.size() < 2)
            return {};
        QStringList nearest;
        for (const QString& near : nearestWords(name, longNames))
            nearest << QStringLiteral("--") + near;
        if (nearest.isEmpty())
            return {};
        const QString last = nearest.takeLast();
        return QStringLiteral("unknown option %1; did you mean %2?")
            .arg(leading[i].section(QLatin1Char('='), 0, 0),
                 nearest.isEmpty()
                     ? last
                     : nearest.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last);
    }
    return {};
}

// The arguments' names, or "[options]" for a word that takes none.
QString argumentNames(const QList<Argument>& arguments) {
    QStringList names;
    for (const Argument& argument : arguments)
        names << argument.name;
    return names.isEmpty() ? QStringLiteral("[options]") : names.join(QLatin1Char(' '));
}

} // namespace

int statusOf(Problem::Cause cause) {
    switch (cause) {
    case Problem::Cause::Invalid:
    case Problem::Cause::Missing:
    case Problem::Cause::NotAFile:
    case Problem::Cause::TooLarge:
        return kBadInput;
    case Problem::Cause::Unreadable:
    case Problem::Cause::Unwritable:
    case Problem::Cause::Full:
    case Problem::Cause::InUse:
    case Problem::Cause::HeldByOtherUser:
    case Problem::Cause::Cancelled:
    case Problem::Cause::NoMemory:
        break;
    }
    return kNotDone;
}

bool isLockRefusal(const Problem& problem) {
    return problem.cause == Problem::Cause::InUse ||
           problem.cause == Problem::Cause::HeldByOtherUser;
}

QString lockRefused(const Problem& problem) {
    // A program of this user closes in time; another user's lock stays until they lift it.
    return problem.message + (problem.cause == Problem::Cause::InUse
                                  ? QStringLiteral(" Nothing was changed; try again once it "
                                                   "has closed.")
                                  : QStringLiteral(" Nothing was changed."));
}

Command::Command(Declaration declaration) : declaration_(std::move(declaration)) {
    if (declaration_.usage.isEmpty())
        declaration_.usage =
            declaration_.arguments.isEmpty()
                ? QStringLiteral("[options]")
                : argumentNames(declaration_.arguments) + QStringLiteral(" [options]");
}

int Command::execute(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(declaration_.options);
    for (const Argument& argument : declaration_.arguments)
        parser.addPositionalArgument(argument.name, argument.description);
    const QCommandLineOption help = helpOption();
    parser.addOption(help);

    QString missing;
    QStringList all{QStringLiteral("periodix")};
    all << optionsFirst(arguments, declaration_.options, missing);
    if (!missing.isEmpty())
        return fail(kBadInput,
                    QStringLiteral("missing value after '%1'; see \"periodix %2 --help\"")
                        .arg(missing, name()));
    if (const QString mistyped = mistypedOption(all.mid(1), declaration_.options + QList{help});
        !mistyped.isEmpty())
        return fail(kBadInput, mistyped);
    if (!parser.parse(all)) {
        QString error = parser.errorText();
        if (error.endsWith(QLatin1Char('.')))
            error.chop(1);
        if (!error.isEmpty())
            error[0] = error[0].toLower();
        return fail(kBadInput, error + QStringLiteral("; see \"periodix %1 --help\"").arg(name()));
    }
    if (parser.isSet(help)) {
        printResult(helpText());
        return finishOutput(name(), kDone);
    }
    // An empty value is a variable left unset ("--holidays $FILE"), never a choice; a value given
    // twice would leave one of them unused without a word.
    for (const QCommandLineOption& option : declaration_.options) {
        const QString& name = option.names().constLast();
        if (option.valueName().isEmpty() || !parser.isSet(name))
            continue;
        const QStringList values = parser.values(name);
        if (values.size() > 1 && !declaration_.repeatable.contains(name))
            return fail(kBadInput,
                        QStringLiteral("--%1 is given more than once; give it once").arg(name));
        for (const QString& value : values)
            if (value.isEmpty())
                return fail(kBadInput, QStringLiteral("--%1: the value is empty").arg(name));
    }

    const qsizetype wanted = argumentsWanted(parser);
    const qsizetype given = parser.positionalArguments().size();
    if (given != wanted) {
        const QString what = given < wanted
                                 ? QStringLiteral("too few arguments")
                                 : QStringLiteral("too many arguments (a name with blanks goes in "
                                                  "quotes)");
        return fail(kBadInput, QStringLiteral("%1; usage: periodix %2 %3")
                                   .arg(what, name(), argumentNames(declaration_.arguments)));
    }
    return run(parser);
}

qsizetype Command::argumentsWanted(const QCommandLineParser&) const {
    return declaration_.arguments.size();
}

QString Command::helpText() const {
    const int width = helpWidth();
    QString text =
        wrapText(QStringLiteral("Usage: periodix %1 %2").arg(name(), declaration_.usage), width) +
        QStringLiteral("\n\n");
    text += wrapText(summary(), width) + QStringLiteral("\n\nOptions:\n");
    const QList<HelpRow> options = optionRows(declaration_.options + QList{helpOption()});
    QList<HelpRow> arguments;
    for (const Argument& argument : declaration_.arguments)
        arguments << HelpRow{argument.name, argument.description};
    // Options and arguments share one column, which the options' names set.
    int column = 0;
    for (const HelpRow& option : options)
        column = qMax(column, qMin(50, int(option.name.size()) + 1));
    text += rowsText(options, width, column);
    if (!arguments.isEmpty())
        text += QStringLiteral("\nArguments:\n") + rowsText(arguments, width, column);
    if (!declaration_.examples.isEmpty()) {
        text += QStringLiteral("\nExamples:\n");
        for (const QString& example : declaration_.examples)
            text += wrapCommandLine(example, width, 2) + QLatin1Char('\n');
    }
    return text;
}

int Command::fail(int status, const QString& message) const {
    // A message may quote an argument, a line or a name as the user or a file gave it.
    std::fprintf(stderr, "periodix %s: %s\n", name().toLocal8Bit().constData(),
                 printable(message).toLocal8Bit().constData());
    return status;
}

int Command::fail(const Problem& problem) const {
    return fail(statusOf(problem.cause), problem.message);
}

void printResult(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
}

void printResult(const QString& text) {
    printResult(text.toLocal8Bit());
}

void printNote(const QString& text) {
    std::fprintf(stderr, "%s\n", printable(text).toLocal8Bit().constData());
}

int finishOutput(const QString& name, int status) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return status;
    const int error = errno;
    std::fprintf(stderr, "periodix %s: cannot write the output: %s\n",
                 name.toLocal8Bit().constData(),
                 standardStreams().output ? "standard output is closed" : std::strerror(error));
    return kNotDone;
}

namespace {
StandardStreams closedStreams;
}

void setStandardStreams(const StandardStreams& closed) {
    closedStreams = closed;
}

const StandardStreams& standardStreams() {
    return closedStreams;
}

Result<DayNumber> parseDate(const QString& text) {
    Result<DayNumber> day = parseUserDate(text);
    if (!day)
        return Problem{Problem::Cause::Invalid,
                       QStringLiteral("\"%1\" is no date: %2").arg(text, day.message())};
    return day;
}

} // namespace periodix::cli
