// The holiday list window and the holiday entry dialog, driven as the user drives them: modal
// windows are handled from a timer armed before they open.

#include "core/files.h"
#include "core/holiday_file.h"
#include "core/text.h"
#include "platform/bit_btn.h"
#include "platform/date_picker.h"
#include "platform/edit.h"
#include "platform/label.h"
#include "platform/month_calendar.h"
#include "platform/string_grid.h"
#include "ui_Unit2.h"
#include "ui_Unit3.h"
#include "window_fixture.h"
#include <QAction>
#include <QApplication>
#include <QTest>

using namespace periodix::test;

namespace {

// Key by key, with the text a keyboard would send (QTest::keyClicks only knows Latin-1).
void typeText(QWidget* widget, const QString& text) {
    // Steps over UTF-16 units, but a surrogate pair goes out as one key event: U+1F600 is two
    // units and is sent as a single two-unit text. Sent one by one, the halves would arrive as
    // characters that mean nothing on their own.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = text.at(i).isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, units),
                            Qt::NoModifier);
        i += units;
    }
}

// Looks the field up anew on each call, because with EntryDialog::WhenNeeded Form3 is null until
// the list first needs it. Call it only once the dialog exists, as the modal handlers below do.
TEdit* nameEdit() {
    return Form3->ui->Edit1;
}

// The same key means different things in the two uses of the dialog: while adding, Esc closes it
// and the typed holiday is still added; while correcting an entry, Esc leaves that entry as it
// was.
enum class CloseBy { Enter, Esc, OkButton };

// " Add holiday in list": pick the day, type the name, close the dialog. Returns false if no
// dialog came up.
bool addThroughDialog(QDate date, const QString& name, CloseBy close = CloseBy::Enter) {
    // The first function opens the dialog and blocks while it is modal; the second runs from the
    // timer while it is up. Everything that touches Form3's controls therefore belongs in the
    // second one.
    const QPointer<QWidget> dialog =
        driveModal([] { Form2->ui->BitBtn2->click(); },
                   [&](QWidget*) {
                       // Day and name are set before the closing key or click, since that ends the
                       // dialog and what it then holds is what counts.
                       Form3->ui->MonthCalendar1->setSelectedDate(date);
                       typeText(nameEdit(), name);
                       if (close == CloseBy::Enter)
                           QTest::keyClick(nameEdit(), Qt::Key_Return);
                       else if (close == CloseBy::Esc)
                           QTest::keyClick(nameEdit(), Qt::Key_Escape);
                       else
                           Form3->ui->BitBtn1->click();
                   });
    return dialog.data() == Form3;
}

// One step of an editing session: an addition through the dialog, or the deletion of a row.
struct Step {
    enum class Kind { Add, Delete } kind = Kind::Add;
    // Date, name and close are read for an Add step only.
    QDate date;
    QString name;
    CloseBy close = CloseBy::Enter;
    // Zero-based grid row, read for a Delete step only. It refers to the list as it stands when
    // the step runs, not to the list at the start.
    int row = 0;
};
// The name is taken as UTF-8 and the date as "yyyy-MM-dd", the form in which the expected lists
// are written too.
Step add(const char* isoDate, const char* name, CloseBy close = CloseBy::Enter) {
    return {Step::Kind::Add, QDate::fromString(QLatin1String(isoDate), Qt::ISODate),
            QString::fromUtf8(name), close, 0};
}
// The date, name and way of closing are only placeholders here; addAndDelete() does not look at
// them for a deletion.
Step del(int row) {
    return {Step::Kind::Delete, {}, {}, CloseBy::Enter, row};
}

// "Delete holiday from list" with grid row `row` selected by a click.
void deleteRow(int row) {
    TStringGrid* grid = Form2->ui->StringGrid1;
    // The button works on the selected row, so the click has to come first. The comparison makes
    // sure the selection arrived; if it did not, the helper returns before the button is pressed
    // and no other holiday is deleted.
    clickRow(grid, row);
    QCOMPARE(grid->row(), row);
    Form2->ui->BitBtn3->click();
}

// The holidays the correcting and undoing tests start from, as the table lists them.
periodix::HolidayList threeHolidays() {
    // Given in order of month and day, so the grid row of each equals its position here. Must stay
    // in step with kThree, which says the same as text.
    return holidayList({{day(2027, 1, 1), "Neujahr"},
                        {day(2027, 5, 1), "Maifeiertag"},
                        {day(2027, 12, 25), "Weihnachten"}});
}
const QStringList kThree{"2027-01-01|Neujahr", "2027-05-01|Maifeiertag", "2027-12-25|Weihnachten"};

// The list window in front on `list`, the keyboard in its grid.
void openListOn(const periodix::HolidayList& list) {
    // The table is filled before the window is shown, so that the window opens on these holidays.
    // This shows the window directly, not through the main window's button as openList() does, so
    // the caller goes on while it is open.
    Form1->Holidays = holidayTable(list);
    Form2->show();
    Form2->activateWindow();
    // A window becomes active only after the event loop has handled the request. Focus and the key
    // presses that follow depend on it, hence the wait before setFocus().
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    Form2->ui->StringGrid1->setFocus();
}

TStringGrid* listGrid() {
    return Form2->ui->StringGrid1;
}

// Finds the action by its object name. An unknown name ends the whole run, so callers can use the
// result without checking for null.
QAction* listAction(const char* name) {
    auto* action = Form2->findChild<QAction*>(QLatin1String(name));
    if (!action)
        qFatal("no action %s", name);
    return action;
}

// The keyboard back in the list window, as the desktop gives it back when a dialog over it
// closes (the offscreen platform does not): in the control that had it, else in the grid.
QWidget* listFocus() {
    if (QApplication::activeWindow() != Form2) {
        Form2->activateWindow();
        // The function returns a widget, so QVERIFY, which returns nothing, cannot be used here.
        // Stopping the run also keeps later keys from going to the wrong window.
        if (!QTest::qWaitForWindowActive(Form2))
            qFatal("the list window does not come to the front");
    }
    QWidget* focus = QApplication::focusWidget();
    // The focus may be nowhere, or still in a window other than the list; in both cases the grid
    // takes it. A button of the list window that has the focus keeps it, which
    // undoGoesBackOneChangeAtATime() relies on.
    if (!focus || focus->window() != Form2) {
        listGrid()->setFocus();
        focus = listGrid();
    }
    return focus;
}

// How the entry dialog is opened on a row.
enum class OpenBy { F2, Enter, DoubleClick, Menu };

void openOnRow(int row, OpenBy by) {
    TStringGrid* grid = listGrid();
    // The click selects the row that F2, Enter and the menu entry then act on.
    clickRow(grid, row);
    switch (by) {
    case OpenBy::F2:
        QTest::keyClick(grid, Qt::Key_F2);
        break;
    case OpenBy::Enter:
        QTest::keyClick(grid, Qt::Key_Return);
        break;
    case OpenBy::DoubleClick:
        // The double-click goes to the viewport, because that is the widget in which an item view
        // receives its mouse events and the one visualRect() measures in. It aims at the middle of
        // the name column.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualRect(grid->model()->index(row, 1)).center());
        break;
    case OpenBy::Menu:
        // Triggers the action itself; no menu is opened on the screen.
        listAction("EditAction")->trigger();
        break;
    }
}

