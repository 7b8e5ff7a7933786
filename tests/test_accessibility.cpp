/*
 * Checks through Qt's accessibility interfaces what a screen reader would be told about the main
 * window and its dialogs: roles, names, values, descriptions, alerts and notifications. The tests
 * build a WindowFixture and start it, except the message test, then act on controls by object name
 * and read back what their QAccessibleInterface reports. The helpers in the unnamed namespace
 * fetch interfaces, walk a window's accessible tree and tell what a field shows or which control
 * has the focus. The windows are global objects shared by the tests, so state is put back after
 * each one.
 */
#include "core/holiday_file.h"
#include "holidays/announcement.h"
#include "platform/bit_btn.h"
#include "platform/date_picker.h"
#include "platform/edit.h"
#include "platform/memo.h"
#include "platform/string_grid.h"
#include "platform/up_down.h"
#include "ui_Unit3.h"
#include "window_fixture.h"
#include <QAccessible>
#include <QAccessibleTableCellInterface>
#include <QAccessibleValueInterface>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

using namespace periodix::test;

// QVariant has to know the type before a test table can hold it in a column and QFETCH can take it
// out again. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(periodix::MessageKind)

namespace {
// Never returns null: an object without an interface ends the whole run with its name in the
// message, so callers use the result unchecked. Qt keeps the interface in its own cache, and
// callers must not delete it.
QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// Every widget of a window that assistive technology can reach, with its interface. The inner
// parts of scrolling views are left out: they are no controls of their own.
void collect(QAccessibleInterface* iface, QList<QAccessibleInterface*>& found) {
    // The walk goes depth first and puts a parent before its children; the interface it starts
    // from is not added itself.
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        // Skipping a child skips its whole subtree too. A child may have no object behind it, as
        // table cells do, so the object is tested before it is asked for its type or name.
        if (!child || !child->object() || !child->object()->isWidgetType() ||
            child->state().invisible ||
            child->object()->objectName().startsWith(QLatin1String("qt_scrollarea")))
            continue;
        found << child;
        collect(child, found);
    }
}

// What a field shows, as assistive technology should tell it.
QString shownValue(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* picker = qobject_cast<QAbstractSpinBox*>(widget))
        return picker->text();
    if (auto* upDown = qobject_cast<TUpDown*>(widget))
        return IntToStr(upDown->value());
    if (auto* memo = qobject_cast<TMemo*>(widget))
        return memo->toPlainText();
    // A control of another kind gives an empty string, so a caller has to check first that the
    // control is a field.
    return {};
}

// The control the focus is in: a calendar's inner day table stands for the calendar.
QWidget* focusedControl() {
    QWidget* widget = QApplication::focusWidget();
    // Climbs from the inner part that really holds the focus to the first ancestor whose name
    // lacks the "qt_" prefix. The result is null when nothing has the focus.
    while (widget && widget->objectName().startsWith(QLatin1String("qt_")))
        widget = widget->parentWidget();
    return widget;
}

// The entry is dated 2001, yet the test that loads it expects one holiday met in December 2026:
// the holiday counts by day and month, whatever the year.
periodix::HolidayList christmas() {
    return holidayList({{day(2001, 12, 25), "Christmas"}});
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and after every row of a table, also when the
    // test failed, so one test's window state does not reach the next.
    void cleanup() { restoreWindowState(); }
    void everyControlHasARoleAndAName();
    void resultsAreHeardWithTheirMeaning();
    void pickersTellAndTakeTheirDateAsAValue();
    void messagesAreAnnounced_data();
    void messagesAreAnnounced();
    void tabVisitsEveryControlOnce_data();
    void tabVisitsEveryControlOnce();
    void holidayListChangesAreHeard();
};

void TestAccessibility::everyControlHasARoleAndAName() {
    WindowFixture fixture;
    fixture.start();
    for (TForm* form : std::initializer_list<TForm*>{Form1, Form2, Form3, AboutBox}) {
        // The form has to be shown before it is walked, because collect() passes over invisible
        // controls.
        form->show();
        QList<QAccessibleInterface*> controls;
        collect(accessible(form), controls);
        // The lower bound keeps the test from passing on a walk that found next to nothing, since
        // the loop below would then have nothing to check.
        QVERIFY(controls.size() >= 4);
        for (QAccessibleInterface* control : controls) {
            const QString what = form->objectName() + '.' + control->object()->objectName();
            QVERIFY2(control->role() != QAccessible::NoRole, qPrintable(what));
            // Trimming makes a name of blanks count as missing.
            QVERIFY2(!control->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(what));
        }
        form->hide();
    }
}

