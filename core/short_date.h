#pragma once
// Dates in a locale's short date format, as the date pickers show and take them and as holiday
// files may write them: the fields of the format, a date (or the parts of one still being typed)
// written in it, and whole texts read back.

#include "core/month_names.h"
#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace periodix {

enum class DateField { Day, Month, Year };

// The parts of a date as typed. While the user is still typing they need not make a date:
// 29 February stands before its leap year is typed, and a day begun with 0 is 0 for a moment.
struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;

    static DateParts of(QDate date) { return {date.year(), date.month(), date.day()}; }
    // Invalid when the parts make no date.
    QDate date() const { return QDate(year, month, day); }
    int& operator[](DateField field);
    int operator[](DateField field) const;
    bool operator==(const DateParts&) const = default;
};

// A date format such as "d MMM yyyy" or "M/d/yyyy" in a locale.
class DateFormat {
public:
    DateFormat() = default;
    DateFormat(const QString& format, const QLocale& locale);

    // The fields the user types, in the order they are shown.
    const std::vector<DateField>& fields() const { return fields_; }
    // Whether the month is shown as a name.
    bool monthByName() const { return monthByName_; }

    struct Shown {
        QString text;
        // Where each field of fields() lies in the text: start and length.
        std::vector<std::pair<int, int>> spans;
    };
    // The parts written in this format: for a date the locale's own text of it.
    Shown show(const DateParts& parts) const;
    // The field (an index into fields()) at a cursor position in a text from show().
    static int fieldAt(const Shown& shown, int position);

    // A whole text read as date parts: the fields in this format's order, numbers or (where the
    // format names the month) month names, between separators of any kind; or ISO 8601
    // (2030-06-05). A year of one or two digits is the one nearest `nearYear` ending in them.
    // Nothing when the text does not have that shape; the parts may still make no date.
    std::optional<DateParts> read(const QString& text, int nearYear) const;

    // The months (1 to 12) whose name, short or long, in the format's language or in English,
    // begins with `prefix`, ignoring case and dots (MonthNames).
    std::vector<int> monthsNamed(const QString& prefix) const;

    // The format piece by piece, in order: its fields, a weekday's name, and the text between
    // them (quotes taken away; letters that name no field are text too).
    enum class Kind { Literal, Day, Month, MonthName, Year, Weekday };
    struct Item {
        Kind kind;
        int letters = 0; // how many pattern letters: "dd" pads the day to two digits
        QString text;    // a literal's text
    };
    const std::vector<Item>& items() const { return items_; }

private:
    QString number(int value, int width) const;

    QLocale locale_;
    MonthNames monthNames_;
    std::vector<Item> items_;
    std::vector<DateField> fields_;
    bool monthByName_ = false;
};

// The year ending in the one or two digits `year` that lies nearest `nearYear`.
int widenYear(int year, int nearYear);

} // namespace periodix
