#pragma once
// The date picker. Its date comes and goes as a day serial; its Change fires on the user's
// changes only, never when the program sets its date or range.

#include "platform/date_entry.h"
#include "platform/runtime.h"
#include <QDateEdit>

// A date picker. Its date is only ever one the user can see: a date typed part by part or put in
// whole (pasted, or set by assistive technology) is taken as exactly that date once it is
// complete, or refused, with the reason in the tooltip, and the picker shows its own date again.
//
// Keys: Tab and Shift+Tab leave the picker; Left and Right move between its parts; Up and Down
// step the part; digits, and for a month shown by name its letters, retype the part, which is
// left by itself once full (a separator typed just after that is taken as said already);
// Backspace takes back a character; Esc drops what was typed; Enter, leaving the picker or
// filling its last part takes what was typed; Alt+Down and F4 drop the calendar down.
class TDateTimePicker : public QDateEdit {
    Q_OBJECT
    // The date as assistive technology reads and sets a spin box's value: a number (the day
    // serial), so that a screen reader sees the value change and reads the new date out. Set this
    // way, the date is the user's.
    Q_PROPERTY(double value READ Date WRITE setDateAsUser)
    Q_PROPERTY(double minimum READ minDateSerial)
    Q_PROPERTY(double maximum READ maxDateSerial)
public:
    explicit TDateTimePicker(QWidget* parent = nullptr);

    TDateTime Date() const;
    // Program changes: none of them raises Change.
    void setDateSerial(TDateTime serial);
    void setMinDate(TDateTime serial);
    void setMaxDate(TDateTime serial);
    TDateTime minDateSerial() const { return periodix::fromQDate(minimumDate()); }
    TDateTime maxDateSerial() const { return periodix::fromQDate(maximumDate()); }

    // A date the user gave some other way than by typing (assistive technology): taken when it
    // lies in the range, as the user's change.
    void setDateAsUser(TDateTime serial);

    // Drops the calendar down, as Alt+Down and F4 do.
    void openCalendar();
    // Why the last text typed or put in was refused; empty once a date is taken.
    QString refusal() const { return refusal_; }

signals:
    // The user changed the date.
    void Change();
    // The user clicked the control.
    void Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
#if QT_CONFIG(wheelevent)
    void wheelEvent(QWheelEvent* event) override;
#endif
    // Clicks on the date text land on the inner line edit, not on the picker.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab leaves the picker instead of visiting its parts.
    bool focusNextPrevChild(bool next) override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QDateTime dateTimeFromText(const QString& text) const override;
    QString textFromDateTime(const QDateTime& dateTime) const override;

private:
    periodix::DateField fieldKind() const;
    void typeCharacter(QChar c);
    void typeDigit(int digit);
    void typeLetter(QChar letter);
    void typeSeparator();
    void backspace();
    void moveTo(int field);
    // Starts typing over the shown date.
    void beginTyping();
    // Ends the part being typed (a short year is widened).
    void closeField();
    // Leaves the part: the next one is current, or after the last the typing is done.
    void nextField(bool byItself);
    // Takes what was typed, or refuses it; nothing when nothing was typed.
    void finishTyping();
    void dropTyping();
    void refuse(const QString& reason);
    void clearRefusal();
    // A text put into the date text from outside (paste, assistive technology).
    void textPutIn();
    // Shows the typed parts, or the date, with the current part selected.
    void render();
    void followCursor();
    // Names the drop-down calendar after the picker.
    void prepareCalendar();
    QString rangeText() const;

    bool programChange_ = false;
    periodix::DateFormat format_;
    periodix::DateParts typed_;
    int field_ = 0;
    QString buffer_;
    bool typing_ = false;
    bool leftByItself_ = false;
    bool rendering_ = false;
    QString refusal_;
    QString hint_;
};