void TestAccessibility::resultsAreHeardWithTheirMeaning() {
    WindowFixture fixture;
    // The holiday file has to be written before start(), as the test does nothing later to have it
    // loaded.
    fixture.write("holidays.dat", periodix::encodeHolidays(christmas()));
    fixture.start();
    // Monday 21 to Sunday 27 December 2026, Christmas on the Friday.
    control<TDateTimePicker>("DateTimePicker1")->setDate(QDate(2026, 12, 21));
    control<TDateTimePicker>("DateTimePicker2")->setDate(QDate(2026, 12, 27));

    // Both ends of the period count, so 21 to 27 December is seven days with each weekday once,
    // and Christmas is the one holiday. That is why all eight labels are expected to read "1".
    const std::pair<const char*, const char*> counts[] = {
        {"Label8", "Sundays counted"},   {"Label2", "Mondays counted"},
        {"Label3", "Tuesdays counted"},  {"Label4", "Wednesdays counted"},
        {"Label5", "Thursdays counted"}, {"Label6", "Fridays counted"},
        {"Label7", "Saturdays counted"}, {"Label9", "Holidays met"}};
    for (const auto& [name, meaning] : counts) {
        QAccessibleInterface* label = accessible(control(name));
        QCOMPARE(label->role(), QAccessible::StaticText);
        // The label's name is the bare number on screen; what the number means goes into the
        // description.
        QCOMPARE(label->text(QAccessible::Name), QStringLiteral("1"));
        QCOMPARE(label->text(QAccessible::Description), QString::fromLatin1(meaning));
    }
    // The boxes carry their counts, heard while moving through them.
    QCOMPARE(accessible(control("CheckBox6"))->text(QAccessible::Description),
             QStringLiteral("Thursdays counted: 1"));
    QCOMPARE(accessible(control("CheckBox10"))->text(QAccessible::Description),
             QStringLiteral("Holidays met: 1"));

    QAccessibleInterface* days = accessible(control("Edit1"));
    QCOMPARE(days->role(), QAccessible::EditableText);
    QCOMPARE(days->text(QAccessible::Name), QStringLiteral("Days in the period"));
    QCOMPARE(days->text(QAccessible::Value), QStringLiteral("7"));
    // The field keeps the role of editable text although it cannot be changed; the read-only state
    // is what tells the two apart.
    QVERIFY(days->state().readOnly);
    // The text is one run from start to end: screen readers read a field out run by run.
    int start = -1, end = -1;
    // Asks for the run around offset 0. The end is exclusive, so the one-character text "7" gives
    // the range 0 to 1.
    days->textInterface()->attributes(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, 1);
    QCOMPARE(days->textInterface()->text(start, end), QStringLiteral("7"));

    QAccessibleInterface* grid = accessible(control("StringGrid1"));
    QCOMPARE(grid->role(), QAccessible::Table);
    QAccessibleTableInterface* table = grid->tableInterface();
    QVERIFY(table);
    // Each pair holds a cell's text and its column title. The title is expected twice, as the
    // cell's own description and as the name of its header cell.
    const QStringList expected[] = {{"12/25/2001", "Date"}, {"Christmas", "Holiday"}};
    for (int col = 0; col < 2; ++col) {
        QAccessibleInterface* cell = table->cellAt(0, col);
        QCOMPARE(cell->text(QAccessible::Name), expected[col].at(0));
        QCOMPARE(cell->text(QAccessible::Description), expected[col].at(1));
        // Qt makes the header cells anew for each call and leaves them to the caller.
        const QList<QAccessibleInterface*> header = cell->tableCellInterface()->columnHeaderCells();
        // The name is copied before the header cells are deleted below; after that only the size
        // of the list may still be used.
        const QString headerName =
            header.isEmpty() ? QString() : header.first()->text(QAccessible::Name);
        // Registering an interface yields the id that deletion asks for. The comparisons come
        // after the loop because a failing QCOMPARE leaves the function at once and would skip the
        // clean-up.
        for (QAccessibleInterface* made : header)
            QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(made));
        QCOMPARE(header.size(), 1);
        QCOMPARE(headerName, expected[col].at(1));
    }

    // The offset row: the day count as a spin button, the date reached as read-only text.
    auto* edit3 = control<TEdit>("Edit3");
    // Typing into the edit is enough to move the arrows' value to 3; the two are expected to
    // follow each other in both directions.
    edit3->setText(QStringLiteral("3"));
    QAccessibleInterface* arrows = accessible(control("UpDown1"));
    QCOMPARE(arrows->role(), QAccessible::SpinBox);
    QCOMPARE(arrows->text(QAccessible::Name), QStringLiteral("Days to shift"));
    QCOMPARE(arrows->text(QAccessible::Value), QStringLiteral("3"));
    QVERIFY(arrows->valueInterface());
    QCOMPARE(arrows->valueInterface()->currentValue().toInt(), 3);
    QCOMPARE(arrows->valueInterface()->minimumValue().toInt(), -3650);
    QCOMPARE(arrows->valueInterface()->maximumValue().toInt(), 3650);
    arrows->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(edit3->text(), QStringLiteral("4"));
    // A value beyond the range is brought to the nearest limit: -5000 becomes -3650, and both the
    // edit and the form's DayShift follow. The date pickers act differently and ignore such a
    // value.
    arrows->valueInterface()->setCurrentValue(-5000);
    QCOMPARE(edit3->text(), QStringLiteral("-3650"));
    QCOMPARE(Form1->DayShift, -3650);

    QAccessibleInterface* reached = accessible(control("Edit2"));
    QCOMPARE(reached->role(), QAccessible::EditableText);
    QCOMPARE(reached->text(QAccessible::Name), QStringLiteral("Date reached"));
    QCOMPARE(reached->text(QAccessible::Value), control<TEdit>("Edit2")->text());
    QVERIFY(!reached->text(QAccessible::Value).isEmpty());
    QVERIFY(reached->state().readOnly);
}

