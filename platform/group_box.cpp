/*
 * Draws the frame first, with the caption's rectangle clipped out, then the caption into the gap.
 */
#include "platform/group_box.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {}

QRect TGroupBox::captionRect() const {
    if (title().isEmpty())
        return {};
    const QFontMetrics metrics = fontMetrics();
    constexpr int kIndent = 8;
    constexpr int kPadding = 2;
    // A caption 40 pixels wide gets a rectangle 44 wide, from x = 8.
    return QRect(kIndent, 0, metrics.horizontalAdvance(title()) + 2 * kPadding, metrics.height());
}

QRect TGroupBox::frameRect() const {
    // With a font 16 pixels high the frame starts at y = 8; without a title it fills the box.
    const int top = title().isEmpty() ? 0 : fontMetrics().height() / 2;
    return rect().adjusted(0, top, 0, 0);
}

void TGroupBox::paintEvent(QPaintEvent*) {
    // Drawn here: styles place the frame below the caption, through the controls beneath it.
    QPainter painter(this);
    const QRect caption = captionRect();
    painter.save();
    if (caption.isValid())
        painter.setClipRegion(QRegion(rect()).subtracted(caption));
    qDrawShadeRect(&painter, frameRect(), palette(), true, 1);
    // Lifts the clip, which would otherwise cut the caption away.
    painter.restore();
    if (caption.isValid())
        style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                              isEnabled(), title(), QPalette::WindowText);
}
