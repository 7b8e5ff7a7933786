#include "About1.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent) : TForm(parent) {
    setWindowTitle(QStringLiteral("About"));
    resize(708, 402);
}