// What the entry dialog showed when it opened on a row.
struct Shown {
    QDate date;
    QString name;
    // True if the selection covers the whole name. An empty name with nothing selected would count
    // as selected too, so it tells something only together with a name that is not empty.
    bool nameSelected = false;
};

// Opens the entry dialog on row `row`, gives it `date` (a null date keeps the one shown) and
// `name` (a null string keeps the one shown), and closes it. Returns what it showed, or nothing
// if no dialog came up.
std::optional<Shown> correctRow(int row, OpenBy by, QDate date, const QString& name,
                                CloseBy close = CloseBy::Enter) {
    Shown shown;
    // Before the dialog's timer is armed: waiting for the window runs the event loop.
    listFocus();
    const QPointer<QWidget> dialog =
        driveModal([&] { openOnRow(row, by); },
                   [&](QWidget*) {
                       // Taken down before the date or the name is touched, so that it holds what
                       // the dialog showed on opening.
                       shown = {Form3->ui->MonthCalendar1->selectedDate(), nameEdit()->text(),
                                nameEdit()->selectedText() == nameEdit()->text()};
                       if (date.isValid())
                           Form3->ui->MonthCalendar1->setSelectedDate(date);
                       // Null and empty differ here: QString() keeps the name shown, while ""
                       // empties the field and "   " replaces the name with blanks.
                       if (!name.isNull()) {
                           // Cleared explicitly, so the result does not depend on the name being
                           // selected; whether it was selected is reported separately in Shown.
                           nameEdit()->clear();
                           typeText(nameEdit(), name);
                       }
                       if (close == CloseBy::Enter)
                           QTest::keyClick(nameEdit(), Qt::Key_Return);
                       else if (close == CloseBy::Esc)
                           QTest::keyClick(nameEdit(), Qt::Key_Escape);
                       else
                           Form3->ui->BitBtn1->click();
                   });
    // The lambda may not have run in this case, and `shown` would then hold only its defaults. The
    // empty result keeps a caller from comparing those.
    if (dialog.data() != Form3)
        return std::nullopt;
    return shown;
}

// The key goes to whatever listFocus() finds, after the list window has been brought to the front;
// a shortcut sent while another window is active would not reach the list's actions.
void pressUndo() {
    QTest::keyClick(listFocus(), Qt::Key_Z, Qt::ControlModifier);
}
// The other key for the same, Ctrl+Y, is pressed directly in eachChangeIsUndoneAndRedone().
void pressRedo() {
    QTest::keyClick(listFocus(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

// What the list window should show for `list` ("yyyy-MM-dd|name" entries).
QStringList shownRows(const QStringList& list) {
    QStringList rows;
    for (const QString& entry : list) {
        const QDate date = QDate::fromString(entry.section(QLatin1Char('|'), 0, 0), Qt::ISODate);
        // The date is turned into the text DateToStr() gives, as in the grid. The name is
        // everything after the first bar, so a bar inside a name would survive.
        rows << DateToStr(periodix::fromQDate(date)) + QLatin1Char('|') +
                    entry.section(QLatin1Char('|'), 1);
    }
    // The grid keeps one row of two empty cells for an empty list, and gridRows() gives that row
    // as "|".
    return rows.isEmpty() ? QStringList{QStringLiteral("|")} : rows;
}

// Opens the list modally from the main window and returns once it is closed again, so what closing
// does, such as saving, has happened by then. `act` need not close the window itself: openList([]
// {}) is one complete opening and closing.
void openList(const std::function<void()>& act) {
    driveModal([] { control<TBitBtn>(Form1, "BitBtn3")->click(); }, [&](QWidget*) { act(); });
}

// The holiday file and anything named after it beside it, by name and kind, without opening
// anything (a named pipe would wait).
QStringList entryKinds(const WindowFixture& fixture) {
    QStringList kinds;
    // QDir::System is needed for Qt to list a named pipe or a link that leads nowhere. The pattern
    // has a wildcard at both ends, so a copy or a temporary file named after the holiday file
    // would show up as well. Sorting by name makes two snapshots comparable.
    const QFileInfoList infos =
        QFileInfo(fixture.path("x"))
            .dir()
            .entryInfoList({QStringLiteral("*holidays*")},
                           QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Name);
    // A link adds its target and a regular file its size, so replacing a link or a pipe by a
    // regular file changes the text even though the name stays the same.
    for (const QFileInfo& info : infos)
        kinds << info.fileName() + (info.isSymLink() ? " -> " + info.symLinkTarget() : "") +
                     (info.isFile() ? QString(" %1 bytes").arg(info.size()) : "");
    return kinds;
}

using Make = void (*)(const QString& path);

} // namespace

// Qt Test keeps the values of a data table as QVariant; a type of our own has to be declared as a
// metatype before addColumn() and QFETCH can carry it.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(OpenBy)
Q_DECLARE_METATYPE(CloseBy)

class TestHolidayEditing : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function, once per data row, also when the test failed,
    // so one row does not hand its window state to the next.
    void cleanup() { restoreWindowState(); }
    void windowsAsLaidOut();
    void entryDialogKeyboardAndMemory();
    void addAndDelete_data();
    void addAndDelete();
    void sameDayListsTheLowerSlotInTheMainWindow();
    void fullListRefusesNewDatesOnly();
    void nameLimit_data();
    void nameLimit();
    void roundTripThroughTheMainWindow_data();
    void roundTripThroughTheMainWindow();
    void listClosedWithChangesIsSavedAtOnce();
    void correctingAnEntry_data();
    void correctingAnEntry();
    void eachChangeIsUndoneAndRedone_data();
    void eachChangeIsUndoneAndRedone();
    void undoGoesBackOneChangeAtATime();
    void undoneDeletionIsBackInTheFileAtExit_data();
    void undoneDeletionIsBackInTheFileAtExit();
    void unreadableHolidayFileIsNeverSavedOver_data();
    void unreadableHolidayFileIsNeverSavedOver();
};

void TestHolidayEditing::windowsAsLaidOut() {
    WindowFixture fixture;
    fixture.start();

    QCOMPARE(Form2->windowTitle(), QStringLiteral("Holidays"));
    QCOMPARE(Form2->size(), QSize(302, 323));
    // Equal smallest and largest sizes mean that the window cannot be resized.
    QCOMPARE(Form2->minimumSize(), Form2->maximumSize());
    // The colour scheme's 3D light colour.
    QCOMPARE(Form2->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Midlight));
    QVERIFY(Form2->ui->Label1->wordWrap());
    QVERIFY(Form2->ui->Label1->text().startsWith(
        QStringLiteral("Attention. Year in this program is not taken into consideration.")));
    QCOMPARE(Form2->ui->BitBtn2->text(), QStringLiteral(" Add holiday in list"));
    QCOMPARE(Form2->ui->BitBtn3->text(), QStringLiteral("Delete holiday from list"));
    // It closes and keeps the list, and says so; Esc presses it as a Cancel button.
    QCOMPARE(Form2->ui->BitBtn1->kind(), TBitBtn::Kind::Cancel);
    QCOMPARE(Form2->ui->BitBtn1->text(), QStringLiteral("Close"));
    QCOMPARE(Form2->ui->BitBtn1->accessibleName(), QStringLiteral("Close"));
    TStringGrid* grid = Form2->ui->StringGrid1;
    QCOMPARE(grid->colCount(), 2);
    QCOMPARE(grid->columnWidth(0), 86);
    QCOMPARE(grid->columnWidth(1), 200);
    // The list is empty at this point, which the grid shows as one empty row.
    QCOMPARE(gridRows(grid), QStringList{QStringLiteral("|")});
    QVERIFY(grid->font().bold());

    QCOMPARE(Form3->windowTitle(), QStringLiteral("Point holiday and date"));
    QCOMPARE(Form3->size(), QSize(251, 248));
    QCOMPARE(Form3->minimumSize(), Form3->maximumSize());
    // The colour scheme's button shadow colour.
    QCOMPARE(Form3->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Dark));
    QCOMPARE(Form3->ui->Label1->text(), QStringLiteral("Enter name of holiday below"));
    QCOMPARE(Form3->ui->Label1->font().pointSize(), 10);
    QCOMPARE(Form3->ui->BitBtn1->kind(), TBitBtn::Kind::OK);
    QCOMPARE(Form3->ui->BitBtn1->text(), QStringLiteral("OK"));
    QVERIFY(Form3->ui->BitBtn1->isDefault());
    QCOMPARE(Form3->ui->MonthCalendar1->selectedDate(), QDate(2001, 5, 9));
    // The same day through the control's own Date(), which gives a date number and not a QDate;
    // the two views have to agree.
    QCOMPARE(Form3->ui->MonthCalendar1->Date(), EncodeDate(2001, 5, 9));
    QCOMPARE(Form3->ui->MonthCalendar1->monthShown(), 5);
    QCOMPARE(Form3->ui->MonthCalendar1->yearShown(), 2001);

    // Every control can be told apart by assistive technology.
    for (TForm* form : {static_cast<TForm*>(Form2), static_cast<TForm*>(Form3)}) {
        // Direct children only: the grid and the calendar contain widgets of their own, such as a
        // viewport, which would otherwise be counted too.
        const auto controls = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // The list window has its label, three buttons and the grid; the entry dialog has its
        // label, the name field, the calendar and the button. A control added to either window
        // changes these counts and needs an accessible name.
        QCOMPARE(controls.size(), form == Form2 ? 5 : 4);
        for (QWidget* widget : controls)
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }
}

