#include "platform/date_entry.h"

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

namespace {
QString folded(const QString& name) {
    QString text = name.toCaseFolded();
    text.remove(QLatin1Char('.'));
    return text.trimmed();
}
} // namespace

DateFormat::DateFormat(const QString& format, const QLocale& locale)
    : locale_(locale), monthNames_(locale) {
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
            static const QRegularExpression nonLetters(QStringLiteral("[^\\p{L}]+"));
            for (const QString& word : item.text.split(nonLetters, Qt::SkipEmptyParts))
                fixedWords << folded(word);
        }
    }
    auto isWeekdayName = [this](const QString& word) {
        for (int day = 1; day <= 7; ++day) {
            for (const QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
                if (folded(locale_.dayName(day, type)) == folded(word))
                    return true;
            }
        }
        return false;
    };
    std::erase_if(tokens, [&](const Token& t) {
        return !t.digits &&
               (fixedWords.contains(folded(t.text)) || (weekday && isWeekdayName(t.text)));
    });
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
                const std::vector<int> months = monthsNamed(token.text);
                if (months.size() != 1)
                    return std::nullopt;
                parts.month = months.front();
            }
            break;
        case DateField::Year:
            if (!token.digits || token.text.size() > 4)
                return std::nullopt;
            parts.year = token.text.size() <= 2 ? widenYear(token.value, nearYear) : token.value;
            break;
        }
    }
    return parts;
}

int widenYear(int year, int nearYear) {
    const int century = nearYear - ((nearYear % 100) + 100) % 100;
    int best = century + year;
    for (const int candidate : {century - 100 + year, century + 100 + year}) {
        if (std::abs(candidate - nearYear) < std::abs(best - nearYear))
            best = candidate;
    }
    return best;
}

void DateTyping::begin(QDate shown) {
    typing_ = true;
    base_ = shown;
    typed_ = DateParts::of(shown);
    buffer_.clear();
}

void DateTyping::key(QChar c) {
    if (!inSequence_) {
        inSequence_ = true;
        startField_ = field_;
        keys_.clear();
        // Typing on over parts typed before is no whole date typed from here.
        replayable_ = !typing_;
    }
    keys_ += c;
}

bool DateTyping::canTypeAgain() const {
    return typing_ && inSequence_ && replayable_ && startField_ > 0;
}

DateTyping::Outcome DateTyping::typeAgainFromTheStart() {
    const QString keys = keys_;
    const QDate base = base_;
    drop();
    field_ = 0;
    for (const QChar c : keys) {
        if (character(c, base) == Outcome::Complete)
            return Outcome::Complete;
    }
    return Outcome::Changed;
}

void DateTyping::closeField() {
    if (typing_ && fieldKind() == DateField::Year && !buffer_.isEmpty() && buffer_.size() <= 2)
        typed_.year = widenYear(typed_.year, base_.year());
    buffer_.clear();
}

DateTyping::Outcome DateTyping::nextField(bool byItself) {
    if (byItself && lastField() && canTypeAgain()) {
        // Begun after the first part, the date may go on: a whole date typed from here. What
        // comes next tells; Enter or leaving takes it as it stands.
        holding_ = true;
        return Outcome::Changed;
    }
    closeField();
    leftByItself_ = byItself;
    if (lastField())
        return Outcome::Complete;
    ++field_;
    return Outcome::Changed;
}

DateTyping::Outcome DateTyping::character(QChar c, QDate shown) {
    if (c.isDigit())
        return digit(c.digitValue(), shown);
    if (c.isLetter())
        return letter(c, shown);
    return separator();
}

DateTyping::Outcome DateTyping::digit(int value, QDate shown) {
    key(QChar(u'0' + value));
    if (holding_)
        return typeAgainFromTheStart();
    leftByItself_ = false;
    if (!typing_)
        begin(shown);
    const DateField kind = fieldKind();
    const int most = kind == DateField::Day ? 31 : kind == DateField::Month ? 12 : 9999;
    const int length = kind == DateField::Year ? 4 : 2;
    if (!buffer_.isEmpty() && !buffer_.at(0).isDigit())
        buffer_.clear();
    const QString candidate = buffer_ + QChar(u'0' + value);
    const int number = candidate.toInt();
    if (!buffer_.isEmpty() && number > most) {
        // No such day or month: the part ends as it was and the digit begins the next one.
        if (lastField()) {
            if (canTypeAgain())
                return typeAgainFromTheStart();
            nextField(false);
            return Outcome::Complete;
        }
        keys_.chop(1);
        nextField(false);
        return digit(value, shown);
    }
    buffer_ = candidate;
    typed_[kind] = number;
    // Full once no further digit could follow: "4" is a whole day, "2" a whole month.
    if (buffer_.size() >= length || number * 10 > most)
        return nextField(true);
    return Outcome::Changed;
}

