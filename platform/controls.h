#pragma once
// The standard controls the windows are built from, on Qt widgets, with the behaviour the
// windows rely on:
//  - a check box's Click and an edit's Change also fire when the program sets the tick or text;
//  - a date picker's Change fires on the user's changes only, never when the program sets its
//    date or range;
//  - a grid never has fewer than one row;
//  - numbers are shown as plain decimal integers;
//  - dates come and go as day serials.

#include "day_serial.h"
#include <QAbstractTableModel>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <vector>

class QToolButton;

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
};

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);
    void setInt(long long value);
    void setFontColor(const QColor& color);
};

class TDateTimePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit TDateTimePicker(QWidget* parent = nullptr);

    TDateTime Date() const;
    // Program changes: none of them raises Change.
    void setDateSerial(TDateTime serial);
    void setMinDate(TDateTime serial);
    void setMaxDate(TDateTime serial);

signals:
    // The user changed the date.
    void Change();
    // The user clicked the control.
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Clicks on the date text land on the inner line edit, not on the picker.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool programChange_ = false;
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
};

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

private:
    Kind kind_ = Kind::Custom;
};

// Up and down arrows stepping a number held by an associated edit.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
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