void TestAccessibility::pickersTellAndTakeTheirDateAsAValue() {
    WindowFixture fixture; // today 15 December 2026; the pickers offer ten years either side
    fixture.start();
    auto* picker = control<TDateTimePicker>("DateTimePicker1");
    // The spy has to be in place before the date is set, since it counts only signals sent after
    // it was made.
    QSignalSpy changes(picker, &TDateTimePicker::Change);
    QAccessibleInterface* iface = accessible(picker);
    QCOMPARE(iface->role(), QAccessible::SpinBox);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("12/15/2026"));
    QAccessibleValueInterface* value = iface->valueInterface();
    QVERIFY(value);
    // The value interface carries a date as the number EncodeDate gives for it, not as text.
    QCOMPARE(value->currentValue().toDouble(), EncodeDate(2026, 12, 15));
    // Ten years means 3650 days here, not the same calendar day. Going back from 15 December 2026
    // passes two leap days, so the limit is the 17th; going forward passes three, so it is the
    // 12th.
    QCOMPARE(value->minimumValue().toDouble(), EncodeDate(2016, 12, 17));
    QCOMPARE(value->maximumValue().toDouble(), EncodeDate(2036, 12, 12));
    // Set there, the date is the user's: the period is counted again.
    value->setCurrentValue(EncodeDate(2026, 12, 1));
    QCOMPARE(picker->date(), QDate(2026, 12, 1));
    QCOMPARE(picker->text(), QStringLiteral("12/1/2026"));
    QCOMPARE(changes.count(), 1);
    // The second picker still stands at 15 December, so the period runs from the 1st to the 15th,
    // both counted: 15 days.
    QCOMPARE(control<TEdit>("Edit1")->text(), QStringLiteral("15"));
    value->setCurrentValue(EncodeDate(2040, 1, 1)); // out of range: nothing
    QCOMPARE(picker->date(), QDate(2026, 12, 1));
    QCOMPARE(changes.count(), 1);
}

void TestAccessibility::messagesAreAnnounced_data() {
    // Tells whether the test passes the kind on to showMessage() or leaves it to the default
    // argument.
    QTest::addColumn<bool>("told");
    QTest::addColumn<periodix::MessageKind>("kind");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::newRow("a failure, by default")
        << false << periodix::MessageKind::Warning << QMessageBox::Warning;
    QTest::newRow("a warning") << true << periodix::MessageKind::Warning << QMessageBox::Warning;
    QTest::newRow("done") << true << periodix::MessageKind::Information << QMessageBox::Information;
}

