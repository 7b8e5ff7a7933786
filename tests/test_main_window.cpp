/*
 * Drives the real main window through start-up, user input and shutdown, and checks what its
 * controls, messages and holiday file then hold. A test builds its own WindowFixture, writes a
 * holiday file first if it needs one, and calls start() before it touches Form1 or looks up a
 * control. Input goes in through named controls, or straight into Form1's table in one case, and
 * results are read back as text. Two calculations share the labels and the grid, so it matters
 * which ran last: CalcMode 1 stands for the period count, 2 for the offset search.
 */
#include "core/holiday_file.h"
#include "platform/bit_btn.h"
#include "platform/check_box.h"
#include "platform/date_picker.h"
#include "platform/edit.h"
#include "platform/label.h"
#include "platform/string_grid.h"
#include "window_fixture.h"
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <limits>
#include <utility>

using namespace periodix::test;

namespace {
// The qualified name is needed: inside this namespace the plain name finds this function first,
// which hides the fixture's version that takes a grid.
QStringList gridRows() {
    return periodix::test::gridRows(control<TStringGrid>("StringGrid1"));
}
// Clicks the middle of a control through its window, so the click lands where a user's would.
void clickInWindow(QWidget* widget) {
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(window, widget->rect().center()));
}
// Both dates recount on their own, so between the two calls the window counts the new start
// against the old end. Read results after this returns, not in between.
void setPeriod(QDate start, QDate end) {
    // QDateEdit::setDate behaves as the user's change: it raises Change.
    control<TDateTimePicker>("DateTimePicker1")->setDate(start);
    control<TDateTimePicker>("DateTimePicker2")->setDate(end);
}
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, even when a check failed. The
    // fixture is a local of the test, so it is already destroyed by then.
    void cleanup() { restoreWindowState(); }
    void startUpState();
    void boxesRecountThePeriod();
    void holidaysMetAreListed();
    void slotsNamingNoDayMatchNothing_data();
    void slotsNamingNoDayMatchNothing();
    void calcModeFollowsTheRowLastUsed();
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();
    void enterClosesNothing();
    void shutdownWritesTheHolidayFile();
    void damagedHolidayFileIsReportedAndKept();
    void failedSaveAtShutdownIsReported();
};

void TestMainWindow::startUpState() {
    WindowFixture fixture; // Tuesday 15 December 2026
    fixture.start();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Periodix 1.1"));
    QCOMPARE(Form1->size(), QSize(361, 285));
    QCOMPARE(Form1->CalcMode, 1);
    QCOMPARE(control<TEdit>("Edit1")->text(), QStringLiteral("1"));
    QCOMPARE(control<TEdit>("Edit2")->text(), QString());
    QCOMPARE(control<TEdit>("Edit3")->text(), QStringLiteral("0"));
    // The labels run from Sunday to Saturday, then holidays. The period is today alone with both
    // ends included, so Tuesday shows 1, as does Edit1.
    QCOMPARE(countLabels(), QStringList({"0", "0", "1", "0", "0", "0", "0", "0"}));
    QCOMPARE(control<TLabel>("Label9")->palette().color(QPalette::WindowText), QColor(Qt::black));
    // With no holiday met the grid still has one row of two blank cells, which gridRows joins with
    // a bar.
    QCOMPARE(gridRows(), QStringList({"|"}));
    const QDate today(2026, 12, 15);
    for (const char* name : {"DateTimePicker1", "DateTimePicker2", "DateTimePicker3"}) {
        auto* picker = control<TDateTimePicker>(name);
        QCOMPARE(picker->date(), today);
        QCOMPARE(picker->minimumDate(), today.addDays(-3650));
        QCOMPARE(picker->maximumDate(), today.addDays(3650));
    }
    for (auto* box : Form1->findChildren<TCheckBox*>())
        QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
    QCOMPARE(Form1->focusWidget(), control<TDateTimePicker>("DateTimePicker1"));
    QVERIFY(fixture.messages.isEmpty());
}

