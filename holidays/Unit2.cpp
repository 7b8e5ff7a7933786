#include "Unit2.h"

#include "Unit1.h"
#include "Unit3.h"
#include "controls.h"
#include "holiday_file.h"
#include "text.h"
#include "ui_Unit2.h"
#include "ui_Unit3.h"
#include <QDir>
#include <QFileInfo>
#include <utility>

TForm2* Form2 = nullptr;

namespace {

// Holiday j goes after holiday j + 1 unless its month and day come earlier in the year. Two
// holidays on the same month and day are therefore exchanged every time they meet; that decides
// which of them ends in the lower slot, the one the main window lists for that day.
bool goesAfter(TDateTime date, TDateTime next) {
    std::uint16_t year = 0, month = 0, day = 0;
    std::uint16_t nextYear = 0, nextMonth = 0, nextDay = 0;
    DecodeDate(date, year, month, day);
    DecodeDate(next, nextYear, nextMonth, nextDay);
    return !(month < nextMonth || (month == nextMonth && day < nextDay));
}

// Orders holidays 1 to HolidayCount by month and day with HolidayCount - 1 passes of neighbour
// exchanges. holidays.dat keeps the holidays in the order this leaves, so it must not change.
void sortByMonthAndDay(HolidayTable& table) {
    const int count = table.HolidayCount;
    for (int pass = 1; pass < count; ++pass) {
        for (int j = 1; j < count; ++j) {
            if (goesAfter(table.HolidayDates[j], table.HolidayDates[j + 1])) {
                std::swap(table.HolidayDates[j], table.HolidayDates[j + 1]);
                std::swap(table.HolidayNames[j], table.HolidayNames[j + 1]);
            }
        }
    }
}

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
    bind(this, &TForm::Closed, &TForm2::FormClose);
    bind(ui->BitBtn2, &TBitBtn::clicked, &TForm2::BitBtn2Click);
    bind(ui->BitBtn3, &TBitBtn::clicked, &TForm2::BitBtn3Click);
}

TForm2::~TForm2() = default;

void TForm2::FormCreate() {
    settled_ = periodix::encodeHolidays(*Form1);
}

void TForm2::FormDestroy() {
    SaveHolidays();
}

void TForm2::CommitData() {
    SaveHolidays();
}

void TForm2::FormClose() {
    if (periodix::encodeHolidays(*Form1) != settled_)
        SaveHolidays();
}

void TForm2::SaveHolidays() {
    const QString path = QString::fromLatin1(periodix::kHolidayFileName);
    const QByteArray holidays = periodix::encodeHolidays(*Form1);
    const QFileInfo file(path);
    if (Form1->KeepHolidayFile && (file.exists() || file.isSymLink())) {
        if (holidays == settled_)
            return;
        settled_ = holidays;
        throw periodix::Exception(
            QStringLiteral("The holidays were not saved: \"%1\" could not be read when Periodix "
                           "started, so it is left as it is. Move it away or repair it, and the "
                           "holidays can be saved.")
                .arg(QDir::toNativeSeparators(file.absoluteFilePath())));
    }
    const QString problem = periodix::saveHolidayFile(path, *Form1);
    if (!problem.isEmpty())
        throw periodix::Exception(problem);
    settled_ = holidays;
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

    HolidayTable& table = *Form1;
    bool renamed = false;
    for (int i = 1; i <= table.HolidayCount; ++i) {
        // The same calendar day, year included: another year's day is another holiday.
        if (periodix::wholeDay(table.HolidayDates[i]) == periodix::wholeDay(date)) {
            table.HolidayNames[i] = name;
            renamed = true;
            break;
        }
    }
    if (!renamed) {
        if (table.HolidayCount >= HolidayTable::kMaxHolidays) {
            periodix::showMessage(listIsFull());
            return;
        }
        ++table.HolidayCount;
        ui->StringGrid1->setRowCount(table.HolidayCount);
        table.HolidayDates[table.HolidayCount] = date;
        table.HolidayNames[table.HolidayCount] = name;
    }
    sortByMonthAndDay(table);
    GrRefresh();
}

void TForm2::BitBtn3Click() {
    HolidayTable& table = *Form1;
    if (table.HolidayCount == 0)
        return;
    // The holiday shown in the selected row.
    const int k = ui->StringGrid1->row() + 1;
    for (int i = k; i < table.HolidayCount; ++i) {
        table.HolidayDates[i] = table.HolidayDates[i + 1];
        table.HolidayNames[i] = table.HolidayNames[i + 1];
    }
    --table.HolidayCount;
    ui->StringGrid1->setRowCount(table.HolidayCount);
    if (table.HolidayCount == 0) {
        ui->StringGrid1->setRowCount(1);
        ui->StringGrid1->setCell(0, 0, QString());
        ui->StringGrid1->setCell(1, 0, QString());
    }
    GrRefresh();
}
