/*
 * Builds, for each month, a list of folded names from a language and from English, then answers
 * two kinds of question against it. Typed text goes through the same folding before it is
 * compared, so case and dots never matter. The prefix search may give several months, while
 * reading a date needs a whole name and exactly three words.
 */
#include "core/month_names.h"

#include <algorithm>

namespace periodix {

QString foldedName(const QString& name) {
    QString text = name.toCaseFolded();
    text.remove(QLatin1Char('.'));
    // Trimming comes last because removing a dot can expose a blank: "Dez ." becomes "dez".
    return text.trimmed();
}

MonthNames::MonthNames(const QLocale& locale) {
    for (const QLocale& language : {locale, QLocale(QLocale::English)}) {
        for (int month = 1; month <= 12; ++month) {
            for (const QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
                for (const QString& name :
                     {language.monthName(month, type), language.standaloneMonthName(month, type)}) {
                    const QString text = foldedName(name);
                    QStringList& known = names_[std::size_t(month - 1)];
                    // Short, long and standalone forms often coincide, and English may be the
                    // locale itself, so repeats are dropped. An empty name would match a blank
                    // word.
                    if (!text.isEmpty() && !known.contains(text))
                        known << text;
                }
            }
        }
    }
}

std::vector<int> MonthNames::startingWith(const QString& prefix) const {
    std::vector<int> months;
    const QString wanted = foldedName(prefix);
    if (wanted.isEmpty())
        return months;
    for (int month = 1; month <= 12; ++month) {
        const QStringList& names = names_[std::size_t(month - 1)];
        // With English names alone, "ma" gives 3 and 5.
        if (std::any_of(names.begin(), names.end(),
                        [&](const QString& name) { return name.startsWith(wanted); }))
            months.push_back(month);
    }
    return months;
}

std::optional<std::array<int, 3>> MonthNames::readDate(const QString& text) const {
    // Runs of ASCII digits and runs of letters; blanks and the usual separators between them.
    QStringList words{QString()};
    bool digits = false;
    for (const QChar c : text.trimmed()) {
        const bool digit = c >= u'0' && c <= u'9';
        if (digit || c.isLetter()) {
            // A change between digits and letters also ends a word, so "24Dec2026" splits into 24,
            // Dec and 2026.
            if (!words.last().isEmpty() && digits != digit)
                words << QString();
            digits = digit;
            words.last() += c;
        } else if (c.isSpace() || QStringView(u"./,-").contains(c)) {
            if (!words.last().isEmpty())
                words << QString();
        } else {
            return std::nullopt;
        }
    }
    // Separators at the end leave an empty word, and at(0) below needs a character in each.
    words.removeAll(QString());
    if (words.size() != 3)
        return std::nullopt;
    int year = 0;
    int month = 0;
    int day = 0;
    for (const QString& word : words) {
        if (word.at(0).isLetter()) {
            if (month)
                return std::nullopt;
            for (int m = 1; m <= 12 && !month; ++m)
                if (names_[std::size_t(m - 1)].contains(foldedName(word)))
                    month = m;
            if (!month)
                return std::nullopt;
        } else if (word.size() == 4 && !year) {
            year = word.toInt();
        } else if (word.size() <= 2 && !day) {
            day = word.toInt();
        } else {
            return std::nullopt;
        }
    }
    // Zero means not found, so a day "00" or year "0000" is refused too.
    if (!year || !month || !day)
        return std::nullopt;
    return std::array<int, 3>{year, month, day};
}

} // namespace periodix