void TestMainWindow::boxesRecountThePeriod() {
    WindowFixture fixture;
    fixture.start();
    setPeriod(QDate(2026, 12, 14), QDate(2026, 12, 27)); // Monday to Sunday, two weeks
    // Both ends count: 27 - 14 + 1 = 14 days.
    QCOMPARE(control<TEdit>("Edit1")->text(), QStringLiteral("14"));
    control<TCheckBox>("CheckBox8")->click(); // Saturday
    control<TCheckBox>("CheckBox9")->click(); // Sunday
    // Two Saturdays and two Sundays drop out: 14 - 4 = 10.
    QCOMPARE(control<TEdit>("Edit1")->text(), QStringLiteral("10"));
    // A cleared weekday shows 0, not the number of days it left out.
    QCOMPARE(countLabels(), QStringList({"0", "2", "2", "2", "2", "2", "0", "0"}));
    // A tick set by the program recounts as well.
    control<TCheckBox>("CheckBox8")->setChecked(true);
    QCOMPARE(control<TEdit>("Edit1")->text(), QStringLiteral("12"));
    // Start after end counts nothing.
    setPeriod(QDate(2026, 12, 20), QDate(2026, 12, 19));
    QCOMPARE(control<TEdit>("Edit1")->text(), QStringLiteral("0"));
    QCOMPARE(countLabels(), QStringList({"0", "0", "0", "0", "0", "0", "0", "0"}));
}

void TestMainWindow::holidaysMetAreListed() {
    WindowFixture fixture;
    // The file has to be in place before start(), which is when the window reads it.
    fixture.write("holidays.dat",
                  periodix::encodeHolidays(holidayList(
                      {{day(2001, 1, 1), "New Year"}, {day(2001, 12, 25), "Christmas"}})));
    fixture.start();
    // Christmas 2026 (Friday), New Year 2027 (Friday), Christmas 2027 (Saturday).
    setPeriod(QDate(2026, 12, 1), QDate(2027, 12, 31));
    // A row shows the date as stored in the list, with its year 2001, and not the day it was met
    // on. Rows follow the order of the days, so Christmas appears twice in this period.
    QCOMPARE(gridRows(),
             QStringList({"12/25/2001|Christmas", "1/1/2001|New Year", "12/25/2001|Christmas"}));
    auto* label9 = control<TLabel>("Label9");
    QCOMPARE(label9->text(), QStringLiteral("3"));
    QCOMPARE(label9->palette().color(QPalette::WindowText), QColor(Qt::red));
    // 31 days of December 2026 plus the 365 of 2027.
    QCOMPARE(control<TEdit>("Edit1")->text(), QStringLiteral("396"));
    control<TCheckBox>("CheckBox10")->click(); // holidays no longer count as days
    QCOMPARE(control<TEdit>("Edit1")->text(), QStringLiteral("393"));
    // The period count lists a holiday only while its weekday is ticked. The offset search
    // differs: it lists holidays on cleared weekdays too.
    control<TCheckBox>("CheckBox8")->click(); // Saturday cleared: Christmas 2027 drops out
    QCOMPARE(gridRows(), QStringList({"12/25/2001|Christmas", "1/1/2001|New Year"}));
    QCOMPARE(label9->text(), QStringLiteral("2"));
}

void TestMainWindow::slotsNamingNoDayMatchNothing_data() {
    QTest::addColumn<double>("bad");
    constexpr double inf = std::numeric_limits<double>::infinity();
    // NaN compares false with everything, so a range check that merely asks "too small or too
    // large" would let it through.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinity") << inf;
    QTest::newRow("minus infinity") << -inf;
    QTest::newRow("1e300") << 1e300;
    // This row and the next lie one day outside the years 1 to 9999, the nearest misses at either
    // end.
    QTest::newRow("1 January 10000") << 2958466.0;
    QTest::newRow("31 December of the year 0") << -693594.0;
}

