#pragma once
// How the command line's help is laid out: paragraphs wrapped to the terminal's width, and
// options, arguments and command words in two columns. The texts stay data until they are shown,
// so the manual page and the shells' completion are made from the very same ones.

#include <QCommandLineOption>
#include <QList>
#include <QString>

namespace periodix::cli {

// The width help is laid out for: 80 columns when standard output is no terminal (a pipe, a
// file); otherwise COLUMNS when it holds a width, else the terminal's own width.
int helpWidth();

// `text` with each of its lines broken at blanks into lines of fewer than `width` columns, so
// that a terminal of that width never breaks a word. Line breaks already in the text stay; a
// word longer than a line gets a line of its own, whole.
QString wrapText(const QString& text, int width);

// A command line shown `indent` blanks in, broken at blanks outside quotes into lines of fewer
// than `width` columns: each line but the last ends in " \", so that a shell still reads one
// command, and the lines after the first stand four blanks further in.
QString wrapCommandLine(const QString& line, int width, int indent);

// One line of a two-column table: an option, an argument or a command word and what it does.
struct HelpRow {
    QString name;
    QString text;
};

// The rows indented by two blanks, the texts in a column of their own that starts after the
// longest name and a blank (or at column `nameWidth` + 3 when that is wider), wrapped to fit
// `width`. A name too long for the column stands on a line of its own.
QString rowsText(const QList<HelpRow>& rows, int width, int nameWidth = 0);

// An option as help names it: "-q, --quiet", "--holidays <file>".
QString optionSyntax(const QCommandLineOption& option);
// The options that help shows, as rows.
QList<HelpRow> optionRows(const QList<QCommandLineOption>& options);

// -h, --help: every command word takes it.
QCommandLineOption helpOption();

} // namespace periodix::cli
