#pragma once
// The check box. Its Click fires whenever the tick changes, by the user or by the program.

#include <QCheckBox>

class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent = nullptr);
signals:
    // The tick changed, by the user or by the program.
    void Click();
};
