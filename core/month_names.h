#pragma once
// Months by name, as people type them and files write them: the long and short names of a
// language (standalone forms too) and of English, whatever the case, dots left out. The date
// pickers read typed names with them, and CSV files dates such as "24 Dec 2026".

#include <QLocale>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace periodix {

// A name as names are compared: case folded, dots left out, blanks around it taken away.
QString foldedName(const QString& name);

class MonthNames {
public:
    // English only.
    MonthNames() : MonthNames(QLocale(QLocale::English)) {}
    // The names of `locale` and of English.
    explicit MonthNames(const QLocale& locale);

    // The months (1 to 12, in order) one of whose names begins with `prefix`. Empty for an empty
    // prefix.
    std::vector<int> startingWith(const QString& prefix) const;

    // A date written with its month's whole name or abbreviation: a day of one or two digits,
    // the month and a year of four digits, in any order, between blanks, dots, commas, slashes or
    // dashes ("24 Dec 2026", "1-Mar-2028", "December 24, 2026", "24. Dezember 2026"). Its year,
    // month and day (the day need not exist); nothing when the text has not that shape.
    std::optional<std::array<int, 3>> readDate(const QString& text) const;

private:
    std::array<QStringList, 12> names_; // folded; [0] is January
};

} // namespace periodix
