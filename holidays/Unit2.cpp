#include "holidays/Unit2.h"

#include "core/files.h"
#include "core/holiday_file.h"
#include "core/holiday_transfer.h"
#include "core/text.h"
#include "holidays/Unit3.h"
#include "main_window/Unit1.h"
#include "platform/bit_btn.h"
#include "platform/edit.h"
#include "platform/file_dialog.h"
#include "platform/month_calendar.h"
#include "platform/runtime.h"
#include "platform/string_grid.h"
#include "ui_Unit2.h"
#include "ui_Unit3.h"
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMimeData>
#include <utility>

TForm2* Form2 = nullptr;

namespace {

QString chooseWithDialog(QWidget* parent, TForm2::FileUse use, const QString& start) {
    if (use == TForm2::FileUse::Import)
        return QFileDialog::getOpenFileName(parent, TForm2::tr("Import holidays"), start,
                                            TForm2::tr("Holiday files (*.ics *.csv)") +
                                                QStringLiteral(";;iCalendar (*.ics);;CSV (*.csv)"));
    const QString iCalendar = QStringLiteral("iCalendar (*.ics)");
    QString filter = iCalendar;
    QString path =
        QFileDialog::getSaveFileName(parent, TForm2::tr("Export holidays"), start,
                                     iCalendar + QStringLiteral(";;CSV (*.csv)"), &filter);
    if (!path.isEmpty() && !periodix::holidayFormatOf(path))
        path += filter == iCalendar ? QStringLiteral(".ics") : QStringLiteral(".csv");
    return path;
}

std::optional<int> chooseYearWithDialog(QWidget* parent, const QString& fileName,
                                        const std::vector<int>& years, int proposed) {
    QStringList items;
    for (const int year : years)
        items << QString::number(year);
    bool ok = false;
    const QString chosen = QInputDialog::getItem(
        parent, TForm2::tr("Import holidays"),
        TForm2::tr("\"%1\" holds the holidays of %2 years, and the list keeps one date a "
                   "holiday for every year.\nThe dates of which year should it keep?")
            .arg(fileName)
            .arg(years.size()),
        items, int(std::find(years.begin(), years.end(), proposed) - years.begin()), false, &ok);
    if (!ok)
        return std::nullopt;
    return chosen.toInt();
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
    chooseYear = chooseYearWithDialog;
    auto* importAction = new QAction(tr("Import holidays…"), this);
    auto* exportAction = new QAction(tr("Export holidays…"), this);
    ui->StringGrid1->addAction(importAction);
    ui->StringGrid1->addAction(exportAction);
    ui->StringGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The menu and the drop have no button: the list says where they are, to the eye and to the
    // ear.
    const QString filesHint =
        tr("Import and export through the context menu (right-click, Shift+F10 or the Menu key): "
           "holidays from an iCalendar (.ics) or CSV (.csv) file, or the list to one. A holiday "
           "file dropped here is imported.");
    ui->StringGrid1->setToolTip(filesHint);
    ui->StringGrid1->setAccessibleDescription(filesHint);
    bind(importAction, &QAction::triggered, &TForm2::ImportClick);
    bind(exportAction, &QAction::triggered, &TForm2::ExportClick);
    ui->StringGrid1->viewport()->setAcceptDrops(true);
    ui->StringGrid1->viewport()->installEventFilter(this);
}

TForm2::~TForm2() = default;

void TForm2::FormCreate() {
    settled_ = periodix::encodeHolidays(Form1->Holidays.list());
}

void TForm2::FormDestroy() {
    SaveHolidays();
}

void TForm2::CommitData() {
    SaveHolidays();
}

void TForm2::FormClose() {
    if (periodix::encodeHolidays(Form1->Holidays.list()) != settled_)
        SaveHolidays();
}

void TForm2::SaveHolidays() {
    const QString path = QString::fromLatin1(periodix::kHolidayFileName);
    const periodix::HolidayList list = Form1->Holidays.list();
    const QByteArray holidays = periodix::encodeHolidays(list);
    const QFileInfo file(path);
    if (Form1->KeepHolidayFile && (file.exists() || file.isSymLink())) {
        if (holidays == settled_)
            return;
        settled_ = holidays;
        throw periodix::Exception(
            tr("The holidays were not saved: \"%1\" could not be read when Periodix "
               "started, so it is left as it is. Move it away or repair it, and the "
               "holidays can be saved.")
                .arg(periodix::shownPath(path)));
    }
    if (const periodix::Result<void> saved = periodix::saveHolidayFile(path, list); !saved)
        throw periodix::Exception(saved.message());
    settled_ = holidays;
}

void TForm2::FormActivate() {
    ui->StringGrid1->setRowCount(Form1->Holidays.HolidayCount);
    GrRefresh();
}

void TForm2::GrRefresh() {
    const HolidayTable& table = Form1->Holidays;
    for (int i = 1; i <= table.HolidayCount; ++i) {
        ui->StringGrid1->setCell(0, i - 1, DateToStr(table.HolidayDates[i]));
        ui->StringGrid1->setCell(1, i - 1, periodix::toDisplay(table.HolidayNames[i]));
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

    periodix::HolidayList list = Form1->Holidays.list();
    switch (periodix::addHoliday(list, periodix::wholeDay(date), name)) {
    case periodix::AddOutcome::Full:
        periodix::showMessage(periodix::listIsFullMessage(), periodix::MessageKind::Warning);
        return;
    case periodix::AddOutcome::Added:
        Form1->Holidays.assign(list);
        ui->StringGrid1->setRowCount(Form1->Holidays.HolidayCount);
        break;
    case periodix::AddOutcome::Renamed:
        Form1->Holidays.assign(list);
        break;
    }
    GrRefresh();
}

void TForm2::BitBtn3Click() {
    HolidayTable& table = Form1->Holidays;
    if (table.HolidayCount == 0)
        return;
    // The holiday shown in the selected row; the following ones move up by one.
    table.remove(ui->StringGrid1->row() + 1);
    ui->StringGrid1->setRowCount(table.HolidayCount);
    if (table.HolidayCount == 0) {
        ui->StringGrid1->setRowCount(1);
        ui->StringGrid1->setCell(0, 0, QString());
        ui->StringGrid1->setCell(1, 0, QString());
    }
    GrRefresh();
}

QString TForm2::proposedExportName() {
    return tr("Periodix holidays") + QStringLiteral(".ics");
}

void TForm2::ImportClick() {
    const QString path = chooseFile(this, FileUse::Import, periodix::fileDialogFolder());
    if (path.isEmpty())
        return;
    periodix::rememberFileDialogFolder(path);
    ImportHolidays(path);
}

void TForm2::ExportClick() {
    const QString path = chooseFile(
        this, FileUse::Export, QDir(periodix::fileDialogFolder()).filePath(proposedExportName()));
    if (path.isEmpty())
        return;
    periodix::rememberFileDialogFolder(path);
    ExportHolidays(path);
}

void TForm2::ImportHolidays(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const auto format = periodix::holidayFormatOf(path);
    if (!format) {
        periodix::showMessage(tr("Cannot import \"%1\": only iCalendar (.ics) and "
                                 "CSV (.csv) files hold holidays.")
                                  .arg(name));
        return;
    }
    // CSV dates also in the short form the window shows them in, where it is unmistakable.
    const periodix::Result<periodix::Imported> imported = periodix::importHolidayFile(
        Form1->Holidays.list(), path, *format, name, std::nullopt,
        [&](const std::vector<int>& years, int proposed) {
            return chooseYear(this, name, years, proposed);
        },
        periodix::CsvDates(locale()));
    if (!imported) {
        switch (imported.cause()) {
        case periodix::Problem::Cause::Cancelled:
            break;
        case periodix::Problem::Cause::Invalid:
        case periodix::Problem::Cause::Full:
            periodix::showMessage(imported.message());
            break;
        default:
            periodix::showMessage(tr("Cannot import \"%1\": %2. Nothing was imported.")
                                      .arg(name, imported.message()));
            break;
        }
        return;
    }
    Form1->Holidays.assign(imported->holidays);
    ui->StringGrid1->setRowCount(Form1->Holidays.HolidayCount);
    GrRefresh();
    periodix::showMessage(imported->message, periodix::MessageKind::Information);
}

void TForm2::ExportHolidays(const QString& path) {
    const auto format = periodix::holidayFormatOf(path);
    const QString shown = periodix::shownPath(path);
    if (!format) {
        periodix::showMessage(tr("Cannot export to \"%1\": the name must end in .ics "
                                 "or .csv.")
                                  .arg(shown));
        return;
    }
    const periodix::Result<QString> exported = periodix::exportHolidayFile(
        Form1->Holidays.list(), path, *format, QDateTime::currentDateTimeUtc());
    if (!exported) {
        periodix::showMessage(tr("Cannot export the holidays to \"%1\": %2. No file "
                                 "was changed.")
                                  .arg(shown, exported.message()));
        return;
    }
    periodix::showMessage(*exported, periodix::MessageKind::Information);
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
