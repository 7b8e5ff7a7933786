#include "forms.h"

#include "controls.h"
#include <QCloseEvent>
#include <QShowEvent>

TForm::TForm(QWidget* parent) : QDialog(parent) {}

int TForm::ShowModal() {
    modal_ = true;
    setWindowModality(Qt::ApplicationModal);
    const int result = exec();
    modal_ = false;
    return result;
}

void TForm::setToolWindowBorder() {
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinMaxButtonsHint);
    setFixedSize(size());
    setSizeGripEnabled(false);
}

void TForm::closeEvent(QCloseEvent* event) {
    // A plain close, whoever asks: QDialog would turn it into a reject() and so into a click of
    // the Cancel button.
    event->accept();
    emit Closed();
}

void TForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        emit Activated();
}

void TForm::reject() {
    const auto buttons = findChildren<TBitBtn*>();
    for (TBitBtn* button : buttons) {
        if (button->kind() == TBitBtn::Kind::Cancel && button->isEnabled()) {
            button->click();
            return;
        }
    }
    close();
}
