#pragma once
// Dates as the date pickers take them from the keyboard, part by part, in the fields of a short
// date format (core/short_date.h).

#include "core/short_date.h"
#include <QDate>
#include <QString>
#include <optional>
#include <utility>

namespace periodix {

// A date typed from the keyboard part by part, in the order of a format, over the date shown:
// digits, and for a month shown by name its letters, retype the current part, which is left by
// itself once full (a separator typed just after that is taken as said already); a separator
// leaves the part, or passes over it; Backspace takes back a character. Typing begun at a later
// part than the first (where Shift+Tab, an arrow or a click left the caret) may be a whole date:
// once it runs on past the last part it is typed again from the first, and its last part full
// waits for the next key to tell. A month's name begun after a number ends that number's part, so
// that a date typed as it is shown ("1mar2028" for "1 Mar 2028") is read whole from whichever part
// the caret is in. The date pickers and the month calendar type dates this way.
class DateTyping {
public:
    explicit DateTyping(DateFormat format = {}) : format_(std::move(format)) {}

    const DateFormat& format() const { return format_; }
    // Whether a date is being typed: begun and neither finished nor dropped.
    bool active() const { return typing_; }
    // The parts as typed, the rest from the date the typing began over.
    const DateParts& parts() const { return typed_; }
    // The current part, an index into format().fields().
    int field() const { return field_; }
    DateField fieldKind() const { return format_.fields().at(static_cast<size_t>(field_)); }

    // What a key did: nothing, changed the parts or the current part, or left the last part, so
    // the typing is complete.
    enum class Outcome { Ignored, Changed, Complete };
    // `shown` is the date the typing begins over, when it begins with this key.
    Outcome digit(int value, QDate shown);
    Outcome letter(QChar letter, QDate shown);
    Outcome separator();
    Outcome backspace();
    // Any character: a digit, a letter or else a separator.
    Outcome character(QChar c, QDate shown);

    // Goes to a part (within the format), as the arrows do, ending the one typed.
    void moveTo(int field);
    // Points at a part without ending anything, as a click in the text does.
    void pointAt(int field);
    // Ends the typing: the parts as typed, a short year widened; nothing when nothing was typed.
    std::optional<DateParts> finish();
    // Forgets what was typed.
    void drop();

private:
    void begin(QDate shown);
    // Every key typed, separators and all, since the caret was last put somewhere.
    void key(QChar c);
    bool canTypeAgain() const;
    Outcome typeAgainFromTheStart();
    void closeField();
    Outcome nextField(bool byItself);
    bool lastField() const { return field_ + 1 >= static_cast<int>(format_.fields().size()); }

    DateFormat format_;
    DateParts typed_;
    QDate base_;
    int field_ = 0;
    QString buffer_;
    bool typing_ = false;
    bool leftByItself_ = false;
    // The last part is full, and the next key tells whether the date goes on.
    bool holding_ = false;
    // The keys typed since the caret was put in part `startField_`, the typing begun by them.
    bool inSequence_ = false;
    bool replayable_ = false;
    int startField_ = 0;
    QString keys_;
};

} // namespace periodix
