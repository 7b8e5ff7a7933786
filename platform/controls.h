#pragma once
// The standard controls the windows are built from, on Qt widgets, with the behaviour the
// windows rely on:
//  - a check box's Click and an edit's Change also fire when the program sets the tick or text;
//  - a date picker's Change fires on the user's changes only, never when the program sets its
//    date or range;
//  - a grid never has fewer than one row;
//  - numbers are shown as plain decimal integers;
//  - dates come and go as day serials.

#include "platform/runtime.h"
#include "platform/date_entry.h"
#include <QAbstractTableModel>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <vector>

class QToolButton;

namespace periodix {
// The contrast ratio of two colours, 1 (the same) to 21 (black on white), as the accessibility
// guidelines measure it; normal text reads from 4.5 on.
double contrastRatio(const QColor& a, const QColor& b);
// A text colour the layout names, as shown on a background. The layout's colours were chosen for
// light windows and stay as named on a light background; on a dark one (a dark colour scheme)
// one that would not read is mixed towards `readable` just enough to reach 4.5.
QColor shownTextColor(const QColor& named, const QColor& background, const QColor& readable);

// How assistive technology reads the controls that Qt reads poorly or not at all (the one-line
// texts, the up-down arrows). Installed once, by the first such control.
void installAccessibleControls();
} // namespace periodix

class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent = nullptr);
signals:
    // The tick changed, by the user or by the program.
    void Click();
};

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);
    void setInt(long long value);
    // Keeps the text within `bytes` bytes in the system code page (the program's texts are
    // byte strings). Whatever would go beyond is cut, whole characters at a time, from the text
    // just typed, pasted or set, so a long paste keeps as much of itself as fits.
    void setMaxBytes(int bytes);
signals:
    // The text changed, by the user or by the program.
    void Change();
    // A character typed; a handler that sets it to QChar() discards it. Backspace comes as
    // QChar(8). Shortcuts (paste, copy, undo) and cursor keys are not characters.
    void KeyPress(QChar& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// A caption. Its colours, where the layout names them, are kept readable under any colour scheme.
class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit TLabel(QWidget* parent = nullptr);
    void setInt(long long value);
    // The text colour the layout names; an invalid colour follows the colour scheme.
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& color);
    // A background of the label's own; an invalid colour shows the window behind it.
    QColor color() const { return color_; }
    void setColor(const QColor& color);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showColors();

    QColor fontColor_;
    QColor color_;
    bool showingColors_ = false;
};

// A group box whose frame runs through the middle of its caption, as the layouts assume: the
// controls placed in it start just below the caption, clear of the frame.
class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent = nullptr);
    // Where the frame and the caption are drawn.
    QRect frameRect() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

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

// A month calendar on which one day is picked.
class TMonthCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit TMonthCalendar(QWidget* parent = nullptr);

    // The picked day.
    TDateTime Date() const;
    // Picks the day and turns to its month.
    void setDateSerial(TDateTime serial);

protected:
    bool event(QEvent* event) override;
};

namespace periodix {
// Names the parts of a month calendar (its day table, the month arrows, the year field) for
// assistive technology, after the calendar's own name.
void nameCalendarParts(QCalendarWidget* calendar);
} // namespace periodix

// A grid of texts addressed by column and row, as the result and holiday lists show them.
class TStringGrid : public QTableView {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget* parent = nullptr);

    int colCount() const;
    void setColCount(int count);
    int rowCount() const;
    // A request for fewer than one row gives one row.
    void setRowCount(int count);
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    // Replaces every row at once; an empty list leaves one empty row.
    void setRows(std::vector<QStringList> rows);
    // The current row, counted from 0.
    int row() const;
    void setColWidths(const std::vector<int>& widths);
    // What each column holds, told to assistive technology with every cell (the grid shows no
    // titles).
    void setColTitles(const QStringList& titles);
    void setDefaultRowHeight(int height);

private:
    class Model;
    Model* model_;
};

class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    enum class Kind { Custom, Cancel, OK };
    explicit TBitBtn(QWidget* parent = nullptr);
    Kind kind() const { return kind_; }
    // Cancel: caption "Cancel", the cancel glyph, pressed by Esc, closes a modal window.
    // OK: caption "OK", the OK glyph, pressed by Enter, closes a modal window.
    void setKind(Kind kind);

protected:
    // Enter presses the button that has the focus, as Space does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    Kind kind_ = Kind::Custom;
};

// Up and down arrows stepping a number held by an associated edit. Assistive technology meets
// them as a spin button whose value is that number.
class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    void setRange(int min, int max);
    int min() const { return min_; }
    int max() const { return max_; }
    int position() const { return position_; }
    void setPosition(int position);
    void setWrap(bool wrap) { wrap_ = wrap; }
    // The edit whose number the arrows step; its Up and Down keys step too.
    void associate(TEdit* edit);
    // One step up (+1) or down (-1) from the edit's number.
    void step(int delta);
    // Moves straight to a number, kept within the range, as a user's steps would.
    void stepTo(int value);
    // The number the arrows step from: the edit's, or the position when the edit holds none.
    int value() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // With the focus, the arrows take the highlight colour, so the focus is seen.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showFocus(bool focused);

    // Steps for the Up and Down keys; false for any other key.
    bool stepForKey(int key);

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    bool wrap_ = false;
    TEdit* edit_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
};