// Slots of the table that name no calendar day match nothing, and a count beyond the 99 slots is
// taken as 99: both calculations show exactly what the table of the sound holidays alone shows.
void TestMainWindow::slotsNamingNoDayMatchNothing() {
    QFETCH(double, bad);
    WindowFixture fixture;
    fixture.start();
    setPeriod(QDate(2026, 12, 1), QDate(2027, 12, 31));
    control<TDateTimePicker>("DateTimePicker3")->setDate(QDate(2026, 12, 20));
    control<TEdit>("Edit3")->setText(QStringLiteral("200"));
    // Runs both calculations on a table and returns all they show. The period's labels and grid
    // must be read before DPCount(), which writes its own figures over them.
    const auto shown = [](const HolidayTable& table) {
        Form1->Holidays = table;
        Form1->DCount();
        QStringList seen =
            QStringList{control<TEdit>("Edit1")->text()} + countLabels() + gridRows();
        Form1->DPCount();
        return seen + QStringList{control<TEdit>("Edit2")->text()} + countLabels() + gridRows();
    };

    const periodix::HolidayList sound = holidayList({{day(2001, 1, 1), "New Year"},
                                                     {day(2001, 7, 4), "Independence Day"},
                                                     {day(2001, 12, 25), "Christmas"}});
    HolidayTable mixed;
    mixed.HolidayCount = 5000; // taken as 99
    // Slots count from 1, so the loop fills 1 to 99 and the three sound holidays then replace
    // their slots.
    for (int i = 1; i <= HolidayTable::kMaxHolidays; ++i) {
        mixed.HolidayDates[i] = bad;
        mixed.HolidayNames[i] = "No day";
    }
    // First, middle and last slot: a scan that gives up at the first bad slot, or stops one short
    // of the end, loses a holiday. Their order is that of the sound table, so the two results can
    // be compared row by row.
    for (const auto& [slot, holiday] : {std::pair{1, sound[0]}, {50, sound[1]}, {99, sound[2]}}) {
        mixed.HolidayDates[slot] = holiday.serial();
        mixed.HolidayNames[slot] = holiday.name;
    }
    const QStringList withBadSlots = shown(mixed);
    // This run comes last, so the grid checked further down is the one it left behind.
    const QStringList soundOnly = shown(holidayTable(sound));
    QCOMPARE(withBadSlots, soundOnly);
    // What the offset search met on its way: each sound holiday, the one in slot 99 included.
    QCOMPARE(gridRows(), QStringList({"12/25/2001|Christmas", "1/1/2001|New Year",
                                      "7/4/2001|Independence Day"}));
    QVERIFY(fixture.messages.isEmpty());
}

void TestMainWindow::calcModeFollowsTheRowLastUsed() {
    WindowFixture fixture;
    fixture.start();
    auto* edit1 = control<TEdit>("Edit1");
    auto* edit2 = control<TEdit>("Edit2");
    auto* picker3 = control<TDateTimePicker>("DateTimePicker3");

    // The offset is still 0 and Friday is ticked, so the result is the start date itself.
    picker3->setDate(QDate(2026, 12, 18));
    QCOMPARE(Form1->CalcMode, 2);
    QCOMPARE(edit2->text(), QStringLiteral("12/18/2026"));

    // A period date changed from the keyboard counts the period once, without changing mode.
    auto* picker1 = control<TDateTimePicker>("DateTimePicker1");
    picker1->setFocus();
    // The Down key changes the section that is current; on the day section it turns 15 into 14.
    picker1->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(picker1, Qt::Key_Down);
    QCOMPARE(picker1->date(), QDate(2026, 12, 14));
    // 14 and 15 December, both included.
    QCOMPARE(edit1->text(), QStringLiteral("2"));
    QCOMPARE(Form1->CalcMode, 2);

    // The boxes now re-run the offset search, not the period count.
    control<TCheckBox>("CheckBox6")->click(); // Thursday
    QCOMPARE(edit1->text(), QStringLiteral("2"));
    QCOMPARE(edit2->text(), QStringLiteral("12/18/2026"));

    // Clicking a period date makes the period count current again; nothing is counted by it.
    clickInWindow(control<TDateTimePicker>("DateTimePicker2"));
    QCOMPARE(control<TDateTimePicker>("DateTimePicker2")->date(), QDate(2026, 12, 15));
    QCOMPARE(Form1->CalcMode, 1);
    // The period is 14 and 15 December, so without Monday one day is left. A changed Edit1 proves
    // that the box ran the period count again.
    control<TCheckBox>("CheckBox3")->click(); // Monday
    QCOMPARE(edit1->text(), QStringLiteral("1"));
}

