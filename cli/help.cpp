#include "cli/help.h"

#include <QStringList>
#include <sys/ioctl.h>
#include <unistd.h>

namespace periodix::cli {

namespace {

// Qt's own help gives the names at most this many columns; a longer name gets a line of its own.
constexpr qsizetype kMaxNameWidth = 50;
// Narrower than this, a text beside its name would be a column of single words: it goes below.
constexpr qsizetype kMinTextWidth = 20;

// One line of text broken into lines of at most `room` characters.
QStringList wrapLine(const QString& line, qsizetype room) {
    QStringList lines;
    QString current;
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!current.isEmpty() && current.size() + 1 + word.size() > room) {
            lines << current;
            current.clear();
        }
        if (!current.isEmpty())
            current += QLatin1Char(' ');
        current += word;
    }
    lines << current;
    return lines;
}

// `text` wrapped into lines of at most `room` characters, every line but the first indented by
// `indent` blanks.
QString wrapIndented(const QString& text, qsizetype room, qsizetype indent) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines << wrapLine(line, room);
    const QString blanks(indent, QLatin1Char(' '));
    QString result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            result += QLatin1Char('\n') + (lines[i].isEmpty() ? QString() : blanks);
        result += lines[i];
    }
    return result;
}

} // namespace

int helpWidth() {
    if (!::isatty(STDOUT_FILENO))
        return 80;
    bool ok = false;
    const int columns = qEnvironmentVariableIntValue("COLUMNS", &ok);
    if (ok && columns > 0)
        return columns;
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

QString wrapText(const QString& text, int width) {
    return wrapIndented(text, qMax(1, width - 1), 0);
}

QString wrapCommandLine(const QString& line, int width, int indent) {
    // The words, a quoted name with blanks kept as one.
    QStringList words;
    bool quoted = false;
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (quoted)
            words.last() += QLatin1Char(' ') + word;
        else
            words << word;
        if (word.count(QLatin1Char('"')) % 2 == 1)
            quoted = !quoted;
    }
    const qsizetype last = qMax(1, width - 1);
    QString text;
    QString current(indent, QLatin1Char(' '));
    const QString next(indent + 4, QLatin1Char(' '));
    bool empty = true;
    for (const QString& word : words) {
        if (!empty && current.size() + 1 + word.size() + 2 > last) {
            text += current + QStringLiteral(" \\\n");
            current = next;
            empty = true;
        }
        if (!empty)
            current += QLatin1Char(' ');
        current += word;
        empty = false;
    }
    return text + current;
}

QString rowsText(const QList<HelpRow>& rows, int width, int nameWidth) {
    qsizetype column = nameWidth;
    for (const HelpRow& row : rows)
        column = qMax(column, qMin(kMaxNameWidth, row.name.size() + 1));
    // The texts start here, after the indentation, the name column and a blank.
    qsizetype textAt = 2 + column + 1;
    const qsizetype last = qMax(1, width - 1);
    const bool below = last - textAt < kMinTextWidth;
    if (below)
        textAt = 6;
    const QString indent(textAt, QLatin1Char(' '));
    QString text;
    for (const HelpRow& row : rows) {
        QString line = QStringLiteral("  ") + row.name;
        if (below || row.name.size() > column) {
            text += line + QLatin1Char('\n') + indent;
        } else {
            text += line.leftJustified(textAt);
        }
        text +=
            wrapIndented(row.text, qMax<qsizetype>(1, last - textAt), textAt) + QLatin1Char('\n');
    }
    return text;
}

QString optionSyntax(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString syntax = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        syntax += QStringLiteral(" <%1>").arg(option.valueName());
    return syntax;
}

QList<HelpRow> optionRows(const QList<QCommandLineOption>& options) {
    QList<HelpRow> rows;
    for (const QCommandLineOption& option : options)
        if (!(option.flags() & QCommandLineOption::HiddenFromHelp))
            rows << HelpRow{optionSyntax(option), option.description()};
    return rows;
}

QCommandLineOption helpOption() {
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("Shows this help."));
}

} // namespace periodix::cli
