// The holiday list window and the holiday entry dialog, driven as the user drives them: modal
// windows are handled from a timer armed before they open.

#include "core/files.h"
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
#include <QApplication>
#include <QTest>

using namespace periodix::test;

namespace {

// Key by key, with the text a keyboard would send (QTest::keyClicks only knows Latin-1).
void typeText(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = text.at(i).isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, units),
                            Qt::NoModifier);
        i += units;
    }
}

TEdit* nameEdit() {
    return Form3->ui->Edit1;
}

enum class CloseBy { Enter, Esc, OkButton };

// " Add holiday in list": pick the day, type the name, close the dialog. Returns false if no
// dialog came up.
bool addThroughDialog(QDate date, const QString& name, CloseBy close = CloseBy::Enter) {
    const QPointer<QWidget> dialog =
        driveModal([] { Form2->ui->BitBtn2->click(); },
                   [&](QWidget*) {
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
    QDate date;
    QString name;
    CloseBy close = CloseBy::Enter;
    int row = 0;
};
Step add(const char* isoDate, const char* name, CloseBy close = CloseBy::Enter) {
    return {Step::Kind::Add, QDate::fromString(QLatin1String(isoDate), Qt::ISODate),
            QString::fromUtf8(name), close, 0};
}
Step del(int row) {
    return {Step::Kind::Delete, {}, {}, CloseBy::Enter, row};
}

// "Delete holiday from list" with grid row `row` selected by a click.
void deleteRow(int row) {
    TStringGrid* grid = Form2->ui->StringGrid1;
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(grid->row(), row);
    Form2->ui->BitBtn3->click();
}

// What the list window should show for `list` ("yyyy-MM-dd|name" entries).
QStringList shownRows(const QStringList& list) {
    QStringList rows;
    for (const QString& entry : list) {
        const QDate date = QDate::fromString(entry.section(QLatin1Char('|'), 0, 0), Qt::ISODate);
        rows << DateToStr(periodix::fromQDate(date)) + QLatin1Char('|') +
                    entry.section(QLatin1Char('|'), 1);
    }
    return rows.isEmpty() ? QStringList{QStringLiteral("|")} : rows;
}

void openList(const std::function<void()>& act) {
    driveModal([] { control<TBitBtn>(Form1, "BitBtn3")->click(); }, [&](QWidget*) { act(); });
}

// The holiday file and anything named after it beside it, by name and kind, without opening
// anything (a named pipe would wait).
QStringList entryKinds(const WindowFixture& fixture) {
    QStringList kinds;
    const QFileInfoList infos =
        QFileInfo(fixture.path("x"))
            .dir()
            .entryInfoList({QStringLiteral("*holidays*")},
                           QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Name);
    for (const QFileInfo& info : infos)
        kinds << info.fileName() + (info.isSymLink() ? " -> " + info.symLinkTarget() : "") +
                     (info.isFile() ? QString(" %1 bytes").arg(info.size()) : "");
    return kinds;
}

using Make = void (*)(const QString& path);

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Make)

class TestHolidayEditing : public QObject {
    Q_OBJECT
private slots:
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
    void unreadableHolidayFileIsNeverSavedOver_data();
    void unreadableHolidayFileIsNeverSavedOver();
};

void TestHolidayEditing::windowsAsLaidOut() {
    WindowFixture fixture;
    fixture.start();

    QCOMPARE(Form2->windowTitle(), QStringLiteral("Holidays"));
    QCOMPARE(Form2->size(), QSize(302, 323));
    QCOMPARE(Form2->minimumSize(), Form2->maximumSize());
    // The colour scheme's 3D light colour.
    QCOMPARE(Form2->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Midlight));
    QVERIFY(Form2->ui->Label1->wordWrap());
    QVERIFY(Form2->ui->Label1->text().startsWith(
        QStringLiteral("Attention. Year in this program is not taken into consideration.")));
    QCOMPARE(Form2->ui->BitBtn2->text(), QStringLiteral(" Add holiday in list"));
    QCOMPARE(Form2->ui->BitBtn3->text(), QStringLiteral("Delete holiday from list"));
    QCOMPARE(Form2->ui->BitBtn1->kind(), TBitBtn::Kind::Cancel);
    QCOMPARE(Form2->ui->BitBtn1->text(), QStringLiteral("Cancel"));
    TStringGrid* grid = Form2->ui->StringGrid1;
    QCOMPARE(grid->colCount(), 2);
    QCOMPARE(grid->columnWidth(0), 86);
    QCOMPARE(grid->columnWidth(1), 200);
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
    QCOMPARE(Form3->ui->MonthCalendar1->Date(), EncodeDate(2001, 5, 9));
    QCOMPARE(Form3->ui->MonthCalendar1->monthShown(), 5);
    QCOMPARE(Form3->ui->MonthCalendar1->yearShown(), 2001);

    // Every control can be told apart by assistive technology.
    for (TForm* form : {static_cast<TForm*>(Form2), static_cast<TForm*>(Form3)}) {
        const auto controls = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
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
    driveModal([] { Form2->ui->BitBtn2->click(); },
               [&](QWidget* dialog) {
                   QCOMPARE(dialog, static_cast<QWidget*>(Form3));
                   QCOMPARE(Form3->focusWidget(), nameEdit());
                   QVERIFY(nameEdit()->hasFocus());
                   QCOMPARE(Form3->ui->MonthCalendar1->selectedDate(), QDate(2001, 5, 9));
                   QCOMPARE(nameEdit()->text(), QString());
                   // Typing goes straight into the name.
                   QTest::keyClicks(QApplication::focusWidget(), "Leap day");
                   Form3->ui->MonthCalendar1->setSelectedDate(QDate(2024, 2, 29));
                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                   QVERIFY(!Form3->isVisible());
                   checked = true;
               });
    QVERIFY(checked);
    QCOMPARE(holidays(), QStringList{"2024-02-29|Leap day"});

    // Next opening: the last date picked, the name empty again, the focus on it again.
    checked = false;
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

    QTest::newRow("three dates come in order of month and day, whatever the year")
        << QList<Step>{add("2020-12-25", "Christmas"), add("2023-01-01", "New Year"),
                       add("2019-02-14", "Valentine")}
        << QStringList{"2023-01-01|New Year", "2019-02-14|Valentine", "2020-12-25|Christmas"};
    QTest::newRow("the dialog closed by Esc or by its button adds too")
        << QList<Step>{add("2021-11-11", "Armistice", CloseBy::Esc),
                       add("2021-05-01", "Labour Day", CloseBy::OkButton)}
        << QStringList{"2021-05-01|Labour Day", "2021-11-11|Armistice"};
    QTest::newRow("the same date in the same year renames and keeps the count")
        << QList<Step>{add("2021-05-01", "Labour"), add("2021-03-08", "Women"),
                       add("2021-05-01", "May Day")}
        << QStringList{"2021-03-08|Women", "2021-05-01|May Day"};
    QTest::newRow("names are stored without the blanks around them")
        << QList<Step>{add("2021-07-04", "   Independence Day  ")}
        << QStringList{"2021-07-04|Independence Day"};
    QTest::newRow("a blank name adds nothing and renames nothing")
        << QList<Step>{add("2021-06-01", ""), add("2021-06-01", "    "), add("2021-06-02", "Day"),
                       add("2021-06-02", "   ", CloseBy::Esc)}
        << QStringList{"2021-06-02|Day"};
    // Holidays on the same month and day are exchanged every time they meet.
    QTest::newRow("same day in another year: a second entry, the newer one first")
        << QList<Step>{add("2020-12-25", "A"), add("2021-12-25", "B")}
        << QStringList{"2021-12-25|B", "2020-12-25|A"};
    QTest::newRow("three on the same day: the newest first, the others after it")
        << QList<Step>{add("2020-12-25", "A"), add("2021-12-25", "B"), add("2022-12-25", "C")}
        << QStringList{"2022-12-25|C", "2021-12-25|B", "2020-12-25|A"};
    QTest::newRow("renaming one of two on the same day exchanges them")
        << QList<Step>{add("2020-12-25", "A"), add("2021-12-25", "B"), add("2020-12-25", "A2")}
        << QStringList{"2020-12-25|A2", "2021-12-25|B"};
    QTest::newRow("a later same day bubbles past a holiday between them")
        << QList<Step>{add("2020-01-01", "N"), add("2020-12-25", "X"), add("2021-01-01", "M")}
        << QStringList{"2021-01-01|M", "2020-01-01|N", "2020-12-25|X"};
    QTest::newRow("a same-day pair that an earlier date passes is exchanged twice")
        << QList<Step>{add("2020-03-01", "P"), add("2021-03-01", "Q"), add("2020-01-15", "R")}
        << QStringList{"2020-01-15|R", "2021-03-01|Q", "2020-03-01|P"};
    QTest::newRow("29 February sorts between 28 February and 1 March")
        << QList<Step>{add("2021-03-01", "March"), add("2024-02-29", "Leap"),
                       add("2023-02-28", "Last")}
        << QStringList{"2023-02-28|Last", "2024-02-29|Leap", "2021-03-01|March"};

    QTest::newRow("deleting the only holiday leaves one empty row")
        << QList<Step>{add("2021-08-15", "Assumption"), del(0)} << QStringList{};
    QTest::newRow("deleting with an empty list changes nothing")
        << QList<Step>{del(0)} << QStringList{};
    QTest::newRow("deleting the middle row moves the following ones up")
        << QList<Step>{add("2021-01-01", "One"), add("2021-02-02", "Two"),
                       add("2021-03-03", "Three"), add("2021-04-04", "Four"), del(1)}
        << QStringList{"2021-01-01|One", "2021-03-03|Three", "2021-04-04|Four"};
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
    fixture.start();
    Form2->show();

    for (const Step& step : steps) {
        if (step.kind == Step::Kind::Delete)
            deleteRow(step.row);
        else
            QVERIFY2(addThroughDialog(step.date, step.name, step.close), qPrintable(step.name));
    }
    QCOMPARE(holidays(), expected);
    QCOMPARE(gridRows(Form2->ui->StringGrid1), shownRows(expected));
    QVERIFY(fixture.messages.isEmpty());
}

void TestHolidayEditing::sameDayListsTheLowerSlotInTheMainWindow() {
    WindowFixture fixture;
    fixture.start();
    Form2->show();
    QVERIFY(addThroughDialog(QDate(2020, 12, 25), "Old"));
    QVERIFY(addThroughDialog(QDate(2021, 12, 25), "New"));
    QCOMPARE(holidays(), QStringList({"2021-12-25|New", "2020-12-25|Old"}));
    Form2->hide();

    control<TDateTimePicker>(Form1, "DateTimePicker2")->setDate(QDate(2026, 12, 31));
    QCOMPARE(control<TLabel>(Form1, "Label9")->text(), QStringLiteral("1"));
    QCOMPARE(gridRows(control<TStringGrid>(Form1, "StringGrid1")),
             QStringList{DateToStr(EncodeDate(2021, 12, 25)) + "|New"});
}

void TestHolidayEditing::fullListRefusesNewDatesOnly() {
    WindowFixture fixture;
    fixture.start();
    // 99 holidays on the days from 1 January 2021 on.
    periodix::HolidayList list;
    QStringList expected;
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
        fixture.messages.clear();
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
    QVERIFY(addThroughDialog(QDate(2021, 2, 19), "Renamed"));
    QVERIFY(fixture.messages.isEmpty());
    expected[49] = "2021-02-19|Renamed";
    QCOMPARE(holidays(), expected);
    QCOMPARE(Form2->ui->StringGrid1->cell(1, 49), QStringLiteral("Renamed"));

    // After one is deleted, a new date fits again.
    deleteRow(0);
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
    QTest::newRow("typing stops at 200 bytes")
        << QString(210, u'a') << false << QString() << QString(200, u'a');
    QTest::newRow("200 bytes of two-byte letters fit, the next one does not")
        << QString(101, u'é') << false << QString() << QString(100, u'é');
    QTest::newRow("a two-byte letter that would end at byte 201 is refused whole")
        << a199 + u'é' + u'b' << false << QString() << a199 + u'b';
    QTest::newRow("a four-byte character is never split")
        << QString(197, u'a') + QStringLiteral("\U0001F600") << false << QString()
        << QString(197, u'a');
    QTest::newRow("a pasted text keeps what fits, whole characters only")
        << QString(100, u'a') << false << QString(50, u'€')
        << QString(100, u'a') + QString(33, u'€');
    QTest::newRow("a letter and its accent stay together")
        << QString(198, u'a') << false << QStringLiteral("xe\u0301") << QString(198, u'a') + u'x';
    QTest::newRow("pasting before the text keeps the text")
        << QString(190, u'x') << true << QStringLiteral("ÄÖÜäöü")
        << QStringLiteral("ÄÖÜäö") + QString(190, u'x');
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
                   if (!pasted.isEmpty())
                       nameEdit()->insert(pasted);
                   held = nameEdit()->text();
                   QTest::keyClick(nameEdit(), Qt::Key_Return);
               });
    QCOMPARE(held, expected);
    QVERIFY(periodix::fromDisplay(held).size() <= 200);
    QCOMPARE(Form1->Holidays.HolidayCount, 1);
    QCOMPARE(Form1->Holidays.HolidayNames[1], Trim(periodix::fromDisplay(expected)));

    // The whole name reaches the file.
    fixture.stop();
    const QByteArray name = Trim(periodix::fromDisplay(expected));
    QCOMPARE(fixture.read("holidays.dat"),
             FileBytes().int32(1).date(EncodeDate(2021, 9, 1)).name(name).data);
}

