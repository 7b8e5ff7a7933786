#pragma once
// The up-down arrows that step the number in an edit; assistive technology meets them as a spin
// button.

#include "platform/accessibility.h"
#include <QWidget>

class QToolButton;
class TEdit;

// Up and down arrows stepping a number held by an associated edit. Assistive technology meets
// them as a spin button whose value is that number.
class TUpDown : public QWidget, public periodix::SteppedNumber {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    void setRange(int min, int max);
    int min() const override { return min_; }
    int max() const override { return max_; }
    int position() const { return position_; }
    void setPosition(int position);
    void setWrap(bool wrap) { wrap_ = wrap; }
    // The edit whose number the arrows step; its Up and Down keys step too.
    void associate(TEdit* edit);
    // One step up (+1) or down (-1) from the edit's number.
    void step(int delta) override;
    // Moves straight to a number, kept within the range, as a user's steps would.
    void stepTo(int value) override;
    // The number the arrows step from: the edit's, or the position when the edit holds none.
    int value() const override;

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