void TestHolidayEditing::entryDialogKeyboardAndMemory() {
    WindowFixture fixture;
    fixture.start();
    Form2->show();

    // First opening: the calendar's own start date, an empty name with the focus.
    bool checked = false;
    // A failed check inside the handler returns from the handler only, and without a dialog the
    // handler does not run at all. `checked` is set on its last line, so the QVERIFY after the
    // call notices both.
    driveModal([] { Form2->ui->BitBtn2->click(); },
               [&](QWidget* dialog) {
                   QCOMPARE(dialog, static_cast<QWidget*>(Form3));
                   QCOMPARE(Form3->focusWidget(), nameEdit());
                   QVERIFY(nameEdit()->hasFocus());
                   QCOMPARE(Form3->ui->MonthCalendar1->selectedDate(), QDate(2001, 5, 9));
                   QCOMPARE(nameEdit()->text(), QString());
                   // Typing goes straight into the name.
                   QTest::keyClicks(QApplication::focusWidget(), "Leap day");
                   // Setting the date from the program, between typing and Enter, also shows that
                   // the name keeps the focus: the next key goes to whichever widget has it.
                   Form3->ui->MonthCalendar1->setSelectedDate(QDate(2024, 2, 29));
                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                   QVERIFY(!Form3->isVisible());
                   checked = true;
               });
    QVERIFY(checked);
    QCOMPARE(holidays(), QStringList{"2024-02-29|Leap day"});

    // Next opening: the last date picked, the name empty again, the focus on it again.
    checked = false;
    // This handler only looks and leaves the dialog open, so the dialog ends with the new date
    // kept and the name still empty.
    driveModal([] { Form2->ui->BitBtn2->click(); },
               [&](QWidget*) {
                   QCOMPARE(Form3->ui->MonthCalendar1->selectedDate(), QDate(2024, 2, 29));
                   QCOMPARE(nameEdit()->text(), QString());
                   QVERIFY(nameEdit()->hasFocus());
                   checked = true;
               });
    QVERIFY(checked);
    // Closed with nothing typed: nothing added.
    QCOMPARE(holidays(), QStringList{"2024-02-29|Leap day"});
}

