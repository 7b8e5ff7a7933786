#include "platform/date_entry.h"

#include <algorithm>

namespace periodix {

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
