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
// filling its last part takes what was typed; Alt+Down and F4 drop the calendar down. A whole
// date typed from a later part than the first (where Shift+Tab leaves the caret) is taken whole
// once it runs on past the last part, and a whole date pasted or dropped on a part replaces the
// whole date. A refusal names the date as typed or put in. Dates typed on the drop-down calendar
// are typed the same way (see TMonthCalendar).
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
    // Text dragged onto the picker: a whole date replaces its date.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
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
    periodix::DateField fieldKind() const {
        return typing_.fieldKind();
    }
    void typeCharacter(QChar c);
    void backspace();
    void moveTo(int field);
    // Shows what a key did, or takes the date when it completed it.
    void apply(periodix::DateTyping::Outcome outcome);
    // Takes what was typed, or refuses it; nothing when nothing was typed.
    void finishTyping();
    void dropTyping();
    void refuse(const QString& reason);
    void clearRefusal();
    // A text put into the date text from outside (paste, drop, assistive technology).
    void textPutIn();
    // Puts a text in as the whole date text.
    void putInWhole(const QString& text);
    // Whether a text reads as a whole date (which need not exist).
    bool readsAsDate(const QString& text) const;
    bool takesDrop(const QDropEvent* event) const;
    // The text and the selection as they stand, to tell afterwards what a change put in.
    void rememberText();
    // Shows the typed parts, or the date, with the current part selected.
    void render();
    void followCursor();
    // Makes the drop-down calendar the first time, and names it after the picker.
    void prepareCalendar();
    QString rangeText() const;

    bool programChange_ = false;
    bool calendarMade_ = false;
    periodix::DateFormat format_;
    periodix::DateTyping typing_;
    bool rendering_ = false;
    bool puttingIn_ = false;
    // The date text before the latest change, and what of it was selected (or where the caret
    // was, with nothing selected).
    QString lastText_;
    int lastSelectionStart_ = 0;
    int lastSelectionLength_ = 0;
    QString refusal_;
    QString hint_;
};
