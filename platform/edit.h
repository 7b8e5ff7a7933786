#pragma once
// The one-line text box. Its Change fires whenever the text changes, by the user or by the
// program; a number is shown as a plain decimal integer; the text can be held to a number of
// bytes in the system code page.

#include <QLineEdit>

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
