#pragma once
// The push button with a kind: a Cancel or OK button closes the window it is in when that window
// is shown modally, and Esc presses a window's Cancel button.

#include <QPushButton>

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