void TestAccessibility::messagesAreAnnounced() {
    QFETCH(bool, told);
    QFETCH(periodix::MessageKind, kind);
    QFETCH(QMessageBox::Icon, icon);
    // The answers are copied out as plain values because the box is closed before they are
    // compared. The icon starts as NoIcon, which no row expects, so a box that is no QMessageBox
    // fails the test.
    QString role, name, description;
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    // showMessage() holds the caller until the box is closed, so the inspection is queued
    // beforehand and runs once the box's own event loop turns.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        if (auto* message = qobject_cast<QMessageBox*>(box))
            shown = message->icon();
        QAccessibleInterface* alert = accessible(box);
        role = QString::number(alert->role());
        name = alert->text(QAccessible::Name);
        // A screen reader reads out the texts an alert holds.
        QList<QAccessibleInterface*> parts;
        collect(alert, parts);
        // A bar after each text marks where one part ends, so the check below can ask for the
        // message as one whole part. The bar it wants in front also means that another part comes
        // before the message.
        for (QAccessibleInterface* part : parts)
            description += part->text(QAccessible::Name) + '|';
        // Closing the box lets showMessage() return, and the comparisons can go on.
        box->close();
    });
    if (told)
        periodix::showMessage(QStringLiteral("'12abc' is not a valid integer value"), kind);
    else
        periodix::showMessage(QStringLiteral("'12abc' is not a valid integer value"));
    QCOMPARE(shown, icon);
    QCOMPARE(role, QString::number(QAccessible::AlertMessage));
    QCOMPARE(name, QStringLiteral("Periodix"));
    QVERIFY2(description.contains(QStringLiteral("|'12abc' is not a valid integer value|")),
             qPrintable(description));
}

void TestAccessibility::tabVisitsEveryControlOnce_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("stops");
    // The main window's hidden second Cancel button is no stop: nobody could see the focus there.
    QTest::newRow("main window")
        << "TForm1"
        << QStringList{"DateTimePicker1", "DateTimePicker2", "CheckBox3",       "CheckBox4",
                       "CheckBox5",       "CheckBox6",       "CheckBox7",       "CheckBox8",
                       "CheckBox9",       "CheckBox10",      "StringGrid1",     "Edit1",
                       "BitBtn2",         "BitBtn3",         "DateTimePicker3", "Edit2",
                       "Edit3",           "UpDown1",         "BitBtn4"};
    QTest::newRow("holiday list") << "TForm2"
                                  << QStringList{"StringGrid1", "BitBtn2", "BitBtn3", "BitBtn1"};
    QTest::newRow("holiday entry") << "TForm3" << QStringList{"MonthCalendar1", "Edit1", "BitBtn1"};
    QTest::newRow("about") << "TAboutBox"
                           << QStringList{"BitBtn2", "BitBtn3", "Memo1", "Memo2", "BitBtn5"};
}

void TestAccessibility::tabVisitsEveryControlOnce() {
    QFETCH(QString, window);
    // The stops are listed in the order Tab should reach them, starting from the control that is
    // given the focus first.
    QFETCH(QStringList, stops);
    WindowFixture fixture;
    fixture.start();
    control<TEdit>("Edit3")->setText(QStringLiteral("2")); // a date reached to be heard
    TForm* form = nullptr;
    // The table names windows by object name, as its rows are filled before the fixture of this
    // test has started the windows.
    for (TForm* candidate : std::initializer_list<TForm*>{Form1, Form2, Form3, AboutBox}) {
        if (candidate->objectName() == window)
            form = candidate;
    }
    QVERIFY(form);
    form->show();
    form->activateWindow();
    // Qt reports a focus widget only while one of the application's windows is active, so the walk
    // must not begin earlier.
    QVERIFY(QTest::qWaitForWindowActive(form));
    control(form, stops.first())->setFocus(Qt::TabFocusReason);

    // The forward round ends back on the first stop, and the backward round starts from there
    // without setting the focus anew.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        QStringList visited;
        // One pass more than there are stops lets the walk come round to the first one and break.
        // With four stops, passes 0 to 3 record names and pass 4 meets the first again. An extra
        // control would be recorded in pass 4 and fail the comparison, and a focus that never
        // comes back cannot loop forever.
        for (int press = 0; press <= stops.size(); ++press) {
            QWidget* widget = focusedControl();
            QVERIFY(widget);
            const QString name = widget->objectName();
            if (press > 0 && name == stops.first())
                break;
            visited << name;
            // Seen, and wholly inside the window.
            QVERIFY2(widget->isVisible(), qPrintable(name));
            // The control's corner is mapped into the form's coordinates first, because its own
            // position is relative to its parent, which may be a panel inside the form.
            QVERIFY2(form->rect().contains(QRect(widget->mapTo(form, QPoint()), widget->size())),
                     qPrintable(name));
            // Heard: a role, a name and, for a field, what it holds.
            QAccessibleInterface* iface = accessible(widget);
            QVERIFY2(iface->role() != QAccessible::NoRole, qPrintable(name));
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(), qPrintable(name));
            if (iface->role() == QAccessible::EditableText || iface->role() == QAccessible::SpinBox)
                QCOMPARE(iface->text(QAccessible::Value), shownValue(widget));
            // The key goes to the widget that really has the focus, which may be an inner part of
            // the control whose name was recorded.
            QTest::keyClick(QApplication::focusWidget(), key);
        }
        QStringList expected = stops;
        // Backwards the round still begins at the first stop, so only the rest is turned about:
        // grid, 2, 3, 1 becomes grid, 1, 3, 2 for the buttons of the holiday list.
        if (key == Qt::Key_Backtab)
            std::reverse(expected.begin() + 1, expected.end());
        QCOMPARE(visited, expected);
    }
}

