/*
 * Breaks a date pattern into pieces once, then uses that list both to write date parts as text and
 * to read a typed text back. The constructor fills items_ from the pattern and fields_ from
 * items_, so the same index means the same part in fields_, in the spans of a shown text and in
 * the tokens read. Parts that make no date pass both ways; DateParts::date() tells them apart.
 */
#include "core/short_date.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>

namespace periodix {

int& DateParts::operator[](DateField field) {
    return field == DateField::Day ? day : field == DateField::Month ? month : year;
}

int DateParts::operator[](DateField field) const {
    return field == DateField::Day ? day : field == DateField::Month ? month : year;
}

// "d MMM yyyy" becomes Day 1, text " ", MonthName 3, text " ", Year 4, and fields_ becomes Day,
// Month, Year.
DateFormat::DateFormat(const QString& format, const QLocale& locale)
    : locale_(locale), monthNames_(locale) {
    // Without this a year such as 2030 would be written 2,030 in locales that group thousands.
    locale_.setNumberOptions(QLocale::OmitGroupSeparator);
    auto literal = [this](const QString& text) {
        if (!items_.empty() && items_.back().kind == Kind::Literal)
            items_.back().text += text;
        else
            items_.push_back({Kind::Literal, 0, text});
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            // Quoted text; two quotes stand for one.
            QString text;
            qsizetype j = i + 1;
            for (; j < format.size(); ++j) {
                if (format.at(j) != QLatin1Char('\''))
                    text += format.at(j);
                else if (j + 1 < format.size() && format.at(j + 1) == QLatin1Char('\''))
                    text += format.at(++j);
                else
                    break;
            }
            // Nothing between the quotes means a pair outside quoted text, which stands for one
            // quote character. An unclosed quote with text after it takes that text to the end of
            // the pattern.
            literal(j == i + 1 ? QStringLiteral("'") : text);
            i = j + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        const int letters = static_cast<int>(run);
        if (c == QLatin1Char('d')) {
            items_.push_back({letters <= 2 ? Kind::Day : Kind::Weekday, letters, {}});
        } else if (c == QLatin1Char('M')) {
            monthByName_ = monthByName_ || letters > 2;
            items_.push_back({letters <= 2 ? Kind::Month : Kind::MonthName, letters, {}});
        } else if (c == QLatin1Char('y')) {
            items_.push_back({Kind::Year, letters, {}});
        } else {
            literal(format.mid(i, run));
        }
        i += run;
    }
    for (const Item& item : items_) {
        if (item.kind == Kind::Day)
            fields_.push_back(DateField::Day);
        else if (item.kind == Kind::Month || item.kind == Kind::MonthName)
            fields_.push_back(DateField::Month);
        else if (item.kind == Kind::Year)
            fields_.push_back(DateField::Year);
    }
}

QString DateFormat::number(int value, int width) const {
    // The sign goes on after the padding, so -5 at width 4 gives -0005. The width is a minimum:
    // 2030 at width 1 keeps its four digits. A locale's zero may take more than one UTF-16 unit,
    // hence zero.size().
    QString text = locale_.toString(std::abs(value));
    const QString zero = locale_.zeroDigit();
    while (text.size() < width * zero.size())
        text.prepend(zero);
    return value < 0 ? locale_.negativeSign() + text : text;
}

DateFormat::Shown DateFormat::show(const DateParts& parts) const {
    Shown shown;
    // A weekday follows the date; parts that make no date yet keep the day within its month.
    QDate weekdayDate = parts.date();
    if (!weekdayDate.isValid()) {
        // 31 April gives the weekday of 30 April, and month 13 counts as December. QDate has no
        // year 0, so there even the first of the month is invalid and no weekday is written.
        const QDate first(parts.year, std::clamp(parts.month, 1, 12), 1);
        weekdayDate = first.isValid()
                          ? first.addDays(std::clamp(parts.day, 1, first.daysInMonth()) - 1)
                          : QDate();
    }
    for (const Item& item : items_) {
        QString text;
        switch (item.kind) {
        case Kind::Literal:
            shown.text += item.text;
            // Goes straight to the next item: a span for a literal or a weekday would shift the
            // spans against fields().
            continue;
        case Kind::Day:
            text = number(parts.day, item.letters);
            break;
        case Kind::Month:
            text = number(parts.month, item.letters);
            break;
        case Kind::MonthName:
            text = parts.month >= 1 && parts.month <= 12
                       ? locale_.monthName(parts.month, item.letters == 3 ? QLocale::ShortFormat
                                                                          : QLocale::LongFormat)
                       : number(parts.month, 1);
            break;
        case Kind::Year:
            // Adding 100 before the second remainder keeps negative years within 0 to 99: -5 gives
            // 95, 2030 gives 30.
            text = item.letters == 2 ? number(((parts.year % 100) + 100) % 100, 2)
                                     : number(parts.year, item.letters);
            break;
        case Kind::Weekday:
            if (weekdayDate.isValid())
                shown.text +=
                    locale_.dayName(weekdayDate.dayOfWeek(),
                                    item.letters == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            continue;
        }
        shown.spans.emplace_back(static_cast<int>(shown.text.size()),
                                 static_cast<int>(text.size()));
        shown.text += text;
    }
    return shown;
}

// The passes run from the strictest match to the loosest. In "05.06.2030" position 1 lies in the
// day, 2 just after it, and 10 just after the year. Where two fields touch, the one starting at
// the position wins over the one ending there. Inside a longer literal the next field is taken,
// and behind everything the last. The result is 0 when there are no spans, so it is an index only
// if the format has fields.
int DateFormat::fieldAt(const Shown& shown, int position) {
    const int count = static_cast<int>(shown.spans.size());
    for (int i = 0; i < count; ++i) {
        const auto [start, length] = shown.spans[static_cast<size_t>(i)];
        if (position >= start && position < start + length)
            return i;
    }
    // Just after a field's last character, as after a selection of the field.
    for (int i = 0; i < count; ++i) {
        const auto [start, length] = shown.spans[static_cast<size_t>(i)];
        if (position == start + length)
            return i;
    }
    for (int i = 0; i < count; ++i) {
        if (position < shown.spans[static_cast<size_t>(i)].first)
            return i;
    }
    return std::max(0, count - 1);
}

std::vector<int> DateFormat::monthsNamed(const QString& prefix) const {
    return monthNames_.startingWith(prefix);
}

std::optional<DateParts> DateFormat::read(const QString& text, int nearYear) const {
    const QString trimmed = text.trimmed();
    static const QRegularExpression iso(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    // ISO is tried first, so 2030-06-05 is 5 June whatever order the format has. Its year is taken
    // as written, without nearYear.
    if (const QRegularExpressionMatch m = iso.match(trimmed); m.hasMatch())
        return DateParts{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};

    // Runs of digits (in any script) and runs of letters; everything else separates them.
    struct Token {
        bool digits;
        QString text;
        int value = 0;
    };
    std::vector<Token> tokens;
    for (const QChar c : trimmed) {
        const bool digit = c.isDigit();
        const bool letter = !digit && c.isLetter();
        if (!digit && !letter) {
            // The empty token marks a break, so "5 6" stays two numbers instead of 56. A change
            // between digits and letters breaks too: "5Jun2030" gives 5, Jun and 2030.
            tokens.push_back({false, {}});
            continue;
        }
        if (tokens.empty() || tokens.back().text.isEmpty() || tokens.back().digits != digit)
            tokens.push_back({digit, {}});
        tokens.back().text += c;
        if (digit)
            tokens.back().value = tokens.back().value * 10 + c.digitValue();
    }
    std::erase_if(tokens, [](const Token& t) { return t.text.isEmpty(); });

    // Words the format itself writes, and weekday names, carry nothing to read.
    QStringList fixedWords;
    bool weekday = false;
    for (const Item& item : items_) {
        weekday = weekday || item.kind == Kind::Weekday;
        if (item.kind == Kind::Literal) {
            // Literals are cut into runs of letters as the input is; otherwise ". de" would not
            // match the token "de".
            static const QRegularExpression nonLetters(QStringLiteral("[^\\p{L}]+"));
            for (const QString& word : item.text.split(nonLetters, Qt::SkipEmptyParts))
                fixedWords << foldedName(word);
        }
    }
    auto isWeekdayName = [this](const QString& word) {
        for (int day = 1; day <= 7; ++day) {
            for (const QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
                if (foldedName(locale_.dayName(day, type)) == foldedName(word))
                    return true;
            }
        }
        return false;
    };
    std::erase_if(tokens, [&](const Token& t) {
        return !t.digits &&
               (fixedWords.contains(foldedName(t.text)) || (weekday && isWeekdayName(t.text)));
    });
    // The tokens left must pair one to one with the fields, since tokens[i] is read as fields_[i]
    // below.
    if (tokens.size() != fields_.size())
        return std::nullopt;

    DateParts parts;
    for (size_t i = 0; i < fields_.size(); ++i) {
        const Token& token = tokens[i];
        switch (fields_[i]) {
        case DateField::Day:
            if (!token.digits || token.text.size() > 2)
                return std::nullopt;
            parts.day = token.value;
            break;
        case DateField::Month:
            if (token.digits) {
                if (token.text.size() > 2)
                    return std::nullopt;
                parts.month = token.value;
            } else {
                // The word must fit exactly one month: "Ju" fits both June and July in English, so
                // nothing is read.
                const std::vector<int> months = monthsNamed(token.text);
                if (months.size() != 1)
                    return std::nullopt;
                parts.month = months.front();
            }
            break;
        case DateField::Year:
            if (!token.digits || token.text.size() > 4)
                return std::nullopt;
            // The number of digits decides, not the value: with nearYear 2026, "30" becomes 2030
            // but "0030" stays year 30.
            parts.year = token.text.size() <= 2 ? widenYear(token.value, nearYear) : token.value;
            break;
        }
    }
    return parts;
}

// Near 2026, 80 gives 1980 (46 away) rather than 2080 (54 away). 76 is 50 away both ways and stays
// 2076, as only a strictly nearer candidate replaces the one in nearYear's own century. The double
// remainder rounds that century down for negative years as well.
int widenYear(int year, int nearYear) {
    const int century = nearYear - ((nearYear % 100) + 100) % 100;
    int best = century + year;
    for (const int candidate : {century - 100 + year, century + 100 + year}) {
        if (std::abs(candidate - nearYear) < std::abs(best - nearYear))
            best = candidate;
    }
    return best;
}

} // namespace periodix