void TestHolidayEditing::addAndDelete_data() {
    // Expected: the table afterwards as "yyyy-MM-dd|name", slot 1 first.
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QStringList>("expected");

    // The years run against the order on purpose: 2023, 2019, 2020 come out as January, February,
    // December. Sorting by the full date would give 2019, 2020, 2023.
    QTest::newRow("three dates come in order of month and day, whatever the year")
        << QList<Step>{add("2020-12-25", "Christmas"), add("2023-01-01", "New Year"),
                       add("2019-02-14", "Valentine")}
        << QStringList{"2023-01-01|New Year", "2019-02-14|Valentine", "2020-12-25|Christmas"};
    QTest::newRow("the dialog closed by Esc or by its button adds too")
        << QList<Step>{add("2021-11-11", "Armistice", CloseBy::Esc),
                       add("2021-05-01", "Labour Day", CloseBy::OkButton)}
        << QStringList{"2021-05-01|Labour Day", "2021-11-11|Armistice"};
    // A match needs the full date, year included. The third addition finds 2021-05-01 and changes
    // its name, so two holidays remain and not three.
    QTest::newRow("the same date in the same year renames and keeps the count")
        << QList<Step>{add("2021-05-01", "Labour"), add("2021-03-08", "Women"),
                       add("2021-05-01", "May Day")}
        << QStringList{"2021-03-08|Women", "2021-05-01|May Day"};
    QTest::newRow("names are stored without the blanks around them")
        << QList<Step>{add("2021-07-04", "   Independence Day  ")}
        << QStringList{"2021-07-04|Independence Day"};
    // Four additions leave one entry: the first two are blank and add nothing, the third adds
    // "Day", and the blank fourth does not overwrite it, although it has the same date.
    QTest::newRow("a blank name adds nothing and renames nothing")
        << QList<Step>{add("2021-06-01", ""), add("2021-06-01", "    "), add("2021-06-02", "Day"),
                       add("2021-06-02", "   ", CloseBy::Esc)}
        << QStringList{"2021-06-02|Day"};
    // Holidays on the same month and day are exchanged every time they meet.
    QTest::newRow("same day in another year: a second entry, the newer one first")
        << QList<Step>{add("2020-12-25", "A"), add("2021-12-25", "B")}
        << QStringList{"2021-12-25|B", "2020-12-25|A"};
    // The result is the exact reverse of the order of entry, because each new holiday ends up
    // ahead of those already on that day.
    QTest::newRow("three on the same day: the newest first, the others after it")
        << QList<Step>{add("2020-12-25", "A"), add("2021-12-25", "B"), add("2022-12-25", "C")}
        << QStringList{"2022-12-25|C", "2021-12-25|B", "2020-12-25|A"};
    // Before the renaming the list is B, A. Renaming A sorts the list again, the two equal days
    // meet and change places, and A2 comes out first though no date changed.
    QTest::newRow("renaming one of two on the same day exchanges them")
        << QList<Step>{add("2020-12-25", "A"), add("2021-12-25", "B"), add("2020-12-25", "A2")}
        << QStringList{"2020-12-25|A2", "2021-12-25|B"};
    // M is added behind N and X. It passes X because January is before December, then meets N on
    // the same day and changes places with it as well.
    QTest::newRow("a later same day bubbles past a holiday between them")
        << QList<Step>{add("2020-01-01", "N"), add("2020-12-25", "X"), add("2021-01-01", "M")}
        << QStringList{"2021-01-01|M", "2020-01-01|N", "2020-12-25|X"};
    // After two additions the list is Q, P. Putting R in front makes the pair meet twice, and two
    // exchanges cancel out, so Q is still before P at the end.
    QTest::newRow("a same-day pair that an earlier date passes is exchanged twice")
        << QList<Step>{add("2020-03-01", "P"), add("2021-03-01", "Q"), add("2020-01-15", "R")}
        << QStringList{"2020-01-15|R", "2021-03-01|Q", "2020-03-01|P"};
    // Only month and day count, so a leap day of 2024 stands between days of 2023 and 2021.
    QTest::newRow("29 February sorts between 28 February and 1 March")
        << QList<Step>{add("2021-03-01", "March"), add("2024-02-29", "Leap"),
                       add("2023-02-28", "Last")}
        << QStringList{"2023-02-28|Last", "2024-02-29|Leap", "2021-03-01|March"};

    // No holidays are expected in the table; shownRows() turns the empty list into the one empty
    // row expected in the grid.
    QTest::newRow("deleting the only holiday leaves one empty row")
        << QList<Step>{add("2021-08-15", "Assumption"), del(0)} << QStringList{};
    // There is a row 0 to click even without holidays, since the grid keeps its empty row. No
    // message is expected either.
    QTest::newRow("deleting with an empty list changes nothing")
        << QList<Step>{del(0)} << QStringList{};
    QTest::newRow("deleting the middle row moves the following ones up")
        << QList<Step>{add("2021-01-01", "One"), add("2021-02-02", "Two"),
                       add("2021-03-03", "Three"), add("2021-04-04", "Four"), del(1)}
        << QStringList{"2021-01-01|One", "2021-03-03|Three", "2021-04-04|Four"};
    // The second index counts in the shortened list: after del(0) the rows are Two and Three, so
    // del(1) removes Three and Two is left.
    QTest::newRow("deleting the first and then the last row")
        << QList<Step>{add("2021-01-01", "One"), add("2021-02-02", "Two"),
                       add("2021-03-03", "Three"), del(0), del(1)}
        << QStringList{"2021-02-02|Two"};
    QTest::newRow("adding after deleting everything")
        << QList<Step>{add("2021-01-01", "One"), del(0), add("2022-10-03", "Unity")}
        << QStringList{"2022-10-03|Unity"};
}

void TestHolidayEditing::addAndDelete() {
    QFETCH(QList<Step>, steps);
    QFETCH(QStringList, expected);
    WindowFixture fixture;
    // As the program starts: the list makes the entry dialog on the first addition.
    fixture.start(WindowFixture::EntryDialog::WhenNeeded);
    // Makes sure the dialog really does not exist yet; otherwise the row would not test that the
    // list creates it.
    QVERIFY(!Form3);
    Form2->show();

    for (const Step& step : steps) {
        if (step.kind == Step::Kind::Delete)
            deleteRow(step.row);
        else
            QVERIFY2(addThroughDialog(step.date, step.name, step.close), qPrintable(step.name));
    }
    // Table and grid are compared separately: a change that reached the table but was not drawn,
    // or the other way round, fails one of the two.
    QCOMPARE(holidays(), expected);
    QCOMPARE(gridRows(Form2->ui->StringGrid1), shownRows(expected));
    QVERIFY(fixture.messages.isEmpty());
}

// Two holidays on the same month and day count as one day in the main window, and the entry listed
// for it is the one in the lower slot, here the one added last.
void TestHolidayEditing::sameDayListsTheLowerSlotInTheMainWindow() {
    WindowFixture fixture;
    fixture.start();
    Form2->show();
    QVERIFY(addThroughDialog(QDate(2020, 12, 25), "Old"));
    QVERIFY(addThroughDialog(QDate(2021, 12, 25), "New"));
    QCOMPARE(holidays(), QStringList({"2021-12-25|New", "2020-12-25|Old"}));
    Form2->hide();

    // The fixture's day is 15 December 2026, so a period that ends on 31 December contains exactly
    // one 25 December.
    control<TDateTimePicker>(Form1, "DateTimePicker2")->setDate(QDate(2026, 12, 31));
    QCOMPARE(control<TLabel>(Form1, "Label9")->text(), QStringLiteral("1"));
    // The row carries the stored year 2021, not the year of the period: holidays match by month
    // and day alone.
    QCOMPARE(gridRows(control<TStringGrid>(Form1, "StringGrid1")),
             QStringList{DateToStr(EncodeDate(2021, 12, 25)) + "|New"});
}

void TestHolidayEditing::fullListRefusesNewDatesOnly() {
    WindowFixture fixture;
    fixture.start();
    // 99 holidays on the days from 1 January 2021 on.
    periodix::HolidayList list;
    QStringList expected;
    // Fills each slot up to the limit, from 1 January to 9 April 2021 with the 99 holidays,
    // already in order. The same dates go into `expected`, so that a refused addition can be
    // checked against the full list.
    for (int i = 0; i < HolidayTable::kMaxHolidays; ++i) {
        const QDate date = QDate(2021, 1, 1).addDays(i);
        appendHoliday(list, periodix::fromQDate(date), "Day " + QByteArray::number(i + 1));
        expected << date.toString(Qt::ISODate) + "|Day " + QString::number(i + 1);
    }
    Form1->Holidays = holidayTable(list);
    Form2->show();
    QCOMPARE(Form2->ui->StringGrid1->rowCount(), 99);

    // A new date, also one whose month and day are already in the list, is refused.
    for (const QDate date : {QDate(2021, 12, 31), QDate(2022, 1, 1)}) {
        // Emptied on each round, so that the comparison finds exactly the one message of this
        // round.
        fixture.messages.clear();
        // True means only that the dialog came up. The refusal comes afterwards and is seen in the
        // message and in the unchanged list.
        QVERIFY(addThroughDialog(date, "One too many"));
        QCOMPARE(fixture.messages,
                 QStringList{"The list is full: it holds 99 holidays. Delete one before adding "
                             "another."});
        QCOMPARE(Form1->Holidays.HolidayCount, 99);
        QCOMPARE(holidays(), expected);
        QCOMPARE(gridRows(Form2->ui->StringGrid1), shownRows(expected));
    }

    // A date already in the list can still be renamed.
    fixture.messages.clear();
    // 19 February is the 50th day of the year (31 + 19), so it stands in grid row 49 and at
    // expected[49]. Renaming takes no new slot, which is why the full list allows it.
    QVERIFY(addThroughDialog(QDate(2021, 2, 19), "Renamed"));
    QVERIFY(fixture.messages.isEmpty());
    expected[49] = "2021-02-19|Renamed";
    QCOMPARE(holidays(), expected);
    QCOMPARE(Form2->ui->StringGrid1->cell(1, 49), QStringLiteral("Renamed"));

    // After one is deleted, a new date fits again.
    deleteRow(0);
    // The date refused above. With 98 holidays left it takes the 99th place, and as the latest day
    // of the year it stands last.
    QVERIFY(addThroughDialog(QDate(2021, 12, 31), "Last"));
    QVERIFY(fixture.messages.isEmpty());
    QCOMPARE(Form1->Holidays.HolidayCount, 99);
    QCOMPARE(holidays().last(), QStringLiteral("2021-12-31|Last"));
}