void TestHolidayEditing::roundTripThroughTheMainWindow_data() {
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("list closed by Cancel") << false;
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
    QCOMPARE(label9->text(), QStringLiteral("0"));

    const QString name = QStringLiteral("Name day Ω");
    const QPointer<QWidget> list =
        driveModal([] { control<TBitBtn>(Form1, "BitBtn3")->click(); },
                   [&](QWidget* window) {
                       QCOMPARE(window, static_cast<QWidget*>(Form2));
                       QVERIFY(addThroughDialog(QDate(2001, 12, 15), name));
                       QCOMPARE(gridRows(Form2->ui->StringGrid1),
                                QStringList{DateToStr(EncodeDate(2001, 12, 15)) + '|' + name});
                       if (byEsc)
                           QTest::keyClick(Form2->ui->StringGrid1, Qt::Key_Escape);
                       else
                           QTest::mouseClick(Form2->ui->BitBtn1, Qt::LeftButton);
                       QVERIFY(!Form2->isVisible());
                   });
    QCOMPARE(list.data(), static_cast<QWidget*>(Form2));

    // The period (today only) was counted again, with the new holiday in it.
    QCOMPARE(Form1->CalcMode, 2);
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
    const QByteArray untrimmed =
        FileBytes().int32(1).date(EncodeDate(2001, 5, 9)).name(" Old ").data;
    fixture.write("holidays.dat", untrimmed);
    fixture.start();
    openList([] {});
    QCOMPARE(fixture.read("holidays.dat"), untrimmed);

    openList([] { QVERIFY(addThroughDialog(QDate(2001, 12, 25), "New")); });
    const QByteArray both = FileBytes()
                                .int32(2)
                                .date(EncodeDate(2001, 5, 9))
                                .date(EncodeDate(2001, 12, 25))
                                .name("Old")
                                .name("New")
                                .data;
    QCOMPARE(fixture.read("holidays.dat"), both);
    openList([] { deleteRow(1); });
    QCOMPARE(fixture.read("holidays.dat"),
             FileBytes().int32(1).date(EncodeDate(2001, 5, 9)).name("Old").data);
    QCOMPARE(fixture.messages, QStringList());
}