DateTyping::Outcome DateTyping::letter(QChar letter, QDate shown) {
    if (holding_ || !format_.monthByName())
        return Outcome::Ignored;
    const bool afterDigits = typing_ && !buffer_.isEmpty() && buffer_.at(0).isDigit();
    if (fieldKind() != DateField::Month || afterDigits) {
        // A month's name begun after a number: the date typed as it is shown ("1mar2028"), the
        // number the part before the name. Other letters are passed over: the rest of a month's
        // name typed after the name was already plain, for one.
        if (format_.monthsNamed(QString(letter)).empty())
            return Outcome::Ignored;
        const auto& fields = format_.fields();
        const int month = static_cast<int>(
            std::find(fields.begin(), fields.end(), DateField::Month) - fields.begin());
        if (!typing_ && month == 0 && field_ > 0) {
            // A date that begins with its month's name, typed where a later part is.
            key(letter);
            begin(shown);
            return typeAgainFromTheStart();
        }
        if (canTypeAgain()) {
            // Begun past the first part: a whole date, typed again from the first.
            key(letter);
            return typeAgainFromTheStart();
        }
        if (!afterDigits || field_ >= month)
            return Outcome::Ignored;
        while (field_ < month)
            nextField(false);
    }
    leftByItself_ = false;
    QString candidate = typing_ ? buffer_ : QString();
    if (!candidate.isEmpty() && candidate.at(0).isDigit())
        candidate.clear();
    candidate += letter;
    const std::vector<int> months = format_.monthsNamed(candidate);
    if (months.empty())
        return Outcome::Ignored;
    key(letter);
    if (!typing_)
        begin(shown);
    buffer_ = candidate;
    typed_.month = months.front();
    if (months.size() == 1)
        return nextField(true);
    return Outcome::Changed;
}

DateTyping::Outcome DateTyping::separator() {
    key(u'.');
    if (holding_ || leftByItself_) {
        // The part was full and left already: this separator says the same.
        leftByItself_ = false;
        return Outcome::Ignored;
    }
    if (!typing_) {
        // Passes over a part, as part of what is being typed.
        closeField();
        pointAt(field_ + 1);
        return Outcome::Changed;
    }
    if (lastField() && canTypeAgain())
        return typeAgainFromTheStart();
    return nextField(false);
}

DateTyping::Outcome DateTyping::backspace() {
    leftByItself_ = false;
    holding_ = false;
    if (!typing_ || buffer_.isEmpty()) {
        moveTo(field_ - 1);
        return Outcome::Changed;
    }
    buffer_.chop(1);
    keys_.chop(1);
    const DateField kind = fieldKind();
    if (buffer_.isEmpty())
        typed_[kind] = DateParts::of(base_)[kind];
    else if (buffer_.at(0).isDigit())
        typed_[kind] = buffer_.toInt();
    else
        typed_.month = format_.monthsNamed(buffer_).front();
    return Outcome::Changed;
}

void DateTyping::moveTo(int field) {
    leftByItself_ = false;
    holding_ = false;
    closeField();
    inSequence_ = false;
    pointAt(field);
}

void DateTyping::pointAt(int field) {
    field_ = std::clamp(field, 0, std::max(0, static_cast<int>(format_.fields().size()) - 1));
}

std::optional<DateParts> DateTyping::finish() {
    inSequence_ = false;
    if (!typing_)
        return std::nullopt;
    holding_ = false;
    closeField();
    typing_ = false;
    return typed_;
}

void DateTyping::drop() {
    typing_ = false;
    holding_ = false;
    leftByItself_ = false;
    inSequence_ = false;
    buffer_.clear();
}

} // namespace periodix