void TestHolidayEditing::nameLimit_data() {
    // typed: keys typed into the empty name; home: the cursor is then moved to the start;
    // pasted: text pasted at the cursor; expected: the name the field then holds.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("home");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");

    const QString a199(199, u'a');
    // The limit is counted in UTF-8 bytes, not letters. For plain letters both are the same: 210
    // are typed and the last 10 are dropped.
    QTest::newRow("typing stops at 200 bytes")
        << QString(210, u'a') << false << QString() << QString(200, u'a');
    // Each é takes two bytes, so 100 of them fill the 200 and the 101st is refused.
    QTest::newRow("200 bytes of two-byte letters fit, the next one does not")
        << QString(101, u'é') << false << QString() << QString(100, u'é');
    // 199 + 2 is 201, so the é is dropped entirely. The field is not closed by that: the b after
    // it takes one byte and makes 200.
    QTest::newRow("a two-byte letter that would end at byte 201 is refused whole")
        << a199 + u'é' + u'b' << false << QString() << a199 + u'b';
    // 197 + 4 is 201. Three bytes are still free, but a part of a character would not be valid
    // text.
    QTest::newRow("a four-byte character is never split")
        << QString(197, u'a') + QStringLiteral("\U0001F600") << false << QString()
        << QString(197, u'a');
    // The euro sign takes three bytes. After 100 letters, 33 signs make 199 bytes and a 34th would
    // make 202, so one byte stays unused.
    QTest::newRow("a pasted text keeps what fits, whole characters only")
        << QString(100, u'a') << false << QString(50, u'€')
        << QString(100, u'a') + QString(33, u'€');
    // The x brings 198 to 199. The e would just fit with 200, but with its two-byte accent the
    // pair needs three, making 202, so both are left out and no bare e appears.
    QTest::newRow("a letter and its accent stay together")
        << QString(198, u'a') << false << QStringLiteral("xe\u0301") << QString(198, u'a') + u'x';
    // 190 letters leave room for ten bytes, which is five of the six two-byte letters. What is cut
    // is the end of the pasted text, not the end of the name that was there.
    QTest::newRow("pasting before the text keeps the text")
        << QString(190, u'x') << true << QStringLiteral("ÄÖÜäöü")
        << QStringLiteral("ÄÖÜäö") + QString(190, u'x');
    // The two leading blanks use up two of the 200 bytes, so only 198 letters fit. Trimming
    // happens later, on storing, and the stored name has 198 bytes.
    QTest::newRow("blanks count, but are not stored")
        << QStringLiteral("  ") + QString(200, u'n') << false << QString()
        << QStringLiteral("  ") + QString(198, u'n');
}

void TestHolidayEditing::nameLimit() {
    QFETCH(QString, typed);
    QFETCH(bool, home);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    WindowFixture fixture;
    fixture.start();
    Form2->show();

    QString held;
    driveModal([] { Form2->ui->BitBtn2->click(); },
               [&](QWidget*) {
                   Form3->ui->MonthCalendar1->setSelectedDate(QDate(2021, 9, 1));
                   typeText(nameEdit(), typed);
                   if (home)
                       QTest::keyClick(nameEdit(), Qt::Key_Home);
                   // insert() puts the text in at the cursor in one go, as pasting does, so the
                   // limit has to cut a whole text and not just refuse single keys.
                   if (!pasted.isEmpty())
                       nameEdit()->insert(pasted);
                   // Read while the dialog is open, before Enter, so it is the text as the field
                   // limited it, blanks included.
                   held = nameEdit()->text();
                   QTest::keyClick(nameEdit(), Qt::Key_Return);
               });
    QCOMPARE(held, expected);
    // fromDisplay() gives the stored bytes of the text, and those are what the limit is about;
    // held.size() would count UTF-16 units.
    QVERIFY(periodix::fromDisplay(held).size() <= 200);
    QCOMPARE(Form1->Holidays.HolidayCount, 1);
    // Slots count from 1, so the only holiday is in slot 1 and not 0.
    QCOMPARE(Form1->Holidays.HolidayNames[1], Trim(periodix::fromDisplay(expected)));

    // The whole name reaches the file.
    fixture.stop();
    const QByteArray name = Trim(periodix::fromDisplay(expected));
    // The file holds the number of holidays, then the dates, then the names. stop() comes first,
    // because the comparison is about the file the program leaves behind.
    QCOMPARE(fixture.read("holidays.dat"),
             FileBytes().int32(1).date(EncodeDate(2021, 9, 1)).name(name).data);
}

void TestHolidayEditing::roundTripThroughTheMainWindow_data() {
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("list closed by Close") << false;
    QTest::newRow("list closed by Esc") << true;
}

void TestHolidayEditing::roundTripThroughTheMainWindow() {
    QFETCH(bool, byEsc);
    WindowFixture fixture; // Tuesday 15 December 2026
    fixture.start();
    // The offset row is the current calculation; closing the list counts the period anyway.
    control<TDateTimePicker>(Form1, "DateTimePicker3")->setDate(QDate(2026, 12, 18));
    QCOMPARE(Form1->CalcMode, 2);
    auto* label9 = control<TLabel>(Form1, "Label9");
    // Still zero before the list is opened, so the 1 found later can only come from counting the
    // period again.
    QCOMPARE(label9->text(), QStringLiteral("0"));

    // The Ω is outside Latin-1, so the name also checks that such a letter passes unharmed from
    // the keyboard through both grids into the file.
    const QString name = QStringLiteral("Name day Ω");
    const QPointer<QWidget> list =
        driveModal([] { control<TBitBtn>(Form1, "BitBtn3")->click(); },
                   [&](QWidget* window) {
                       QCOMPARE(window, static_cast<QWidget*>(Form2));
                       // One modal window over another: this drives the entry dialog from within
                       // the handler that drives the list.
                       QVERIFY(addThroughDialog(QDate(2001, 12, 15), name));
                       QCOMPARE(gridRows(Form2->ui->StringGrid1),
                                QStringList{DateToStr(EncodeDate(2001, 12, 15)) + '|' + name});
                       if (byEsc)
                           QTest::keyClick(Form2->ui->StringGrid1, Qt::Key_Escape);
                       else
                           QTest::mouseClick(Form2->ui->BitBtn1, Qt::LeftButton);
                       // Closed by the key or the click itself, not by the helper that drives the
                       // window.
                       QVERIFY(!Form2->isVisible());
                   });
    QCOMPARE(list.data(), static_cast<QWidget*>(Form2));

    // The period (today only) was counted again, with the new holiday in it.
    QCOMPARE(Form1->CalcMode, 2);
    // The period is 15 December 2026 and the holiday 15 December 2001: same day and month, so it
    // counts in spite of the year.
    QCOMPARE(label9->text(), QStringLiteral("1"));
    QCOMPARE(control<TEdit>(Form1, "Edit1")->text(), QStringLiteral("1"));
    QCOMPARE(gridRows(control<TStringGrid>(Form1, "StringGrid1")),
             QStringList{DateToStr(EncodeDate(2001, 12, 15)) + '|' + name});

    // Opened again, the list shows what it holds.
    driveModal([] { control<TBitBtn>(Form1, "BitBtn3")->click(); },
               [&](QWidget*) {
                   QCOMPARE(gridRows(Form2->ui->StringGrid1),
                            QStringList{DateToStr(EncodeDate(2001, 12, 15)) + '|' + name});
               });

    fixture.stop();
    const QByteArray bytes = periodix::fromDisplay(name);
    QCOMPARE(fixture.read("holidays.dat"),
             FileBytes().int32(1).date(EncodeDate(2001, 12, 15)).name(bytes).data);
    QVERIFY(fixture.messages.isEmpty());
}

