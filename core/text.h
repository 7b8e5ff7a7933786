#pragma once
// Texts: holiday names are bytes in the system code page, kept as read; the screen and the
// terminal show them decoded. Trimming, strict UTF-8, and the short date form of the locale.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace periodix {

// Removes every character of code 32 or below from both ends.
QByteArray trimmed(const QByteArray& text);
QString trimmed(const QString& text);

// Removes the blanks and tabs around a field that a user typed: a number or a date on the
// command line or in a batch line.
inline std::string_view blankTrimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The short date format of the default locale (the system's, unless the program sets another)
// with the year widened to four digits: two-digit years read back as the wrong century.
QString shortDateFormat();

// Between the program's byte texts and the strings shown on screen.
QString toDisplay(const QByteArray& text);
QByteArray fromDisplay(const QString& text);
// The bytes as text when they are valid UTF-8, else nothing.
std::optional<QString> strictUtf8(const QByteArray& bytes);

// Whether the fields of a first line make a header, as spreadsheets write one above their columns
// ("date,name", "Datum;Name", "start,end"): each holds something, and none holds a digit (of any
// script) or is "today", whatever its words. A first line with a date or a number in it, mistyped
// or not, is so never skipped as a header: it is read, and reported when it is wrong.
bool isHeaderLine(std::initializer_list<QByteArrayView> fields);

// How text that should be UTF-8 is written, for a message that names it: UTF-16 when it starts
// with a UTF-16 byte order mark or holds NUL bytes (as UTF-16 does wherever it writes ASCII).
enum class TextEncoding { Utf8, Utf16, NotUtf8 };
TextEncoding textEncoding(QByteArrayView bytes);

// The text as a terminal may be given it: every character that would act rather than show
// (control characters, escape sequences among them; line and paragraph separators; the marks
// that turn the direction of text; a byte order mark) written out as \xHH or \uHHHH, so that a
// name or an argument can neither move the cursor nor fake a line of output.
QString printable(const QString& text);
// One of the characters printable writes out.
bool actsOnTerminal(char16_t c);

} // namespace periodix
