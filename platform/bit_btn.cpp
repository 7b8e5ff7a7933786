/*
 * Gives a push button its part in answering a window: a click on a Cancel or OK button records the
 * form's result and closes the form if it is shown modally. Enter and pressCancelButton both go
 * through click(), so key and mouse take the same path.
 */
#include "platform/bit_btn.h"

#include "platform/forms.h"
#include "platform/lazy_icon.h"
#include <QKeyEvent>
#include <QStyle>

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {
    // Only an OK button answers Enter. Qt would otherwise make the first button of a window its
    // default, and Enter in any field would press it.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (kind_ == Kind::Custom)
            return;
        auto* form = qobject_cast<TForm*>(window());
        if (form && form->isShownModally()) {
            // The result is set first, so it is already in place while the window closes.
            form->setResult(kind_ == Kind::OK ? QDialog::Accepted : QDialog::Rejected);
            form->close();
        }
    });
}

void TBitBtn::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !event->modifiers().testFlag(Qt::ControlModifier) && isEnabled()) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TBitBtn::setKind(Kind kind) {
    kind_ = kind;
    if (kind == Kind::Cancel) {
        setText(tr("Cancel"));
        setIcon(periodix::standardIcon(QStyle::SP_DialogCancelButton));
    } else if (kind == Kind::OK) {
        setText(tr("OK"));
        setIcon(periodix::standardIcon(QStyle::SP_DialogOkButton));
        setDefault(true);
    }
}

// Presses the first enabled Cancel button found at any depth in the window; false tells the caller
// that nothing was pressed.
bool periodix::pressCancelButton(QWidget* window) {
    const auto buttons = window->findChildren<TBitBtn*>();
    for (TBitBtn* button : buttons) {
        if (button->kind() == TBitBtn::Kind::Cancel && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}