// The list is saved when it closes with changes, so a crash later in the run loses nothing; closed
// without changes, it leaves the file alone.
void TestHolidayEditing::listClosedWithChangesIsSavedAtOnce() {
    WindowFixture fixture;
    // The blanks around the name act as a marker: the program stores names without them, so any
    // save would change these bytes. If they are still there after the list closes, nothing was
    // written.
    const QByteArray untrimmed =
        FileBytes().int32(1).date(EncodeDate(2001, 5, 9)).name(" Old ").data;
    fixture.write("holidays.dat", untrimmed);
    fixture.start();
    openList([] {});
    QCOMPARE(fixture.read("holidays.dat"), untrimmed);

    // Read back without fixture.stop(), so the file must have been written when the list closed
    // and not at exit.
    openList([] { QVERIFY(addThroughDialog(QDate(2001, 12, 25), "New")); });
    // All dates stand before all names, not in pairs. The old name has lost its blanks, because
    // this time the whole list was written.
    const QByteArray both = FileBytes()
                                .int32(2)
                                .date(EncodeDate(2001, 5, 9))
                                .date(EncodeDate(2001, 12, 25))
                                .name("Old")
                                .name("New")
                                .data;
    QCOMPARE(fixture.read("holidays.dat"), both);
    // Row 1 is the holiday of 25 December, the one added above.
    openList([] { deleteRow(1); });
    QCOMPARE(fixture.read("holidays.dat"),
             FileBytes().int32(1).date(EncodeDate(2001, 5, 9)).name("Old").data);
    QCOMPARE(fixture.messages, QStringList());
}

void TestHolidayEditing::correctingAnEntry_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<OpenBy>("openBy");
    QTest::addColumn<QDate>("date");   // null: the one shown kept
    QTest::addColumn<QString>("name"); // null: the one shown kept
    QTest::addColumn<CloseBy>("closeBy");
    QTest::addColumn<QString>("answer"); // to the question whether to replace; empty: none asked
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("selected"); // the grid row selected afterwards

    // Null date, new name: only the name changes, so neither the order nor the selected row does.
    QTest::newRow("F2, a new name: renamed in place")
        << 1 << OpenBy::F2 << QDate() << "Tag der Arbeit" << CloseBy::Enter << QString()
        << QStringList{"2027-01-01|Neujahr", "2027-05-01|Tag der Arbeit", "2027-12-25|Weihnachten"}
        << 1;
    // Moving from 1 January to 1 June puts the holiday behind 1 May. It goes from row 0 to row 1,
    // and the selection follows it.
    QTest::newRow("Enter, a new day: moved into the order of the year")
        << 0 << OpenBy::Enter << QDate(2027, 6, 1) << QString() << CloseBy::Enter << QString()
        << QStringList{"2027-05-01|Maifeiertag", "2027-06-01|Neujahr", "2027-12-25|Weihnachten"}
        << 1;
    QTest::newRow("double-click, day and name, closed by OK")
        << 2 << OpenBy::DoubleClick << QDate(2027, 3, 8) << "Frauentag" << CloseBy::OkButton
        << QString()
        << QStringList{"2027-01-01|Neujahr", "2027-03-08|Frauentag", "2027-05-01|Maifeiertag"} << 1;
    // Only month and day decide the order, so 2028 stays ahead of both holidays of 2027.
    QTest::newRow("from the menu, another year only: stays in its place")
        << 0 << OpenBy::Menu << QDate(2028, 1, 1) << QString() << CloseBy::Enter << QString()
        << QStringList{"2028-01-01|Neujahr", "2027-05-01|Maifeiertag", "2027-12-25|Weihnachten"}
        << 0;
    QTest::newRow("Esc leaves it as it was") << 1 << OpenBy::F2 << QDate(2027, 5, 2) << "Other"
                                             << CloseBy::Esc << QString() << kThree << 1;
    // The blanks replace the name, since the string is not null. Without a name the whole
    // correction is dropped, the new date included.
    QTest::newRow("an emptied name leaves it as it was")
        << 1 << OpenBy::F2 << QDate(2027, 5, 2) << "   " << CloseBy::Enter << QString() << kThree
        << 1;
    // Unlike an addition, which makes a second entry for the same day in another year, a
    // correction asks first: 2026-12-25 meets 2027-12-25. Agreed to, it leaves two holidays of
    // three.
    QTest::newRow("onto another's day and month, agreed: it replaces that one")
        << 0 << OpenBy::F2 << QDate(2026, 12, 25) << "Christmas" << CloseBy::Enter
        << QStringLiteral("Replace")
        << QStringList{"2027-05-01|Maifeiertag", "2026-12-25|Christmas"} << 1;
    // Declining drops name and date together, and row 0, where the correction began, stays
    // selected.
    QTest::newRow("onto another's day and month, not agreed: nothing changes")
        << 0 << OpenBy::F2 << QDate(2026, 12, 25) << "Christmas" << CloseBy::Enter
        << QStringLiteral("Cancel") << kThree << 0;
}

