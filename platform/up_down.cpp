/*
 * Steps a whole number by two arrow buttons or by the Up and Down keys, pressed here or in the
 * associated edit. Clicks and keys meet in step(), which starts from value(), applies the range
 * and passes the result to stepTo(); that stores it, writes it to the edit and tells assistive
 * technology. The edit's text goes before position_ whenever it reads as a number.
 */
#include "platform/up_down.h"

#include "core/text.h"
#include "platform/edit.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include <QAccessible>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {up_, down_}) {
        // The buttons never take the focus, so a click leaves it where it was, and the arrows as a
        // whole get the keys.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setAccessibleName(tr("Increase"));
    down_->setAccessibleName(tr("Decrease"));
    setFocusPolicy(Qt::TabFocus);
    periodix::installAccessibleControls();
    connect(up_, &QToolButton::clicked, this, [this] { periodix::guard([this] { step(+1); }); });
    connect(down_, &QToolButton::clicked, this, [this] { periodix::guard([this] { step(-1); }); });
}

void TUpDown::setRange(int min, int max) {
    min_ = min;
    // std::clamp needs a lower bound no greater than the upper one, so setRange(5, 3) gives the
    // range 5 to 5.
    max_ = std::max(min, max);
    position_ = std::clamp(position_, min_, max_);
}

void TUpDown::setPosition(int position) {
    // Changes the stored number only: the edit keeps its text, and value() goes on reading that.
    position_ = std::clamp(position, min_, max_);
}

void TUpDown::associate(TEdit* edit) {
    // Without this the edit let go would still step the number with its keys.
    if (edit_)
        edit_->removeEventFilter(this);
    edit_ = edit;
    if (edit_)
        edit_->installEventFilter(this);
}

void TUpDown::step(int delta) {
    // The edit may hold any int, even the largest, so the sum is made in a wider type. A number
    // typed outside the range is brought back by a step: with 0 to 100 and 250 in the edit, a step
    // down gives 249, which becomes 100, or 0 when wrapping.
    long long next = static_cast<long long>(value()) + delta;
    if (next > max_)
        next = wrap_ ? min_ : max_;
    else if (next < min_)
        next = wrap_ ? max_ : min_;
    stepTo(static_cast<int>(next));
}

void TUpDown::stepTo(int value) {
    position_ = std::clamp(value, min_, max_);
    if (edit_) {
        edit_->setInt(position_);
        // As in a spin box: the new number selected, typed over by the next digits, and read out
        // by a screen reader as the selection it is.
        if (edit_->hasFocus())
            edit_->selectAll();
    }
    QAccessibleValueChangeEvent changed(this, position_);
    QAccessible::updateAccessibility(&changed);
}

int TUpDown::value() const {
    bool ok = false;
    // With no edit, or a text that is no int, ok stays false and the last position is used. The
    // number is returned as typed, not yet clamped.
    const int shown = edit_ ? Trim(edit_->text()).toInt(&ok, 10) : 0;
    return ok ? shown : position_;
}

void TUpDown::focusInEvent(QFocusEvent* event) {
    showFocus(true);
    QWidget::focusInEvent(event);
}

void TUpDown::focusOutEvent(QFocusEvent* event) {
    showFocus(false);
    QWidget::focusOutEvent(event);
}

void TUpDown::showFocus(bool focused) {
    for (QToolButton* button : {up_, down_}) {
        if (!focused) {
            // A default palette sets no colours of its own, so the button inherits them again.
            button->setPalette(QPalette());
            continue;
        }
        QPalette highlighted = palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            highlighted.setColor(group, QPalette::Button,
                                 palette().color(group, QPalette::Highlight));
            highlighted.setColor(group, QPalette::ButtonText,
                                 palette().color(group, QPalette::HighlightedText));
        }
        button->setPalette(highlighted);
    }
}

bool TUpDown::stepForKey(int key) {
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    periodix::guard([this, key] { step(key == Qt::Key_Up ? +1 : -1); });
    return true;
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the key from the edit, which would otherwise handle it as well.
    if (watched == edit_ && event->type() == QEvent::KeyPress &&
        stepForKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TUpDown::keyPressEvent(QKeyEvent* event) {
    if (!stepForKey(event->key()))
        QWidget::keyPressEvent(event);
}