// Each change of the holiday list is told as a notification, which screen readers read out as
// it appears; the row the change leaves is the current one, and the entry dialog opens with the
// name to be typed over.
void TestAccessibility::holidayListChangesAreHeard() {
    WindowFixture fixture;
    fixture.start();
    Form1->Holidays = holidayTable(holidayList({{day(2027, 1, 1), "Neujahr"},
                                                {day(2027, 5, 1), "Maifeiertag"},
                                                {day(2027, 12, 25), "Weihnachten"}}));
    // What the notification tells, each time it is shown to assistive technology.
    auto* note = Form2->findChild<Announcement*>();
    QVERIFY(note);
    QStringList notifications;
    // The text is read while the signal is being handled, because the same object carries one
    // message after another and would later tell only the last.
    QObject::connect(note, &Announcement::said, [&] {
        QAccessibleInterface* iface = accessible(note);
        QCOMPARE(iface->role(), QAccessible::Notification);
        notifications << iface->text(QAccessible::Name);
    });
    QStringList named;
    // The first function opens the holiday list and the second works in it while it is open. The
    // comparisons of the collected texts wait until the list has closed.
    driveModal([] { control<TBitBtn>("BitBtn3")->click(); },
               [&](QWidget*) {
                   auto* grid = control<TStringGrid>(Form2, "StringGrid1");
                   QCOMPARE(accessible(control(Form2, "BitBtn1"))->text(QAccessible::Name),
                            QStringLiteral("Close"));
                   grid->setFocus(Qt::TabFocusReason);
                   // Row 0 is Neujahr, the earliest date, and column 1 holds the names.
                   grid->setCurrentIndex(grid->model()->index(0, 1));
                   QTest::keyClick(grid, Qt::Key_Delete);
                   // With Neujahr gone, the current row is expected to be the one that moved up,
                   // Maifeiertag. After the undo below it should be Neujahr again.
                   named << accessible(grid)
                                ->tableInterface()
                                ->cellAt(grid->row(), 1)
                                ->text(QAccessible::Name);
                   QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
                   named << accessible(grid)
                                ->tableInterface()
                                ->cellAt(grid->row(), 1)
                                ->text(QAccessible::Name);
                   // Redo and a second undo each add a notification and leave the list with its
                   // three entries, so row 1 is Maifeiertag again for the renaming.
                   QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                   QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
                   grid->setCurrentIndex(grid->model()->index(1, 1));
                   // The entry dialog opens on top of the list, so a second driveModal() is nested
                   // in the first; Return in the inner function accepts the new name and ends it.
                   driveModal([&] { QTest::keyClick(grid, Qt::Key_F2); },
                              [&](QWidget*) {
                                  QAccessibleInterface* name =
                                      accessible(QApplication::focusWidget());
                                  named << name->text(QAccessible::Name)
                                        << name->text(QAccessible::Value);
                                  // The whole old name has to be selected, so that the first key
                                  // typed replaces it.
                                  QCOMPARE(Form3->ui->Edit1->selectedText(),
                                           QStringLiteral("Maifeiertag"));
                                  Form3->ui->Edit1->setText(QStringLiteral("Tag der Arbeit"));
                                  QTest::keyClick(Form3->ui->Edit1, Qt::Key_Return);
                              });
               });
    QCOMPARE(named, QStringList({"Maifeiertag", "Neujahr", "Name of holiday", "Maifeiertag"}));
    // Five changes give five texts in order: delete, undo, redo, undo, rename. Undo and redo name
    // the step they concern, not just the holiday.
    QCOMPARE(notifications, QStringList({"\"Neujahr\" deleted", "Undone: delete \"Neujahr\"",
                                         "Redone: delete \"Neujahr\"", "Undone: delete \"Neujahr\"",
                                         "\"Maifeiertag\" renamed to \"Tag der Arbeit\""}));
    // The notes are no part of the window a screen reader reads through.
    QList<QAccessibleInterface*> controls;
    collect(accessible(Form2), controls);
    for (QAccessibleInterface* control : controls)
        QVERIFY(control->role() != QAccessible::Notification);
}

// Supplies the program's main function. The .moc file is included after it because the class with
// Q_OBJECT is declared in a source file, and its generated code needs the full class definition in
// sight.
PERIODIX_WINDOW_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