// Enter, F2, a double-click or the menu open the entry dialog on the row's holiday; only OK
// changes it.
void TestHolidayEditing::correctingAnEntry() {
    QFETCH(int, row);
    QFETCH(OpenBy, openBy);
    QFETCH(QDate, date);
    QFETCH(QString, name);
    QFETCH(CloseBy, closeBy);
    QFETCH(QString, answer);
    QFETCH(QStringList, expected);
    QFETCH(int, selected);
    WindowFixture fixture;
    // As the program starts: the list makes the entry dialog when a row is first corrected.
    fixture.start(WindowFixture::EntryDialog::WhenNeeded);
    openListOn(threeHolidays());
    // Set up before the dialog opens, because the question blocks until it is answered. Rows that
    // expect no question still get "Cancel" as the answer, so an unexpected one does not hang the
    // test but fails on asked.shown().
    const BoxAnswer asked(answer.isEmpty() ? "Cancel" : answer);

    const std::optional<Shown> shown = correctRow(row, openBy, date, name, closeBy);
    QVERIFY(shown);
    // Opened on the holiday, its name selected to be typed over.
    const QStringList before = kThree[row].split(u'|');
    QCOMPARE(shown->date, QDate::fromString(before[0], Qt::ISODate));
    QCOMPARE(shown->name, before[1]);
    QVERIFY(shown->nameSelected);

    QCOMPARE(asked.shown(), !answer.isEmpty());
    // The question names the holiday that would be lost, with its own date and year, and then the
    // new name.
    if (!answer.isEmpty())
        QCOMPARE(asked.text(), QStringLiteral("The list already holds \"Weihnachten\" (12/25/2027) "
                                              "on the same day and month. Replace it with "
                                              "\"Christmas\"?"));
    QCOMPARE(holidays(), expected);
    QCOMPARE(gridRows(listGrid()), shownRows(expected));
    QCOMPARE(listGrid()->row(), selected);
    // A change is one step back.
    QCOMPARE(listAction("UndoAction")->isEnabled(), expected != kThree);
    // One undo brings back all of kThree. After a replacement that is two things at once: the
    // corrected holiday as it was and the one it replaced.
    if (expected != kThree) {
        pressUndo();
        QCOMPARE(holidays(), kThree);
    }
    QVERIFY(fixture.messages.isEmpty());
}

void TestHolidayEditing::eachChangeIsUndoneAndRedone_data() {
    // The column holds the change as a function, since it can run only once the test has opened
    // the list window on the three holidays.
    QTest::addColumn<Action>("change");
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<QString>("undo"); // the menu's entry
    QTest::addColumn<QString>("redo");

    QTest::newRow("deleted by the button")
        << Action([] { deleteRow(0); }) << QStringList{kThree[1], kThree[2]}
        << "Undo delete \"Neujahr\""
        << "Redo delete \"Neujahr\"";
    QTest::newRow("deleted by the Delete key") << Action([] {
        clickRow(listGrid(), 1);
        QTest::keyClick(listGrid(), Qt::Key_Delete);
    }) << QStringList{kThree[0], kThree[2]} << "Undo delete \"Maifeiertag\""
                                               << "Redo delete \"Maifeiertag\"";
    QTest::newRow("added") << Action([] {
        QVERIFY(addThroughDialog(QDate(2027, 10, 3), "Tag der Deutschen Einheit"));
    }) << QStringList{kThree[0], kThree[1], "2027-10-03|Tag der Deutschen Einheit", kThree[2]}
                           << "Undo add \"Tag der Deutschen Einheit\""
                           << "Redo add \"Tag der Deutschen Einheit\"";
    // The date is already in the list, so this addition is a renaming, and the menu calls it that
    // and gives both names.
    QTest::newRow("renamed by adding on its date")
        << Action([] { QVERIFY(addThroughDialog(QDate(2027, 5, 1), "Tag der Arbeit")); })
        << QStringList{kThree[0], "2027-05-01|Tag der Arbeit", kThree[2]}
        << "Undo rename \"Maifeiertag\" to \"Tag der "
           "Arbeit\""
        << "Redo rename \"Maifeiertag\" to \"Tag der "
           "Arbeit\"";
    QTest::newRow("corrected") << Action([] {
        QVERIFY(correctRow(2, OpenBy::F2, QDate(2027, 12, 26), "Stephanstag"));
    }) << QStringList{kThree[0], kThree[1], "2027-12-26|Stephanstag"}
                               << "Undo change \"Weihnachten\""
                               << "Redo change \"Weihnachten\"";
    // Relative to the fixture's folder, the current one.
    QTest::newRow("imported, several holidays in one step") << Action([] {
        Form2->ImportHolidays(QStringLiteral("more.csv"));
    }) << QStringList{kThree[0], "2027-03-08|Frauentag", kThree[1], "2027-10-03|Einheit", kThree[2]}
                                                            << "Undo import \"more.csv\""
                                                            << "Redo import \"more.csv\"";
    // Two rules for the menu text. A long name is cut: of its 43 characters 39 are kept and an
    // ellipsis makes 40. An & is doubled, because Qt would take a single one as the mark of a
    // shortcut letter; the doubling does not count towards the length.
    QTest::newRow("a name with & and of many letters")
        << Action([] {
               QVERIFY(addThroughDialog(QDate(2027, 2, 2), QString(30, u'x') + " & more "
                                                                               "words"));
           })
        << QStringList{kThree[0], "2027-02-02|" + QString(30, u'x') + " & more words", kThree[1],
                       kThree[2]}
        << "Undo add \"" + QString(30, u'x') + " && more w…\""
        << "Redo add \"" + QString(30, u'x') + " && more w…\"";
}

