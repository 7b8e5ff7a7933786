#pragma once
// The caption. A number is shown as a plain decimal integer; the colours the layout names are
// kept readable under any colour scheme.

#include <QColor>
#include <QLabel>

// A caption. Its colours, where the layout names them, are kept readable under any colour scheme.
class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit TLabel(QWidget* parent = nullptr);
    void setInt(long long value);
    // The text colour the layout names; an invalid colour follows the colour scheme.
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& color);
    // A background of the label's own; an invalid colour shows the window behind it.
    QColor color() const { return color_; }
    void setColor(const QColor& color);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showColors();

    QColor fontColor_;
    QColor color_;
    bool showingColors_ = false;
};
