/*
 * Sets up the entry dialog's window and its name field, whose length is capped in bytes, and puts
 * the keyboard in that field when the window is activated.
 */
#include "holidays/Unit3.h"

#include "platform/bit_btn.h"
#include "platform/edit.h"
#include "ui_Unit3.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : TForm(parent), ui(new Ui::TForm3) {
    ui->setupUi(this);
    setToolWindowBorder();
    move(304, 150);
    // The layout's button shadow colour.
    setBackgroundColorRole(QPalette::Dark);

    ui->BitBtn1->setKind(TBitBtn::Kind::OK);
    ui->Edit1->setMaxBytes(kMaxNameBytes);

    bind(this, &TForm::Activated, &TForm3::FormActivate);
}

TForm3::~TForm3() = default;

void TForm3::FormActivate() {
    ui->Edit1->setFocus();
}