// Each change is one step: Ctrl+Z, or "Undo" in the menu, takes it back whole, Ctrl+Shift+Z
// (or Ctrl+Y) makes it again; the menu names it.
void TestHolidayEditing::eachChangeIsUndoneAndRedone() {
    QFETCH(Action, change);
    QFETCH(QStringList, changed);
    QFETCH(QString, undo);
    QFETCH(QString, redo);
    WindowFixture fixture;
    // Used by the import row only, but written for each, before the change runs.
    fixture.write("more.csv", "date,name\n2027-03-08,Frauentag\n2027-10-03,Einheit\n");
    fixture.start();
    openListOn(threeHolidays());
    QAction* undoAction = listAction("UndoAction");
    QAction* redoAction = listAction("RedoAction");
    QVERIFY(!undoAction->isEnabled());
    QCOMPARE(undoAction->text(), QStringLiteral("Undo"));

    change();
    QCOMPARE(holidays(), changed);
    QCOMPARE(undoAction->text(), undo);
    QVERIFY(undoAction->isEnabled());
    // A fresh change leaves nothing to make again.
    QVERIFY(!redoAction->isEnabled());

    // From here the same change goes back and forth twice, each time another way: Ctrl+Z,
    // Ctrl+Shift+Z, the menu's action, Ctrl+Y. The list must come out identical each time.
    pressUndo();
    QCOMPARE(holidays(), kThree);
    QCOMPARE(gridRows(listGrid()), shownRows(kThree));
    QCOMPARE(redoAction->text(), redo);
    // The holidays the window opened on are not a change themselves, so after one step back there
    // is nothing more to undo.
    QVERIFY(!undoAction->isEnabled());
    pressRedo();
    QCOMPARE(holidays(), changed);
    QCOMPARE(gridRows(listGrid()), shownRows(changed));
    undoAction->trigger();
    QCOMPARE(holidays(), kThree);
    QTest::keyClick(listFocus(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(holidays(), changed);
}

void TestHolidayEditing::undoGoesBackOneChangeAtATime() {
    WindowFixture fixture;
    fixture.write("more.csv", "date,name\n2027-03-08,Frauentag\n");
    fixture.start();
    openListOn(threeHolidays());
    deleteRow(0);
    QVERIFY(addThroughDialog(QDate(2027, 10, 3), "Einheit"));
    Form2->ImportHolidays(QStringLiteral("more.csv"));
    // Row 0 is by now the imported Frauentag of 8 March. The null date keeps its day, so this is a
    // renaming only.
    QVERIFY(correctRow(0, OpenBy::F2, QDate(), "Weltfrauentag"));
    // steps[n] is the list after n changes: the start, the deletion, the addition, the import, the
    // correction. Undoing n times from the end must give steps[4 - n].
    const QStringList steps[] = {
        kThree,
        {kThree[1], kThree[2]},
        {kThree[1], "2027-10-03|Einheit", kThree[2]},
        {"2027-03-08|Frauentag", kThree[1], "2027-10-03|Einheit", kThree[2]},
        {"2027-03-08|Weltfrauentag", kThree[1], "2027-10-03|Einheit", kThree[2]}};
    QCOMPARE(holidays(), steps[4]);

    // From a button as well as from the grid.
    Form2->ui->BitBtn2->setFocus();
    for (int step = 3; step >= 0; --step) {
        pressUndo();
        QCOMPARE(holidays(), steps[step]);
    }
    pressUndo(); // nothing left to take back
    QCOMPARE(holidays(), kThree);
    QVERIFY(!listAction("UndoAction")->isEnabled());
    // From the start, two steps forward give the deletion and the addition, which is steps[2]. The
    // import and the correction are still waiting to be made again.
    pressRedo();
    pressRedo();
    QCOMPARE(holidays(), steps[2]);
    // A new change forgets what could be made again.
    deleteRow(0);
    QVERIFY(!listAction("RedoAction")->isEnabled());

    // Closed and opened again, the list starts with nothing to take back.
    Form2->Close();
    // Opened on the list as it was left, so an undo that wrongly survived the closing would show
    // as a changed list.
    openListOn(Form1->Holidays.list());
    QVERIFY(!listAction("UndoAction")->isEnabled());
    pressUndo();
    // steps[2] without its first row: Maifeiertag was deleted last, and Ctrl+Z no longer brings it
    // back.
    QCOMPARE(holidays(), QStringList({"2027-10-03|Einheit", kThree[2]}));
}

void TestHolidayEditing::undoneDeletionIsBackInTheFileAtExit_data() {
    QTest::addColumn<bool>("undone");
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("undone, closed by Close") << true << false;
    QTest::newRow("undone, closed by Esc") << true << true;
    // Close keeps the list as it is: a deletion left standing is saved.
    QTest::newRow("not undone, closed by Close") << false << false;
    QTest::newRow("not undone, closed by Esc") << false << true;
}

void TestHolidayEditing::undoneDeletionIsBackInTheFileAtExit() {
    QFETCH(bool, undone);
    QFETCH(bool, byEsc);
    WindowFixture fixture;
    // Encoded by the program's own function, so the file can be compared byte for byte after the
    // run.
    const QByteArray three = periodix::encodeHolidays(threeHolidays());
    fixture.write("holidays.dat", three);
    fixture.start();
    openList([&] {
        TStringGrid* grid = listGrid();
        grid->setFocus();
        clickRow(grid, 0);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(holidays(), QStringList({kThree[1], kThree[2]}));
        if (undone)
            pressUndo();
        // Both ways of closing keep the list as it then stands; neither takes a deletion back.
        if (byEsc)
            QTest::keyClick(grid, Qt::Key_Escape);
        else
            QTest::mouseClick(Form2->ui->BitBtn1, Qt::LeftButton);
        QVERIFY(!Form2->isVisible());
    });
    fixture.stop();
    // With the deletion undone the file must equal the original bytes; with the deletion left
    // standing it holds the other two holidays.
    QCOMPARE(fixture.read("holidays.dat"),
             undone ? three
                    : periodix::encodeHolidays(holidayList(
                          {{day(2027, 5, 1), "Maifeiertag"}, {day(2027, 12, 25), "Weihnachten"}})));
    QVERIFY(fixture.messages.isEmpty());
}

void TestHolidayEditing::unreadableHolidayFileIsNeverSavedOver_data() {
    QTest::addColumn<Make>("make");
    QTest::addColumn<bool>("failingDisk");
    // Captures nothing, so it converts to the plain function pointer Make. The conversion is
    // written out in the rows, because the column is of type Make and not of the lambda's own
    // type.
    const auto makeFile = [](const QString& path) {
        QVERIFY(writeFileBytes(path, FileBytes().int32(1).date(1.0).name("kept").data));
    };
    // The file itself is sound here; only the reading is made to fail. In the other rows the thing
    // at the path is what cannot be read.
    QTest::newRow("input/output error") << Make(makeFile) << true;
    // Opening a pipe that nobody writes to would wait, so start-up has to recognise it instead of
    // hanging.
    QTest::newRow("named pipe") << Make(makeNamedPipe) << false;
    // This one never ends: reading it to the end would not finish.
    QTest::newRow("link to /dev/zero") << Make(linkToZeros) << false;
    QTest::newRow("link to itself") << Make(linkToItself) << false;
}

// A holiday file that is there but could not be read: start-up says so, the holidays entered
// cannot be saved and that is said once, and the file is never replaced.
void TestHolidayEditing::unreadableHolidayFileIsNeverSavedOver() {
    QFETCH(Make, make);
    QFETCH(bool, failingDisk);
    WindowFixture fixture;
    // Made before start(), which is when the program looks for the file.
    make(fixture.path("holidays.dat"));
    const QStringList before = entryKinds(fixture);
    // Switched on only after the file was made and listed, and before start-up tries to read it.
    if (failingDisk)
        periodix::setReadCall(failingRead);
    fixture.start();
    QCOMPARE(fixture.messages.size(), 1);
    QVERIFY2(fixture.messages[0].startsWith("Cannot read the holidays from"),
             qPrintable(fixture.messages[0]));
    QVERIFY(Form1->KeepHolidayFile);

    // The addition itself works in memory. The second message comes from the attempt to save when
    // the list closes.
    openList([] { QVERIFY(addThroughDialog(QDate(2001, 12, 25), "New")); });
    QCOMPARE(fixture.messages.size(), 2);
    QVERIFY2(fixture.messages[1].startsWith("The holidays were not saved: \"" +
                                            fixture.path("holidays.dat") + "\" could not be read"),
             qPrintable(fixture.messages[1]));
    // The holiday is still unsaved at exit, but the count of messages stays at two, so it is not
    // reported again.
    fixture.stop();
    QCOMPARE(fixture.messages.size(), 2);
    // Compares names, link targets and sizes, so neither a replaced file nor a leftover beside it
    // would pass.
    QCOMPARE(entryKinds(fixture), before);
    // The failing read is switched off before the test reads the file back itself.
    periodix::setReadCall(nullptr);
    // Only this row has a regular file whose contents can be compared; reading the pipe or the
    // endless link would not return.
    if (failingDisk)
        QCOMPARE(fixture.read("holidays.dat"), FileBytes().int32(1).date(1.0).name("kept").data);
}

PERIODIX_WINDOW_TEST_MAIN(TestHolidayEditing)
#include "test_holiday_editing.moc"
