/*
 * Lists the kept calendars in a table, picks out holiday files dragged over a widget, and asks how
 * a calendar of several years is to be taken in. The calendars dialog changes no calendar itself:
 * a button, the Delete key or a drop ends in a signal carrying a name or a path, and its rows
 * change only when showCalendars is called with a new list. The drop handling is a free function
 * working through a callback, so any event filter can use it. The import question is a separate
 * modal dialog that hands its answer back as a value.
 */
#include "holidays/calendar_dialogs.h"

#include "core/holiday_transfer.h"
#include "platform/messages.h"
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The one .ics or .csv file being dragged, or an empty string.
QString draggedHolidayFile(const QMimeData* data) {
    // Two files dragged together are refused as a whole, not taken one by one.
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    // A URL that is no local file gives an empty path here, and so an empty result whatever its
    // ending.
    const QString path = data->urls().constFirst().toLocalFile();
    return periodix::holidayFormatOf(path) ? path : QString();
}

} // namespace

TCalendarsDialog::TCalendarsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CalendarsDialog"));
    setWindowTitle(tr("Kept calendars"));
    auto* layout = new QVBoxLayout(this);
    auto* about = new QLabel(
        tr("Each kept calendar counts its holidays on their exact dates, besides the yearly "
           "list. A copy of each file is kept in the folder. A calendar file dropped on the "
           "list is kept too."),
        this);
    about->setObjectName(QStringLiteral("CalendarsAbout"));
    about->setWordWrap(true);
    about->setTextFormat(Qt::PlainText);
    layout->addWidget(about);

    CalendarList = new QTableWidget(0, 3, this);
    CalendarList->setObjectName(QStringLiteral("CalendarList"));
    CalendarList->setHorizontalHeaderLabels({tr("Calendar"), tr("Years"), tr("Days")});
    CalendarList->setAccessibleName(tr("Kept calendars"));
    CalendarList->setAccessibleDescription(about->text());
    CalendarList->setSelectionBehavior(QAbstractItemView::SelectRows);
    CalendarList->setSelectionMode(QAbstractItemView::SingleSelection);
    CalendarList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the buttons instead of walking through its cells.
    CalendarList->setTabKeyNavigation(false);
    CalendarList->verticalHeader()->hide();
    CalendarList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    CalendarList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    CalendarList->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    CalendarList->setMinimumSize(320, 140);
    // An item view receives drags on its viewport, not on its frame, so both the drop flag and the
    // event filter have to be set there.
    CalendarList->viewport()->setAcceptDrops(true);
    CalendarList->viewport()->installEventFilter(this);
    layout->addWidget(CalendarList);

    auto* buttons = new QHBoxLayout;
    AddButton = new QPushButton(tr("&Add…"), this);
    AddButton->setObjectName(QStringLiteral("AddButton"));
    AddButton->setAccessibleName(tr("Add a calendar"));
    RemoveButton = new QPushButton(tr("&Remove"), this);
    RemoveButton->setObjectName(QStringLiteral("RemoveButton"));
    RemoveButton->setAccessibleName(tr("Remove the selected calendar"));
    CloseButton = new QPushButton(tr("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setAccessibleName(tr("Close"));
    for (QPushButton* button : {AddButton, RemoveButton, CloseButton}) {
        // Push buttons in a QDialog are auto-default otherwise, and Enter pressed in the table
        // would click one of them.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    // Index 2 lies between Remove and Close, so the stretch pushes Close to the far end.
    buttons->insertStretch(2);
    layout->addLayout(buttons);

    auto* remove = new QAction(this);
    remove->setShortcut(QKeySequence(Qt::Key_Delete));
    // Delete works only while the table itself has the focus, which is why the action is added to
    // the table and not to the dialog.
    remove->setShortcutContext(Qt::WidgetShortcut);
    CalendarList->addAction(remove);
    connect(AddButton, &QPushButton::clicked, this, &TCalendarsDialog::addClicked);
    // Shared by the Remove button and the Delete key. The key's action stays enabled when the
    // button is disabled, so the check for an empty name is what keeps an empty table from
    // emitting the signal.
    const auto removeCurrent = [this] {
        if (const QString name = currentName(); !name.isEmpty())
            emit removeClicked(name);
    };
    connect(RemoveButton, &QPushButton::clicked, this, removeCurrent);
    connect(remove, &QAction::triggered, this, removeCurrent);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    // Puts the dialog in its empty state, with Remove disabled and the table out of the tab order,
    // until the first real list arrives.
    showCalendars({});
}

// Refills the table from `kept` and selects the row named `current`. When no row has that name, as
// after a removal, the first row is selected.
void TCalendarsDialog::showCalendars(const std::vector<periodix::KeptCalendar>& kept,
                                     const QString& current) {
    // Drops surplus rows with their items; in the rows that stay, setItem below deletes the old
    // item and the table owns the new one.
    CalendarList->setRowCount(int(kept.size()));
    int selected = 0;
    for (int row = 0; row < int(kept.size()); ++row) {
        const periodix::KeptCalendar& calendar = kept[std::size_t(row)];
        const QStringList cells{calendar.name, periodix::reachText(calendar.reach),
                                QString::number(calendar.days)};
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            CalendarList->setItem(row, column, item);
        }
        if (calendar.name == current)
            selected = row;
    }
    RemoveButton->setEnabled(!kept.empty());
    if (!kept.empty())
        CalendarList->setCurrentCell(selected, 0);
    // With nothing to remove, the keyboard goes on to Add….
    CalendarList->setFocusPolicy(kept.empty() ? Qt::NoFocus : Qt::StrongFocus);
}

// Reads the name back from column 0, where showCalendars put it. The current row is -1 when no
// cell is current, which gives an empty string.
QString TCalendarsDialog::currentName() const {
    const int row = CalendarList->currentRow();
    if (row < 0 || row >= CalendarList->rowCount() || !CalendarList->item(row, 0))
        return {};
    return CalendarList->item(row, 0)->text();
}

bool TCalendarsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CalendarList->viewport() &&
        takeDroppedHolidayFile(event, [this](const QString& path) { emit fileDropped(path); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Returns true for each drag enter, move and drop, refused ones too, so that a filter returning
// this result keeps the widget's own drag handling from running. Other events give false and pass
// on.
bool takeDroppedHolidayFile(QEvent* event, const std::function<void(const QString&)>& dropped) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (draggedHolidayFile(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = draggedHolidayFile(drop->mimeData());
        if (!path.isEmpty()) {
            drop->acceptProposedAction();
            dropped(path);
        }
        return true;
    }
    default:
        return false;
    }
}

// Runs the question modally. The widgets live only as long as the local dialog, so the answer is
// read from them before returning.
std::optional<ImportChoice> chooseImportWithDialog(QWidget* parent, const QString& fileName,
                                                   const std::vector<int>& years, int proposed) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ImportChoiceDialog"));
    dialog.setWindowTitle(QCoreApplication::translate("TForm2", "Import holidays"));
    auto* layout = new QVBoxLayout(&dialog);
    // The file's name as it is, never as rich text, and a long one shortened: the question stays
    // on the screen with its buttons.
    auto* question = new QLabel(&dialog);
    question->setText(periodix::withLongWordsShortened(
        TCalendarsDialog::tr("\"%1\" holds the holidays of %2 years, and the yearly "
                             "list keeps one date a holiday for every year.")
            .arg(fileName)
            .arg(years.size()),
        question->fontMetrics()));
    question->setObjectName(QStringLiteral("ImportQuestion"));
    question->setWordWrap(true);
    question->setTextFormat(Qt::PlainText);
    layout->addWidget(question);

    // The first and last entries stand for the whole span, so `years` has to be in ascending
    // order: 2024, 2025, 2026 gives a reach from 2024 to 2026.
    const periodix::CalendarReach reach{years.empty() ? 0 : years.front(),
                                        years.empty() ? 0 : years.back(), false};
    auto* keep = new QRadioButton(TCalendarsDialog::tr("&Keep as a calendar (exact dates, %1)")
                                      .arg(periodix::reachText(reach)),
                                  &dialog);
    keep->setObjectName(QStringLiteral("KeepChoice"));
    auto* oneYear =
        new QRadioButton(TCalendarsDialog::tr("&Import one year into the yearly list"), &dialog);
    oneYear->setObjectName(QStringLiteral("YearChoice"));
    auto* group = new QButtonGroup(&dialog);
    group->addButton(keep);
    group->addButton(oneYear);
    // With one button checked in an exclusive group, exactly one stays checked, so testing `keep`
    // alone settles the answer at the end.
    keep->setChecked(true);
    layout->addWidget(keep);
    layout->addWidget(oneYear);

    auto* yearList = new QComboBox(&dialog);
    yearList->setObjectName(QStringLiteral("YearList"));
    // The number is stored as item data as well, and the answer is read from there rather than
    // from the text.
    for (const int year : years)
        yearList->addItem(QString::number(year), year);
    // Entries are in the order of `years`, so a position in one is an index in the other: 2025
    // among 2024, 2025, 2026 selects index 1.
    yearList->setCurrentIndex(
        std::max(0, int(std::find(years.begin(), years.end(), proposed) - years.begin())));
    yearList->setEnabled(false);
    auto* form = new QFormLayout;
    auto* yearLabel = new QLabel(TCalendarsDialog::tr("&Year:"), &dialog);
    yearLabel->setBuddy(yearList);
    yearList->setAccessibleName(TCalendarsDialog::tr("Year to import"));
    form->addRow(yearLabel, yearList);
    form->setContentsMargins(24, 0, 0, 0);
    layout->addLayout(form);
    // The year counts only for a one-year import, so the list starts disabled and follows that
    // radio button both ways.
    QObject::connect(oneYear, &QRadioButton::toggled, yearList, &QComboBox::setEnabled);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    keep->setFocus();

    // Cancel, Escape and closing the window all end here.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The 0 is only a filler, since keeping takes the calendar with all its years.
    if (keep->isChecked())
        return ImportChoice{true, 0};
    return ImportChoice{false, yearList->currentData().toInt()};
}
