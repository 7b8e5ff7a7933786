#include "platform/check_box.h"

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent) {
    // toggled, unlike clicked, also follows the program's own changes of the tick.
    connect(this, &QCheckBox::toggled, this, &TCheckBox::Click);
}
