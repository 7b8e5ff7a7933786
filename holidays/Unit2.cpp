/*
 * Shows the yearly holiday list in a grid and edits it: add, change, delete, undo, import and
 * export, and it keeps or removes calendar files. The list itself lives in Form1->Holidays. An
 * edit copies it, works on the copy and passes the result to change, which pushes a Change on the
 * undo stack; the push runs redo, and through it showList assigns the list and refills the grid.
 * The encoded list last saved or reported is held in settled_, and closing the window saves only
 * when the list differs from it. Kept calendars lie outside both the list and undo.
 */
#include "holidays/Unit2.h"

#include "core/files.h"
#include "core/holiday_file.h"
#include "core/holiday_transfer.h"
#include "core/text.h"
#include "holidays/Unit3.h"
#include "holidays/announcement.h"
#include "main_window/Unit1.h"
#include "platform/application.h"
#include "platform/bit_btn.h"
#include "platform/edit.h"
#include "platform/file_dialog.h"
#include "platform/lazy_icon.h"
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
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QUndoStack>
#include <algorithm>
#include <utility>

TForm2* Form2 = nullptr;

namespace {

// The constructor puts this into chooseFile, through which the handlers ask for a path. Only
// Export asks for a name to save under; the other two uses pick an existing file and differ in the
// title alone. A cancelled dialog gives an empty path.
QString chooseWithDialog(QWidget* parent, TForm2::FileUse use, const QString& start) {
    if (use != TForm2::FileUse::Export)
        return QFileDialog::getOpenFileName(parent,
                                            use == TForm2::FileUse::Import
                                                ? TForm2::tr("Import holidays")
                                                : TForm2::tr("Keep a calendar"),
                                            start,
                                            TForm2::tr("Holiday files (*.ics *.csv)") +
                                                QStringLiteral(";;iCalendar (*.ics);;CSV (*.csv)"));
    const QString iCalendar = QStringLiteral("iCalendar (*.ics)");
    // Goes in as the filter first selected and comes back as the one the user left selected, which
    // decides the ending added below.
    QString filter = iCalendar;
    QString path =
        QFileDialog::getSaveFileName(parent, TForm2::tr("Export holidays"), start,
                                     iCalendar + QStringLiteral(";;CSV (*.csv)"), &filter);
    // An ending is added only to a name whose format is not recognised: "list" saved under the CSV
    // filter becomes "list.csv", while "list.csv" stays as typed whatever the filter.
    if (!path.isEmpty() && !periodix::holidayFormatOf(path))
        path += filter == iCalendar ? QStringLiteral(".ics") : QStringLiteral(".csv");
    return path;
}

// Month and day, the part of a date that holidays are matched on.
std::pair<unsigned, unsigned> monthAndDay(periodix::DayNumber day) {
    const std::chrono::year_month_day date = periodix::civilOf(day);
    // Pairs compare by month first and by day second, so 1 March (3, 1) comes before 24 December
    // (12, 24). StringGrid1DblClick relies on this order to find where a moved holiday goes.
    return {unsigned(date.month()), unsigned(date.day())};
}

// A name as the undo and redo entries of the menu name it: whole up to a length a
// menu shows, and with any "&" shown as itself rather than marking a shortcut letter.
QString menuName(QString shown) {
    // The limit includes the ellipsis: a name of 40 characters stays whole, one of 41 keeps its
    // first 39 and gets the ellipsis as its 40th.
    constexpr qsizetype kLongest = 40;
    if (shown.size() > kLongest)
        shown = shown.left(kLongest - 1) + QChar(0x2026);
    return shown;
}

QString menuName(const QByteArray& name) {
    return menuName(periodix::toDisplay(name));
}

// Doubles each "&", so "A & B" goes into the menu as "A && B" and shows as typed. nameUndoActions
// applies it to the whole menu line; the text stored with a change stays unescaped, because
// UndoClick and RedoClick also announce that text.
QString escapedForMenu(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The grid row of the holiday on exactly `day`: the one just added or changed.
int rowOf(const periodix::HolidayList& list, periodix::DayNumber day) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [day](const periodix::Holiday& h) { return h.day == day; });
    // A day that no holiday has gives row 0, the same answer as the first holiday, so a caller
    // must pass a day it knows to be in the list. Of several holidays on the same day the first is
    // found.
    return found == list.end() ? 0 : int(found - list.begin());
}

} // namespace

