#include "Unit3.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : TForm(parent) {
    setWindowTitle(QStringLiteral("Point holiday and date"));
    resize(251, 248);
    setToolWindowBorder();
    move(304, 150);
}
