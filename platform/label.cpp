/*
 * Keeps a caption's text readable against what lies behind it. The setters store the named
 * colours, and showColors() works out a palette from them and from the parent's. changeEvent()
 * runs it again when the palette or the parent changes.
 */
#include "platform/label.h"

#include "core/text.h"
#include "platform/colors.h"
#include "platform/runtime.h"
#include <QApplication>
#include <QScopedValueRollback>

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

void TLabel::setInt(long long value) {
    setText(IntToStr(value));
}

void TLabel::setFontColor(const QColor& color) {
    fontColor_ = color;
    showColors();
}

void TLabel::setColor(const QColor& color) {
    color_ = color;
    // Without a colour of its own the label stays unfilled, so the parent shows through.
    setAutoFillBackground(color.isValid());
    showColors();
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        showColors();
}

void TLabel::showColors() {
    // Setting the palette raises another palette change.
    if (showingColors_ || (!fontColor_.isValid() && !color_.isValid()))
        return;
    const QScopedValueRollback guard(showingColors_, true);
    QPalette shown = palette();
    // What shows behind the label: its own background, or the window it sits on.
    const QPalette& behind = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor background = color_.isValid() ? color_ : behind.color(group, QPalette::Window);
        if (color_.isValid())
            shown.setColor(group, QPalette::Window, color_);
        // Taken from what is behind, not from the label's own palette, which may hold a colour an
        // earlier call chose.
        const QColor text = behind.color(group, QPalette::WindowText);
        shown.setColor(
            group, QPalette::WindowText,
            periodix::shownTextColor(fontColor_.isValid() ? fontColor_ : text, background, text));
    }
    setPalette(shown);
}