// One change of the list, as undo takes it back and redo makes it again: the list before and
// after it, and the row selected with each.
class TForm2::Change : public QUndoCommand {
public:
    // Holds both lists whole rather than the difference between them, so undo and redo simply show
    // one or the other and need no knowledge of the kind of edit.
    Change(TForm2* form, const QString& what, periodix::HolidayList before, int rowBefore,
           periodix::HolidayList after, int rowAfter)
        : QUndoCommand(what), form_(form), before_(std::move(before)), after_(std::move(after)),
          rowBefore_(rowBefore), rowAfter_(rowAfter) {}

    void undo() override { form_->showList(before_, rowBefore_); }
    // QUndoStack calls this when the command is pushed as well as on a later redo, so it is also
    // what makes the change the first time.
    void redo() override { form_->showList(after_, rowAfter_); }

private:
    // Not owned. The form is the parent of the stack that owns this command, and its destructor
    // deletes the stack first, so the pointer outlives its use.
    TForm2* form_;
    periodix::HolidayList before_;
    periodix::HolidayList after_;
    int rowBefore_;
    int rowAfter_;
};

TForm2::TForm2(QWidget* parent) : TForm(parent), ui(new Ui::TForm2) {
    ui->setupUi(this);
    setToolWindowBorder();
    move(266, 110);
    // The layout's 3D light colour.
    setBackgroundColorRole(QPalette::Midlight);

    // It answers Esc as a Cancel button does, but it keeps every change, as the list always
    // has: it says so.
    ui->BitBtn1->setKind(TBitBtn::Kind::Cancel);
    ui->BitBtn1->setText(tr("Close"));
    ui->BitBtn1->setAccessibleName(tr("Close"));
    ui->BitBtn1->setIcon(periodix::standardIcon(QStyle::SP_DialogCloseButton));
    ui->StringGrid1->setColCount(2);
    ui->StringGrid1->setColWidths({86, 200});
    ui->StringGrid1->setColTitles({tr("Date"), tr("Holiday")});
    ui->StringGrid1->setDefaultRowHeight(15);
    ui->StringGrid1->setRowCount(1);

    bind(this, &TForm::Activated, &TForm2::FormActivate);
    bind(this, &TForm::Closed, &TForm2::FormClose);
    bind(ui->BitBtn2, &TBitBtn::clicked, &TForm2::BitBtn2Click);
    bind(ui->BitBtn3, &TBitBtn::clicked, &TForm2::BitBtn3Click);

    // The handlers reach the file dialog and the import question through these two members and
    // never call the dialog functions by name, so setting a member to another function replaces
    // the dialog everywhere.
    chooseFile = chooseWithDialog;
    chooseImport = chooseImportWithDialog;
    announcement_ = new Announcement(this);
    Changes = new QUndoStack(this);

    // The context menu: undo and redo, the row's commands, then the files. Undo and redo work
    // from anywhere in the window; the row's keys on the grid only.
    undoAction_ = new QAction(this);
    undoAction_->setObjectName(QStringLiteral("UndoAction"));
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_ = new QAction(this);
    redoAction_->setObjectName(QStringLiteral("RedoAction"));
    redoAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    editAction_ = new QAction(tr("Change holiday…"), this);
    editAction_->setObjectName(QStringLiteral("EditAction"));
    editAction_->setShortcuts(
        {QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    editAction_->setShortcutContext(Qt::WidgetShortcut);
    deleteAction_ = new QAction(tr("Delete holiday"), this);
    deleteAction_->setObjectName(QStringLiteral("DeleteAction"));
    deleteAction_->setShortcut(QKeySequence(Qt::Key_Delete));
    deleteAction_->setShortcutContext(Qt::WidgetShortcut);
    auto* importAction = new QAction(tr("Import holidays…"), this);
    auto* exportAction = new QAction(tr("Export holidays…"), this);
    auto* calendarsAction = new QAction(tr("Calendars…"), this);
    calendarsAction->setObjectName(QStringLiteral("CalendarsAction"));
    // Makes a new action on each call. A widget holds an action only once, so one shared separator
    // would end up in the last place it was added instead of in all three.
    const auto separator = [this] {
        auto* line = new QAction(this);
        line->setSeparator(true);
        return line;
    };
    // Adding the actions to the grid does two things: it makes their shortcuts work there, and,
    // with the policy set below, it makes them the context menu, in this order.
    ui->StringGrid1->addActions({undoAction_, redoAction_, separator(), editAction_, deleteAction_,
                                 separator(), importAction, exportAction, separator(),
                                 calendarsAction});
    ui->StringGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Called once by hand because the new stack has sent no signal yet; without this both entries
    // would start without text and enabled.
    nameUndoActions();
    // The index signal is needed besides the other two: when a second change follows a first, undo
    // stays possible and only the text to show differs.
    connect(Changes, &QUndoStack::indexChanged, this, &TForm2::nameUndoActions);
    connect(Changes, &QUndoStack::canUndoChanged, this, &TForm2::nameUndoActions);
    connect(Changes, &QUndoStack::canRedoChanged, this, &TForm2::nameUndoActions);
    // The keys and the menu have no button: the list says where they are, to the eye and to
    // the ear.
    const QString filesHint =
        tr("Enter or F2 changes the selected holiday, Delete deletes it, Ctrl+Z undoes the last "
           "change and Ctrl+Shift+Z makes it again. Import and export through the context menu "
           "(right-click, Shift+F10 or the Menu key): holidays from an iCalendar (.ics) or CSV "
           "(.csv) file, or the list to one. A holiday file dropped here is imported. "
           "\"Calendars…\" in the same menu keeps calendar files whose holidays count on their "
           "exact dates, Easter Monday on each year's own day.");
    ui->StringGrid1->setToolTip(filesHint);
    ui->StringGrid1->setAccessibleDescription(filesHint);
    bind(undoAction_, &QAction::triggered, &TForm2::UndoClick);
    bind(redoAction_, &QAction::triggered, &TForm2::RedoClick);
    bind(editAction_, &QAction::triggered, &TForm2::StringGrid1DblClick);
    bind(deleteAction_, &QAction::triggered, &TForm2::BitBtn3Click);
    bind(ui->StringGrid1, &TStringGrid::doubleClicked, &TForm2::StringGrid1DblClick);
    bind(importAction, &QAction::triggered, &TForm2::ImportClick);
    bind(exportAction, &QAction::triggered, &TForm2::ExportClick);
    bind(calendarsAction, &QAction::triggered, &TForm2::CalendarsClick);
    // Drag and drop events of a scrolling view arrive at its viewport, not at the grid itself, so
    // it is the viewport that accepts drops and that eventFilter watches.
    ui->StringGrid1->viewport()->setAcceptDrops(true);
    ui->StringGrid1->viewport()->installEventFilter(this);
}

TForm2::~TForm2() {
    // While the window is whole: the stack tells what it clears as it goes, and the window would
    // otherwise hear it half destroyed.
    delete Changes;
}

// Takes the list as it stands now for the saved state. Until an edit makes the encoded list differ
// from it, closing the window writes nothing.
void TForm2::FormCreate() {
    settled_ = periodix::encodeHolidays(Form1->Holidays.list());
}

// Unlike FormClose, this and CommitData do not compare with settled_ first, so the file is written
// even when the list is unchanged, unless SaveHolidays finds that it must leave the file alone.
void TForm2::FormDestroy() {
    SaveHolidays();
}

void TForm2::CommitData() {
    SaveHolidays();
}

void TForm2::FormClose() {
    // Changes are taken back while the list is open; once it closes they are the list.
    Changes->clear();
    // The encoded lists are compared instead of noting that an edit took place, so a change that
    // was undone before closing causes no save.
    if (periodix::encodeHolidays(Form1->Holidays.list()) != settled_)
        SaveHolidays();
}

void TForm2::SaveHolidays() {
    const QString path = QString::fromLatin1(periodix::kHolidayFileName);
    const periodix::HolidayList list = Form1->Holidays.list();
    const QByteArray holidays = periodix::encodeHolidays(list);
    const QFileInfo file(path);
    // QFileInfo::exists follows a link and is false when its target is missing. Testing for the
    // link as well means that a dangling link is also left as it is. Once neither is there, the
    // save below goes ahead even with KeepHolidayFile set.
    if (Form1->KeepHolidayFile && (file.exists() || file.isSymLink())) {
        // The same list is reported only once. settled_ is set before the throw, so closing the
        // window or the program again with that list stays quiet, while a further edit brings the
        // message back.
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
    // Reached only after a successful save. A failed one has thrown and left settled_ as it was,
    // so the next close sees a difference and tries again.
    settled_ = holidays;
}

void TForm2::FormActivate() {
    Changes->clear();
    ui->StringGrid1->setRowCount(Form1->Holidays.HolidayCount);
    GrRefresh();
}

// Fills cells and enables the row commands but does not size the grid: callers set the row count
// first. The table counts its holidays from 1 and the grid its rows from 0, so holiday 1 goes to
// row 0.
void TForm2::GrRefresh() {
    const HolidayTable& table = Form1->Holidays;
    editAction_->setEnabled(table.HolidayCount > 0);
    deleteAction_->setEnabled(table.HolidayCount > 0);
    for (int i = 1; i <= table.HolidayCount; ++i) {
        ui->StringGrid1->setCell(0, i - 1, DateToStr(table.HolidayDates[i]));
        ui->StringGrid1->setCell(1, i - 1, periodix::toDisplay(table.HolidayNames[i]));
    }
}

void TForm2::MakeEntryDialog() {
    // Made when first needed, not with the other windows at start: its month calendar takes
    // longer to make than the rest of the windows together, and most starts add no holiday.
    if (!Form3)
        TApplication::instance()->CreateForm(Form3);
}

// Adds the holiday typed or renames one already there; addHoliday decides which and reports it. It
// works on a copy, so a full list, an empty name or a rename that alters nothing leaves both the
// list and the undo stack untouched.
void TForm2::BitBtn2Click() {
    MakeEntryDialog();
    Form3->ui->Edit1->setText(QString());
    // However the dialog is closed, only the name typed decides what happens next.
    Form3->ShowModal();
    const AnsiString name = Trim(periodix::fromDisplay(Form3->ui->Edit1->text()));
    if (name.isEmpty())
        return;
    const periodix::DayNumber day = periodix::wholeDay(Form3->ui->MonthCalendar1->Date());

    const periodix::HolidayList before = Form1->Holidays.list();
    periodix::HolidayList list = before;
    switch (periodix::addHoliday(list, day, name)) {
    case periodix::AddOutcome::Full:
        periodix::showMessage(periodix::listIsFullMessage(), periodix::MessageKind::Warning);
        return;
    case periodix::AddOutcome::Added:
        // The row is looked up in the new list because addHoliday, not this method, chooses the
        // place of the new holiday.
        change(list, rowOf(list, day), tr("add \"%1\"").arg(menuName(name)),
               tr("\"%1\" added").arg(periodix::toDisplay(name)));
        return;
    case periodix::AddOutcome::Renamed: {
        // Renaming to the same name can still exchange two holidays on the same day: that is a
        // change too, and one that undo takes back.
        if (periodix::encodeHolidays(list) == periodix::encodeHolidays(before))
            return;
        // The old name has to come from the list before the change, since the new one already
        // carries the new name.
        const AnsiString old = before[std::size_t(rowOf(before, day))].name;
        change(list, rowOf(list, day),
               tr("rename \"%1\" to \"%2\"").arg(menuName(old), menuName(name)),
               tr("\"%1\" renamed to \"%2\"")
                   .arg(periodix::toDisplay(old), periodix::toDisplay(name)));
        return;
    }
    }
}

void TForm2::BitBtn3Click() {
    const periodix::HolidayList before = Form1->Holidays.list();
    if (before.empty())
        return;
    // The holiday shown in the selected row; the following ones move up by one.
    const int row = std::min(ui->StringGrid1->row(), int(before.size()) - 1);
    periodix::HolidayList after = before;
    after.erase(after.begin() + row);
    // Refers into the list before the change, which must stay unaltered while the texts are built;
    // the holiday is already gone from the other list.
    const AnsiString& name = before[std::size_t(row)].name;
    // The row is passed on unchanged, so the holiday that moved up becomes the selected one. After
    // deleting the last of three, row 2 no longer exists and showList selects row 1.
    change(after, row, tr("delete \"%1\"").arg(menuName(name)),
           tr("\"%1\" deleted").arg(periodix::toDisplay(name)));
}

// Changes the selected holiday through the same entry dialog as adding, filled with the old name
// and date. A rename, or a move within the same day and month, replaces the entry in place; a move
// to another day and month takes it out and inserts it again in the order of the year. Nothing
// reaches the real list before the call to change at the end, so every early return leaves it as
// it was.
void TForm2::StringGrid1DblClick() {
    const periodix::HolidayList before = Form1->Holidays.list();
    const int row = ui->StringGrid1->row();
    // With an empty list no row passes this test, so the dialog does not open for a blank row.
    if (row < 0 || row >= int(before.size()))
        return;
    const periodix::Holiday old = before[std::size_t(row)];
    MakeEntryDialog();
    Form3->ui->Edit1->setText(periodix::toDisplay(old.name));
    Form3->ui->Edit1->selectAll();
    Form3->ui->MonthCalendar1->setDateSerial(old.serial());
    // Only OK (or Enter) changes the holiday; Esc, or an emptied name, leaves it as it was.
    if (Form3->ShowModal() != QDialog::Accepted)
        return;
    const AnsiString name = Trim(periodix::fromDisplay(Form3->ui->Edit1->text()));
    if (name.isEmpty())
        return;
    const periodix::DayNumber day = periodix::wholeDay(Form3->ui->MonthCalendar1->Date());
    // OK pressed without altering anything makes no undo step.
    if (day == old.day && name == old.name)
        return;

    // A rename starts from a copy of the old holiday and so keeps its remaining field. A new day
    // builds a fresh holiday with that field empty, so nothing of the old date is carried over.
    periodix::Holiday changed = old;
    changed.name = name;
    if (day != old.day)
        changed = periodix::Holiday{day, name, std::nullopt};
    periodix::HolidayList after = before;
    // A change of year alone comes here too: 24 December 2023 made 24 December 2024 keeps its row,
    // and no other holiday on 24 December is replaced or asked about.
    if (monthAndDay(day) == monthAndDay(old.day)) {
        // On its own day and month it keeps its place among the holidays there.
        after[std::size_t(row)] = changed;
    } else {
        // Moved onto a day and month other holidays are on: they give way, once the user agrees.
        QStringList others;
        // The holiday being changed cannot turn up here itself: in this branch its old month and
        // day differ from the new ones.
        for (const periodix::Holiday& holiday : before)
            if (monthAndDay(holiday.day) == monthAndDay(day))
                others << tr("\"%1\" (%2)")
                              .arg(periodix::toDisplay(holiday.name), DateToStr(holiday.serial()));
        if (!others.isEmpty()) {
            const QString question =
                others.size() == 1
                    ? tr("The list already holds %1 on the same day and month. Replace it with "
                         "\"%2\"?")
                          .arg(others.constFirst(), periodix::toDisplay(name))
                    : tr("The list already holds %1 on the same day and month. Replace them with "
                         "\"%2\"?")
                          .arg(others.join(QStringLiteral(", ")), periodix::toDisplay(name));
            if (!confirmReplace(question))
                return;
        }
        // The row is an index into the list as it was, so this must come before erase_if, which
        // can shift the holidays behind it.
        after.erase(after.begin() + row);
        std::erase_if(after, [&](const periodix::Holiday& holiday) {
            return monthAndDay(holiday.day) == monthAndDay(day);
        });
        // Before the first holiday later in the year.
        const auto place =
            std::find_if(after.begin(), after.end(), [&](const periodix::Holiday& holiday) {
                // Moving a holiday to 1 May in a list with 6 January and 3 October stops at 3
                // October and inserts between the two. With nothing later in the year the search
                // gives the end, and the holiday goes last. The search has to follow the removals,
                // which would invalidate its iterator.
                return monthAndDay(holiday.day) > monthAndDay(day);
            });
        after.insert(place, changed);
    }
    // With the day unchanged only the name can differ, because the case of both being equal has
    // returned above. Otherwise the announcement also gives the new date.
    if (day == old.day)
        change(after, rowOf(after, day),
               tr("rename \"%1\" to \"%2\"").arg(menuName(old.name), menuName(name)),
               tr("\"%1\" renamed to \"%2\"")
                   .arg(periodix::toDisplay(old.name), periodix::toDisplay(name)));
    else
        change(after, rowOf(after, day), tr("change \"%1\"").arg(menuName(old.name)),
               tr("\"%1\" changed to \"%2\" on %3")
                   .arg(periodix::toDisplay(old.name), periodix::toDisplay(name),
                        DateToStr(changed.serial())));
}

// True only when the user presses Replace. Cancel is both the default button and the answer to
// Esc, so a hasty Enter or a closed box replaces nothing.
bool TForm2::confirmReplace(const QString& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Periodix"), QString(),
                    QMessageBox::NoButton, this);
    // The question quotes names: never as rich text, and a long one shortened.
    box.setTextFormat(Qt::PlainText);
    // The box is made with an empty text because shortening needs its font metrics, and the text
    // format should be set before the names go in.
    box.setText(periodix::withLongWordsShortened(question, box.fontMetrics()));
    QPushButton* replace = box.addButton(tr("Replace"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    // The pressed button is compared because the value exec returns for a box with a custom button
    // does not say reliably which one it was.
    return box.clickedButton() == replace;
}

void TForm2::UndoClick() {
    if (!Changes->canUndo())
        return;
    // Read before the undo: afterwards undoText names the next older change, or nothing.
    const QString what = Changes->undoText();
    Changes->undo();
    announcement_->say(tr("Undone: %1").arg(what));
}

void TForm2::RedoClick() {
    if (!Changes->canRedo())
        return;
    // Read first for the same reason as in UndoClick: after the redo it would name the change that
    // follows.
    const QString what = Changes->redoText();
    Changes->redo();
    announcement_->say(tr("Redone: %1").arg(what));
}

// The way every edit of the list takes effect. The current list and selected row are read here as
// the state to go back to, so a caller must not assign the new list itself beforehand. Pushing
// applies the change at once and drops whatever had been undone and could still be redone.
void TForm2::change(const periodix::HolidayList& after, int row, const QString& what,
                    const QString& done) {
    Changes->push(
        new Change(this, what, Form1->Holidays.list(), ui->StringGrid1->row(), after, row));
    // An import passes an empty text because it reports its result in a message box instead.
    if (!done.isEmpty())
        announcement_->say(done);
}

void TForm2::showList(const periodix::HolidayList& list, int row) {
    // Comes first because the count below and GrRefresh both read the table in Form1, not the list
    // passed in.
    Form1->Holidays.assign(list);
    const int count = Form1->Holidays.HolidayCount;
    TStringGrid* grid = ui->StringGrid1;
    grid->setRowCount(count);
    // GrRefresh fills one row for each holiday and so touches no cell of an empty list; without
    // this the first row could go on showing the holiday just deleted.
    if (count == 0) {
        grid->setCell(0, 0, QString());
        grid->setCell(1, 0, QString());
    }
    GrRefresh();
    // With no current cell the column is -1, which becomes the first column; otherwise the
    // selection stays in the column it was in.
    const int column = std::max(grid->currentIndex().column(), 0);
    // Brings the row into the list: row 5 of three holidays becomes row 2. The inner max keeps the
    // upper bound at 0 for an empty list, since std::clamp must not be given an upper bound below
    // the lower one.
    grid->setCurrentIndex(grid->model()->index(std::clamp(row, 0, std::max(count - 1, 0)), column));
}

void TForm2::nameUndoActions() {
    undoAction_->setEnabled(Changes->canUndo());
    undoAction_->setText(Changes->canUndo() ? escapedForMenu(tr("Undo %1").arg(Changes->undoText()))
                                            : tr("Undo"));
    redoAction_->setEnabled(Changes->canRedo());
    redoAction_->setText(Changes->canRedo() ? escapedForMenu(tr("Redo %1").arg(Changes->redoText()))
                                            : tr("Redo"));
}

QString TForm2::proposedExportName() {
    return tr("Periodix holidays") + QStringLiteral(".ics");
}

void TForm2::ImportClick() {
    const QString path = chooseFile(this, FileUse::Import, periodix::fileDialogFolder());
    if (path.isEmpty())
        return;
    // The folder is remembered as soon as a file is chosen, whether or not the import then
    // succeeds.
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

// Reached from the menu and from a file dropped on the grid. The importer gets the current list
// and returns a new one, so a refused or cancelled import leaves the list as it was, and an
// accepted one takes effect in a single call to change.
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
    bool keep = false;
    const periodix::Result<periodix::Imported> imported = periodix::importHolidayFile(
        Form1->Holidays.list(), path, *format, name, std::nullopt,
        [&](const std::vector<int>& years, int proposed) -> std::optional<int> {
            // The user is asked which year to take, with one proposed. A dismissed dialog and the
            // wish to keep the file as a calendar both answer with no year; the keep flag is what
            // tells them apart afterwards.
            const std::optional<ImportChoice> choice = chooseImport(this, name, years, proposed);
            if (!choice)
                return std::nullopt;
            // Kept as a calendar rather than imported: the import stops here.
            keep = choice->keep;
            return keep ? std::nullopt : std::optional<int>(choice->year);
        },
        periodix::CsvDates(locale()));
    if (!imported) {
        switch (imported.cause()) {
        case periodix::Problem::Cause::Cancelled:
            // A plain cancel ends without a message. If the user chose to keep the file, the same
            // path goes to KeepCalendar, which reports its own result.
            if (keep)
                KeepCalendar(path);
            break;
        // These messages are complete and are shown as they stand; for the other causes the
        // message is only the reason, to be put into a sentence that names the file.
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
    // One step for undo, however many holidays it brought; told in a message, which screen
    // readers read out.
    if (periodix::encodeHolidays(imported->holidays) !=
        periodix::encodeHolidays(Form1->Holidays.list()))
        change(imported->holidays, ui->StringGrid1->row(), tr("import \"%1\"").arg(menuName(name)),
               QString());
    periodix::showMessage(imported->message, periodix::MessageKind::Information);
}

void TForm2::ExportHolidays(const QString& path) {
    const auto format = periodix::holidayFormatOf(path);
    const QString shown = periodix::shownPath(path);
    // chooseWithDialog already adds an ending where none is recognised; this check covers a path
    // that comes from anywhere else.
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

// Runs the calendars dialog and handles its buttons and drops while it is open. The dialog lives
// on the stack, so calendars_ is valid only until exec returns and is cleared right after; the
// other calendar methods test it to learn whether there is a dialog to update or to use as parent.
void TForm2::CalendarsClick() {
    TCalendarsDialog dialog(this);
    calendars_ = &dialog;
    // Must follow the assignment of calendars_, without which showKeptCalendars returns at once
    // and the dialog would open unfilled.
    showKeptCalendars();
    connect(&dialog, &TCalendarsDialog::addClicked, this, [this] {
        periodix::guard([this] {
            const QString path =
                chooseFile(calendars_, FileUse::KeepCalendar, periodix::fileDialogFolder());
            if (path.isEmpty())
                return;
            periodix::rememberFileDialogFolder(path);
            KeepCalendar(path);
        });
    });
    connect(&dialog, &TCalendarsDialog::removeClicked, this,
            [this](const QString& name) { periodix::guard([&] { RemoveCalendar(name); }); });
    connect(&dialog, &TCalendarsDialog::fileDropped, this,
            [this](const QString& path) { periodix::guard([&] { KeepCalendar(path); }); });
    dialog.exec();
    calendars_ = nullptr;
}

void TForm2::showKeptCalendars(const QString& current) {
    // KeepCalendar can also be reached from an import, when the dialog is not open and there is
    // nothing to refresh.
    if (!calendars_)
        return;
    const periodix::Result<std::vector<periodix::KeptCalendar>> kept =
        periodix::listKeptCalendars(QDir::currentPath());
    if (!kept) {
        // The dialog is emptied before the message, so it does not go on offering calendars from
        // an earlier listing.
        calendars_->showCalendars({});
        periodix::showMessage(tr("The kept calendars cannot be listed: %1.").arg(kept.message()));
        return;
    }
    calendars_->showCalendars(*kept, current);
}

// Keeps a calendar file, reloads the calendars and then offers to take out the yearly entries it
// contradicts. False means that the calendar was not kept; once it is, the result is true whatever
// the user answers about those entries.
bool TForm2::KeepCalendar(const QString& path) {
    const periodix::Result<periodix::KeptCalendarAdded> added =
        periodix::keepCalendar(QDir::currentPath(), path, false,
                               periodix::FolderLocking::HeldByCaller, Form1->Holidays.list());
    if (!added) {
        periodix::showMessage(tr("The calendar was not kept: %1.").arg(added.message()));
        return false;
    }
    Form1->LoadCalendars();
    const periodix::KeptCalendar& calendar = added->calendar;
    // Passing the name marks the calendar just kept as the current one in the dialog, if that is
    // open.
    showKeptCalendars(calendar.name);
    QString told = (added->replaced ? tr("\"%1\" is kept as a calendar in place of the one of "
                                         "that name kept before: %2 days of %3, each counted on "
                                         "its own date.")
                                    : tr("\"%1\" is kept as a calendar: %2 days of %3, each "
                                         "counted on its own date."))
                       .arg(calendar.name)
                       .arg(calendar.days)
                       .arg(periodix::reachText(calendar.reach));
    if (added->yearly.empty()) {
        announcement_->say(told);
        periodix::showMessage(told, periodix::MessageKind::Information);
        return true;
    }
    // Yearly entries of a holiday the calendar moves from year to year would count on one day
    // in every year: the user may take them out, as one change undo takes back.
    QStringList names;
    for (const periodix::Holiday& entry : added->yearly)
        names << tr("\"%1\" (%2)").arg(periodix::toDisplay(entry.name), DateToStr(entry.serial()));
    // The question is appended to the report, so a single box both tells what was kept and asks
    // about the entries.
    told += QLatin1Char(' ') +
            tr("The yearly list also holds %1, which the calendar puts on other days in other "
               "years; on one day every year, they count where the calendar has no holiday. "
               "Remove them from the yearly list?")
                .arg(names.join(QStringLiteral(", ")));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Periodix"), told, QMessageBox::NoButton,
                    calendars_ ? static_cast<QWidget*>(calendars_) : this);
    box.setTextFormat(Qt::PlainText);
    QPushButton* remove = box.addButton(tr("Remove them"), QMessageBox::AcceptRole);
    QPushButton* keepThem = box.addButton(tr("Keep them"), QMessageBox::RejectRole);
    // Enter removes the entries while Esc keeps them, unlike the other questions here, where both
    // answers leave things as they are. The removal can be undone.
    box.setDefaultButton(remove);
    box.setEscapeButton(keepThem);
    box.exec();
    if (box.clickedButton() != remove)
        return true;
    periodix::HolidayList after = Form1->Holidays.list();
    // Takes out only entries that match in both the exact day and the name, so another holiday on
    // the same date stays in the list.
    std::erase_if(after, [&](const periodix::Holiday& holiday) {
        return std::any_of(added->yearly.begin(), added->yearly.end(),
                           [&](const periodix::Holiday& gone) {
                               return gone.day == holiday.day && gone.name == holiday.name;
                           });
    });
    // This step covers the yearly list alone: undoing it brings the entries back, while the
    // calendar remains kept.
    change(after, ui->StringGrid1->row(),
           tr("remove the yearly entries \"%1\" contradicts").arg(menuName(calendar.name)),
           tr("%1 removed from the yearly list").arg(names.join(QStringLiteral(", "))));
    return true;
}

// Asks first, since the removal does not go on the undo stack. False means that the user cancelled
// or that the copy could not be removed, and in both cases neither the loaded calendars nor the
// dialog is refreshed.
bool TForm2::RemoveCalendar(const QString& name) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Periodix"),
                    tr("Stop counting the kept calendar \"%1\"? Its copy in the folder is "
                       "removed; the file it was kept from is not touched.")
                        .arg(name),
                    QMessageBox::NoButton, calendars_ ? static_cast<QWidget*>(calendars_) : this);
    box.setTextFormat(Qt::PlainText);
    QPushButton* remove = box.addButton(tr("Remove"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    if (box.clickedButton() != remove)
        return false;
    const periodix::Result<void> dropped =
        periodix::dropCalendar(QDir::currentPath(), name, periodix::FolderLocking::HeldByCaller);
    if (!dropped) {
        periodix::showMessage(tr("The calendar was not removed: %1.").arg(dropped.message()));
        return false;
    }
    // The calendars are reloaded only after the copy is gone, so the removed one is no longer
    // among them; the dialog is refreshed next.
    Form1->LoadCalendars();
    showKeptCalendars();
    announcement_->say(tr("\"%1\" removed").arg(name));
    return true;
}

// Returning true ends the handling of a drag or drop event that was taken here. Events for other
// objects, and those the helper does not take, go on to the base class.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->StringGrid1->viewport() &&
        takeDroppedHolidayFile(
            event, [this](const QString& path) { periodix::guard([&] { ImportHolidays(path); }); }))
        return true;
    return TForm::eventFilter(watched, event);
}
