#include "Unit2.h"

#include "Unit1.h"
#include "Unit3.h"
#include "controls.h"
#include "holiday_editing.h"
#include "holiday_file.h"
#include "text.h"
#include "ui_Unit2.h"
#include "ui_Unit3.h"

TForm2* Form2 = nullptr;

namespace {

QString listIsFull() {
    return QStringLiteral("The list is full: it holds %1 holidays. Delete one before adding "
                          "another.")
        .arg(HolidayTable::kMaxHolidays);
}

} // namespace

TForm2::TForm2(QWidget* parent) : TForm(parent), ui(new Ui::TForm2) {
    ui->setupUi(this);
    setToolWindowBorder();
    move(266, 110);

    ui->BitBtn1->setKind(TBitBtn::Kind::Cancel);
    ui->StringGrid1->setColCount(2);
    ui->StringGrid1->setColWidths({86, 200});
    ui->StringGrid1->setDefaultRowHeight(15);
    ui->StringGrid1->setRowCount(1);

    bind(this, &TForm::Activated, &TForm2::FormActivate);
    bind(ui->BitBtn2, &TBitBtn::clicked, &TForm2::BitBtn2Click);
    bind(ui->BitBtn3, &TBitBtn::clicked, &TForm2::BitBtn3Click);
}

TForm2::~TForm2() {
    delete ui;
}

void TForm2::FormDestroy() {
    SaveHolidays();
}

void TForm2::SaveHolidays() {
    const QString problem =
        periodix::saveHolidayFile(QString::fromLatin1(periodix::kHolidayFileName), *Form1);
    if (!problem.isEmpty())
        throw periodix::Exception(problem);
}

void TForm2::FormActivate() {
    ui->StringGrid1->setRowCount(Form1->HolidayCount);
    GrRefresh();
}

void TForm2::GrRefresh() {
    for (int i = 1; i <= Form1->HolidayCount; ++i) {
        ui->StringGrid1->setCell(0, i - 1, DateToStr(Form1->HolidayDates[i]));
        ui->StringGrid1->setCell(1, i - 1, periodix::toDisplay(Form1->HolidayNames[i]));
    }
}

void TForm2::BitBtn2Click() {
    Form3->ui->Edit1->setText(QString());
    // However the dialog is closed, only the name typed decides what happens next.
    Form3->ShowModal();
    const AnsiString name = Trim(periodix::fromDisplay(Form3->ui->Edit1->text()));
    if (name.isEmpty())
        return;
    const TDateTime date = Form3->ui->MonthCalendar1->Date();

    switch (periodix::addHoliday(*Form1, date, name)) {
    case periodix::AddOutcome::Full:
        periodix::showMessage(listIsFull());
        return;
    case periodix::AddOutcome::Added:
        ui->StringGrid1->setRowCount(Form1->HolidayCount);
        break;
    case periodix::AddOutcome::Renamed:
        break;
    }
    GrRefresh();
}

void TForm2::BitBtn3Click() {
    HolidayTable& table = *Form1;
    if (table.HolidayCount == 0)
        return;
    // The holiday shown in the selected row.
    periodix::removeHoliday(table, ui->StringGrid1->row() + 1);
    ui->StringGrid1->setRowCount(table.HolidayCount);
    if (table.HolidayCount == 0) {
        ui->StringGrid1->setRowCount(1);
        ui->StringGrid1->setCell(0, 0, QString());
        ui->StringGrid1->setCell(1, 0, QString());
    }
    GrRefresh();
}