void TestHolidayEditing::unreadableHolidayFileIsNeverSavedOver_data() {
    QTest::addColumn<Make>("make");
    QTest::addColumn<bool>("failingDisk");
    const auto makeFile = [](const QString& path) {
        QVERIFY(writeFileBytes(path, FileBytes().int32(1).date(1.0).name("kept").data));
    };
    QTest::newRow("input/output error") << Make(makeFile) << true;
    QTest::newRow("named pipe") << Make(makeNamedPipe) << false;
    QTest::newRow("link to /dev/zero") << Make(linkToZeros) << false;
    QTest::newRow("link to itself") << Make(linkToItself) << false;
}

// A holiday file that is there but could not be read: start-up says so, the holidays entered
// cannot be saved and that is said once, and the file is never replaced.
void TestHolidayEditing::unreadableHolidayFileIsNeverSavedOver() {
    QFETCH(Make, make);
    QFETCH(bool, failingDisk);
    WindowFixture fixture;
    make(fixture.path("holidays.dat"));
    const QStringList before = entryKinds(fixture);
    if (failingDisk)
        periodix::setReadCall(failingRead);
    fixture.start();
    QCOMPARE(fixture.messages.size(), 1);
    QVERIFY2(fixture.messages[0].startsWith("Cannot read the holidays from"),
             qPrintable(fixture.messages[0]));
    QVERIFY(Form1->KeepHolidayFile);

    openList([] { QVERIFY(addThroughDialog(QDate(2001, 12, 25), "New")); });
    QCOMPARE(fixture.messages.size(), 2);
    QVERIFY2(fixture.messages[1].startsWith("The holidays were not saved: \"" +
                                            fixture.path("holidays.dat") + "\" could not be read"),
             qPrintable(fixture.messages[1]));
    fixture.stop();
    QCOMPARE(fixture.messages.size(), 2);
    QCOMPARE(entryKinds(fixture), before);
    periodix::setReadCall(nullptr);
    if (failingDisk)
        QCOMPARE(fixture.read("holidays.dat"), FileBytes().int32(1).date(1.0).name("kept").data);
}

PERIODIX_WINDOW_TEST_MAIN(TestHolidayEditing)
#include "test_holiday_editing.moc"