// The rows hold functions because Qt Test builds the table before the test body creates the
// window. The controls are looked up when the action runs.
void TestMainWindow::closingEndsTheProgram_data() {
    QTest::addColumn<Action>("close");
    QTest::newRow("Esc") << Action(
        [] { QTest::keyClick(control<TDateTimePicker>("DateTimePicker1"), Qt::Key_Escape); });
    QTest::newRow("Cancel button") << Action([] { control<TBitBtn>("BitBtn4")->click(); });
    QTest::newRow("hidden Cancel button") << Action([] { control<TBitBtn>("BitBtn1")->click(); });
    QTest::newRow("window manager") << Action([] { Form1->close(); });
}

void TestMainWindow::closingEndsTheProgram() {
    QFETCH(Action, close);
    WindowFixture fixture;
    fixture.start();
    // The spy has to be attached before the action, or the signal would be missed. Exactly one is
    // expected, so a way of closing that runs the close twice fails as well.
    QSignalSpy closed(Form1, &TForm::Closed);
    close();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!Form1->isVisible());
}

// Return and the keypad's Enter are separate keys in Qt, and either could press a dialog's default
// button, so both are sent to a date picker, an edit and a check box.
void TestMainWindow::enterClosesNothing() {
    WindowFixture fixture;
    fixture.start();
    QSignalSpy closed(Form1, &TForm::Closed);
    for (const char* name : {"DateTimePicker1", "Edit3", "CheckBox3"}) {
        auto* widget = control<QWidget>(name);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        QTest::keyClick(widget, Qt::Key_Enter, Qt::KeypadModifier);
    }
    QCOMPARE(closed.count(), 0);
    QVERIFY(Form1->isVisible());
}

void TestMainWindow::shutdownWritesTheHolidayFile() {
    WindowFixture fixture;
    fixture.start();
    fixture.stop();
    // An empty list is written as four zero bytes and nothing else.
    QCOMPARE(fixture.read("holidays.dat"), QByteArray(4, '\0'));
    QVERIFY(Form1 == nullptr && Form2 == nullptr && Form3 == nullptr && AboutBox == nullptr);

    // A file written elsewhere, with a time of day and a name that is no valid UTF-8, comes
    // back byte for byte.
    HolidayTable t =
        holidayTable(holidayList({{day(1999, 3, 8), "Women's day"}, {day(2005, 5, 9), "x"}}));
    // The fraction of a serial is the time of day, so 0.25 is six in the morning. Rounding the
    // value to a whole day while loading would change the saved bytes.
    t.HolidayDates[1] += 0.25;
    t.HolidayNames[2] = QByteArray("\xC9t\xE9\xFF", 4);
    const QByteArray bytes = periodix::encodeHolidays(t.list());
    fixture.write("holidays.dat", bytes);
    fixture.start();
    // Shows that both records were really loaded before stop() is asked to write them back.
    QCOMPARE(Form1->Holidays.HolidayCount, 2);
    fixture.stop();
    QCOMPARE(fixture.read("holidays.dat"), bytes);
}

void TestMainWindow::damagedHolidayFileIsReportedAndKept() {
    WindowFixture fixture;
    QByteArray bytes = periodix::encodeHolidays(holidayList({{day(2001, 1, 1), "New Year"}}));
    bytes.chop(3); // the name is cut short
    fixture.write("holidays.dat", bytes);
    fixture.start();
    QCOMPARE(fixture.messages.size(), 1);
    QVERIFY2(fixture.messages.first().contains("holidays.dat"),
             qPrintable(fixture.messages.first()));
    // The backup must equal the damaged input byte for byte; it is checked again after stop(),
    // because shutdown must not touch it.
    QCOMPARE(fixture.read("holidays.dat.bak"), bytes);
    fixture.stop();
    QCOMPARE(fixture.read("holidays.dat.bak"), bytes);
}

void TestMainWindow::failedSaveAtShutdownIsReported() {
    WindowFixture fixture;
    // The window starts without a holiday file, and the folder is made afterwards, so the one
    // message expected comes from saving and not from loading.
    fixture.start();
    // A folder where the file should go: the save cannot replace it.
    QVERIFY(QDir(fixture.path(".")).mkdir("holidays.dat"));
    fixture.stop();
    QCOMPARE(fixture.messages.size(), 1);
    QVERIFY2(fixture.messages.first().contains("holidays.dat"),
             qPrintable(fixture.messages.first()));
    QVERIFY(QFileInfo(fixture.path("holidays.dat")).isDir());
}

PERIODIX_WINDOW_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
