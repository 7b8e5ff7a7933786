#include "holidays/Unit2.h"

#include "core/files.h"
#include "core/holiday_editing.h"
#include "core/holiday_file.h"
#include "core/holiday_transfer.h"
#include "core/text.h"
#include "holidays/Unit3.h"
#include "main_window/Unit1.h"
#include "platform/bit_btn.h"
#include "platform/edit.h"
#include "platform/month_calendar.h"
#include "platform/string_grid.h"
#include "ui_Unit2.h"
#include "ui_Unit3.h"
#include <QAction>
#include <QDateTime>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <utility>

TForm2* Form2 = nullptr;

namespace {

QString chooseWithDialog(QWidget* parent, TForm2::FileUse use) {
    if (use == TForm2::FileUse::Import)
        return QFileDialog::getOpenFileName(
            parent, QStringLiteral("Import holidays"), QString(),
            QStringLiteral("Holiday files (*.ics *.csv);;iCalendar (*.ics);;CSV (*.csv)"));
    const QString iCalendar = QStringLiteral("iCalendar (*.ics)");
    QString filter = iCalendar;
    QString path = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Export holidays"), QStringLiteral("holidays.ics"),
        iCalendar + QStringLiteral(";;CSV (*.csv)"), &filter);
    if (!path.isEmpty() && !periodix::holidayFormatOf(path))
        path += filter == iCalendar ? QStringLiteral(".ics") : QStringLiteral(".csv");
    return path;
}

// The one .ics or .csv file being dragged, or an empty string.
QString droppedHolidayFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QString path = data->urls().constFirst().toLocalFile();
    return periodix::holidayFormatOf(path) ? path : QString();
}

} // namespace

TForm2::TForm2(QWidget* parent) : TForm(parent), ui(new Ui::TForm2) {
    ui->setupUi(this);
    setToolWindowBorder();
    move(266, 110);
    // The layout's 3D light colour.
    setBackgroundColorRole(QPalette::Midlight);

    ui->BitBtn1->setKind(TBitBtn::Kind::Cancel);
    ui->StringGrid1->setColCount(2);
    ui->StringGrid1->setColWidths({86, 200});
    ui->StringGrid1->setColTitles({tr("Date"), tr("Holiday")});
    ui->StringGrid1->setDefaultRowHeight(15);
    ui->StringGrid1->setRowCount(1);

    bind(this, &TForm::Activated, &TForm2::FormActivate);
    bind(this, &TForm::Closed, &TForm2::FormClose);
    bind(ui->BitBtn2, &TBitBtn::clicked, &TForm2::BitBtn2Click);
    bind(ui->BitBtn3, &TBitBtn::clicked, &TForm2::BitBtn3Click);

    chooseFile = chooseWithDialog;
    auto* importAction = new QAction(QStringLiteral("Import holidays…"), this);
    auto* exportAction = new QAction(QStringLiteral("Export holidays…"), this);
    ui->StringGrid1->addAction(importAction);
    ui->StringGrid1->addAction(exportAction);
    ui->StringGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    bind(importAction, &QAction::triggered, &TForm2::ImportClick);
    bind(exportAction, &QAction::triggered, &TForm2::ExportClick);
    ui->StringGrid1->viewport()->setAcceptDrops(true);
    ui->StringGrid1->viewport()->installEventFilter(this);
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
                .arg(periodix::shownPath(path)));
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

    switch (periodix::addHoliday(*Form1, date, name)) {
    case periodix::AddOutcome::Full:
        periodix::showMessage(periodix::listIsFullMessage());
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

void TForm2::ImportClick() {
    const QString path = chooseFile(this, FileUse::Import);
    if (!path.isEmpty())
        ImportHolidays(path);
}

void TForm2::ExportClick() {
    const QString path = chooseFile(this, FileUse::Export);
    if (!path.isEmpty())
        ExportHolidays(path);
}

void TForm2::ImportHolidays(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const auto format = periodix::holidayFormatOf(path);
    if (!format) {
        periodix::showMessage(QStringLiteral("Cannot import \"%1\": only iCalendar (.ics) and "
                                             "CSV (.csv) files hold holidays.")
                                  .arg(name));
        return;
    }
    QByteArray bytes;
    if (const QString problem = periodix::readImportFile(path, bytes); !problem.isEmpty()) {
        periodix::showMessage(
            QStringLiteral("Cannot import \"%1\": %2. Nothing was imported.").arg(name, problem));
        return;
    }
    const periodix::ImportResult result = periodix::importHolidays(*Form1, bytes, *format, name);
    if (result.status == periodix::ImportResult::Status::Imported) {
        static_cast<HolidayTable&>(*Form1) = result.table;
        ui->StringGrid1->setRowCount(Form1->HolidayCount);
        GrRefresh();
    }
    periodix::showMessage(result.message);
}

void TForm2::ExportHolidays(const QString& path) {
    const auto format = periodix::holidayFormatOf(path);
    const QString shown = periodix::shownPath(path);
    if (!format) {
        periodix::showMessage(QStringLiteral("Cannot export to \"%1\": the name must end in .ics "
                                             "or .csv.")
                                  .arg(shown));
        return;
    }
    const periodix::HolidayFileBytes written =
        periodix::writeHolidayFile(*Form1, *format, QDateTime::currentDateTimeUtc());
    QString problem = written.problem;
    if (problem.isEmpty())
        problem = periodix::writeFileAtomically(path, written.bytes);
    if (!problem.isEmpty())
        periodix::showMessage(QStringLiteral("Cannot export the holidays to \"%1\": %2. No file "
                                             "was changed.")
                                  .arg(shown, problem));
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ui->StringGrid1->viewport())
        return TForm::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (droppedHolidayFile(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppedHolidayFile(drop->mimeData());
        if (path.isEmpty())
            return true;
        drop->acceptProposedAction();
        periodix::guard([&] { ImportHolidays(path); });
        return true;
    }
    default:
        return TForm::eventFilter(watched, event);
    }
}
