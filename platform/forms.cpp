/*
 * Gives windows their modal showing, their closing and a background that stays readable. Esc
 * reaches reject(), which presses the Cancel button or, without one, calls close(); closeEvent()
 * then emits Closed. setBackgroundColorRole() stores a role, and showBackground() turns it into
 * palette colours, again when changeEvent() reports a new palette.
 */
#include "platform/forms.h"

#include "platform/colors.h"
#include <QApplication>
#include <QCloseEvent>
#include <QScopedValueRollback>
#include <QShowEvent>

TForm::TForm(QWidget* parent) : QDialog(parent) {}

int TForm::ShowModal() {
    // Set before exec(), so handlers run while the window opens already see isShownModally() as
    // true.
    modal_ = true;
    setWindowModality(Qt::ApplicationModal);
    const int result = exec();
    modal_ = false;
    return result;
}

void TForm::setToolWindowBorder() {
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinMaxButtonsHint);
    // Freezes the size the window has at this moment, so it must be laid out before this call.
    setFixedSize(size());
    setSizeGripEnabled(false);
}

void TForm::setBackgroundColorRole(QPalette::ColorRole role) {
    backgroundRole_ = role;
    setAutoFillBackground(true);
    showBackground();
}

void TForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        showBackground();
}

void TForm::showBackground() {
    // Setting the palette raises another palette change.
    if (backgroundRole_ == QPalette::Window || showingBackground_)
        return;
    const QScopedValueRollback guard(showingBackground_, true);
    // Read from the application: palette() may already hold the colours an earlier call put there.
    const QPalette scheme = QApplication::palette(this);
    QPalette shown = palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor background = scheme.color(group, backgroundRole_);
        // The scheme's text colour where it reads, else black or white, whichever reads better.
        QColor text = scheme.color(group, QPalette::WindowText);
        if (periodix::contrastRatio(text, background) < 4.5)
            text = periodix::contrastRatio(Qt::black, background) >=
                           periodix::contrastRatio(Qt::white, background)
                       ? QColor(Qt::black)
                       : QColor(Qt::white);
        shown.setColor(group, QPalette::Window, background);
        shown.setColor(group, QPalette::WindowText, text);
    }
    if (shown != palette())
        setPalette(shown);
}

void TForm::closeEvent(QCloseEvent* event) {
    // A plain close, whoever asks: QDialog would turn it into a reject() and so into a click of
    // the Cancel button.
    event->accept();
    // Sent while the window is still visible: Qt hides it once this handler returns.
    emit Closed();
}

void TForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored, and
    // emits nothing.
    if (!event->spontaneous())
        emit Activated();
}

void TForm::reject() {
    if (!periodix::pressCancelButton(this))
        close();
}
