#pragma once
// The holiday entry dialog: a date on a month calendar and a name.

#include "forms.h"

class TForm3 : public TForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
};

extern TForm3* Form3;
