#pragma once
// The group box, with its frame through the middle of its caption.

#include <QGroupBox>

// A group box whose frame runs through the middle of its caption, as the layouts assume: the
// controls placed in it start just below the caption, clear of the frame.
class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent = nullptr);
    // Where the frame and the caption are drawn.
    QRect frameRect() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
