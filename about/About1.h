#pragma once
// The About window: product data, the short instruction and the conditions of use.

#include "forms.h"

class TAboutBox : public TForm {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

extern TAboutBox* AboutBox;
