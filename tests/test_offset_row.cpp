/*
 * Tests the window's offset row, where a start date and a number of days in Edit3 give a result
 * date in Edit2. init() builds a fixture but does not start it, so a test can first write a
 * holiday file or change the locale, then call start(). Text reaches Edit3 by key presses, by a
 * simulated paste or by the arrows, and a change that holds a number stores it in DayShift,
 * switches CalcMode to 2 and searches again. Junk and blank text must leave the earlier figures
 * standing.
 */
#include "core/holiday_file.h"
#include "platform/check_box.h"
#include "platform/date_picker.h"
#include "platform/edit.h"
#include "platform/string_grid.h"
#include "platform/up_down.h"
#include "window_fixture.h"
#include <QTest>

using namespace periodix::test;

namespace {
// Looked up at every call, because each test has a window of its own and a stored pointer would
// outlive it.
TEdit* edit3() {
    return control<TEdit>("Edit3");
}
QString result() {
    return control<TEdit>("Edit2")->text();
}
// Replaces the edit's whole text as a paste would: no key presses, one change.
void paste(const QString& text) {
    // insert() replaces the selection; without it the text would be added to what is already
    // there, such as "7" next to the initial "0".
    edit3()->selectAll();
    edit3()->insert(text);
}
} // namespace

class TestOffsetRow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedDigitsSearch();
    void clampedTexts_data();
    void clampedTexts();
    void pastedJunkIsReportedAndChangesNothing();
    void blankTextChangesNothing();
    void arrowsStepWithoutGroupSeparators();
    void clearingEveryBoxTicksThemAllAgain();
    void holidaysOnTheWayAreListed();

private:
    // Held by pointer so that cleanup() can destroy the windows before it restores the shared
    // state, and so that each data row starts afresh.
    std::unique_ptr<WindowFixture> fixture_;
};

void TestOffsetRow::init() {
    fixture_ = std::make_unique<WindowFixture>(); // today: Tuesday 15 December 2026
}

void TestOffsetRow::cleanup() {
    fixture_.reset();
    restoreWindowState();
}

void TestOffsetRow::typedDigitsSearch() {
    fixture_->start();
    edit3()->setFocus();
    edit3()->selectAll();
    // A typed minus is dropped as well, although a pasted one is accepted, so "a1-x2 ." becomes 12
    // and not a negative number.
    QTest::keyClicks(edit3(), "a1-x2 ."); // only the digits pass
    QCOMPARE(edit3()->text(), QStringLiteral("12"));
    QCOMPARE(Form1->DayShift, 12);
    QCOMPARE(Form1->CalcMode, 2);
    // Tuesday 15 December plus 12 days. The days passed are 15 to 26 December, which hold one
    // Sunday, one Monday and two of every other weekday.
    QCOMPARE(result(), QStringLiteral("12/27/2026"));
    // Sunday to Saturday, then Holidays: the days before the result day, start included.
    QCOMPARE(countLabels(), QStringList({"1", "1", "2", "2", "2", "2", "2", "0"}));
    // Deleting a digit is a change like typing one: "12" becomes "1" and the search runs again,
    // now passing only Tuesday the 15th.
    QTest::keyClick(edit3(), Qt::Key_Backspace);
    QCOMPARE(edit3()->text(), QStringLiteral("1"));
    QCOMPARE(result(), QStringLiteral("12/16/2026"));
    QCOMPARE(countLabels(), QStringList({"0", "0", "1", "0", "0", "0", "0", "0"}));
}

void TestOffsetRow::clampedTexts_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("shift");
    QTest::newRow("5000") << "5000"
                          << "3650" << 3650;
    // The limit itself is allowed and stays as it is.
    QTest::newRow("3650") << "3650"
                          << "3650" << 3650;
    QTest::newRow("-3651") << "-3651"
                           << "-3650" << -3650;
    // A number too large for an int is still a number: it must end at the limit, not be reported
    // as invalid or wrap round to some other value.
    QTest::newRow("beyond 32 bits") << "99999999999999999999"
                                    << "3650" << 3650;
    QTest::newRow("beyond 32 bits, negative") << "-99999999999"
                                              << "-3650" << -3650;
    // The value is within the limits, so the text is left as pasted, blanks included, while the
    // number is read without them.
    QTest::newRow("blanks around") << " 42 "
                                   << " 42 " << 42;
}

void TestOffsetRow::clampedTexts() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, shift);
    fixture_->start();
    // The texts are pasted because typing would filter out the minus signs and blanks.
    paste(typed);
    QCOMPARE(edit3()->text(), shown);
    QCOMPARE(Form1->DayShift, shift);
    QCOMPARE(Form1->CalcMode, 2);
    QVERIFY(fixture_->messages.isEmpty());
}

void TestOffsetRow::pastedJunkIsReportedAndChangesNothing() {
    fixture_->start();
    paste("7");
    const QString before = result();
    control<TDateTimePicker>("DateTimePicker1")->setDate(QDate(2026, 12, 1));
    auto* picker1 = control<TDateTimePicker>("DateTimePicker1");
    // Changing the date leaves CalcMode at 2; it takes a real click to set it to 1. Starting from
    // 1 shows that junk does not switch the mode either.
    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {},
                      picker1->mapTo(Form1, picker1->rect().center()));
    QCOMPARE(Form1->CalcMode, 1);
    const QString edit1 = control<TEdit>("Edit1")->text();
    const QStringList labels = countLabels();
    paste("12abc");
    // Compares the whole list, so a second report for the same paste would fail too.
    QCOMPARE(fixture_->messages, QStringList({"'12abc' is not a valid integer value"}));
    QCOMPARE(Form1->DayShift, 7);
    QCOMPARE(Form1->CalcMode, 1);
    QCOMPARE(result(), before);
    QCOMPARE(control<TEdit>("Edit1")->text(), edit1);
    QCOMPARE(countLabels(), labels);
}

void TestOffsetRow::blankTextChangesNothing() {
    fixture_->start();
    paste("3");
    const QString before = result();
    // Blank text counts as not yet filled in: unlike junk it brings no message, and the last
    // number, 3, stays in force.
    paste("  ");
    QCOMPARE(result(), before);
    QCOMPARE(Form1->DayShift, 3);
    QVERIFY(fixture_->messages.isEmpty());
}

void TestOffsetRow::arrowsStepWithoutGroupSeparators() {
    // German groups thousands with a dot, so a locale-aware step from 999 would show "1.000". The
    // locale is set before start() so that the controls are created under it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    fixture_->start();
    auto* upDown = control<TUpDown>("UpDown1");
    paste("999");
    upDown->step(+1);
    QCOMPARE(edit3()->text(), QStringLiteral("1000"));
    QCOMPARE(Form1->DayShift, 1000);
    // Up and Down keys in the edit step as well, and never past the ends.
    paste("3649");
    // The first press goes from 3649 to 3650 and the second has to change nothing.
    QTest::keyClick(edit3(), Qt::Key_Up);
    QTest::keyClick(edit3(), Qt::Key_Up);
    QCOMPARE(edit3()->text(), QStringLiteral("3650"));
    paste("0");
    QTest::keyClick(edit3(), Qt::Key_Down);
    QCOMPARE(edit3()->text(), QStringLiteral("-1"));
    QCOMPARE(Form1->DayShift, -1);
    paste("-3650");
    upDown->step(-1);
    QCOMPARE(edit3()->text(), QStringLiteral("-3650"));
}

void TestOffsetRow::clearingEveryBoxTicksThemAllAgain() {
    fixture_->start();
    paste("10");
    const QString allTicked = result();
    // Sunday, then Monday to Saturday. Six clicks leave Saturday alone; the seventh would leave no
    // weekday at all, and then every weekday box is ticked again.
    for (const char* name : {"CheckBox9", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6",
                             "CheckBox7", "CheckBox8"})
        control<TCheckBox>(name)->click();
    for (const char* name : {"CheckBox9", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6",
                             "CheckBox7", "CheckBox8"})
        QVERIFY2(control<TCheckBox>(name)->isChecked(), name);
    QCOMPARE(result(), allTicked);
}

void TestOffsetRow::holidaysOnTheWayAreListed() {
    // The Saturday feast is stored first but met second, so the grid rows below show that the
    // order is that of the days, not of the file.
    fixture_->write("holidays.dat", periodix::encodeHolidays(holidayList({
                                        {day(2003, 12, 19), "Saturday feast"}, // Saturday in 2026
                                        {day(2003, 12, 17), "Thursday feast"}, // Thursday in 2026
                                    })));
    fixture_->start();
    control<TCheckBox>("CheckBox10")->click(); // holidays do not count
    control<TCheckBox>("CheckBox8")->click();  // nor Saturdays
    control<TCheckBox>("CheckBox9")->click();  // nor Sundays
    paste("3");
    // Tue 15 (counted 1), Wed 16 (2), Thu 17 holiday skipped, Fri 18 (3), Sat, Sun, Mon 21 (4).
    QCOMPARE(result(), QStringLiteral("12/21/2026"));
    auto* grid = control<TStringGrid>("StringGrid1");
    QCOMPARE(grid->rowCount(), 2);
    // The first index is the column and the second the row; column 1 holds the name.
    QCOMPARE(grid->cell(1, 0), QStringLiteral("Thursday feast"));
    QCOMPARE(grid->cell(1, 1), QStringLiteral("Saturday feast"));
    // The Saturday holiday lies on a cleared weekday: listed, not counted.
    QCOMPARE(countLabels(), QStringList({"0", "0", "1", "1", "1", "1", "0", "1"}));
}

PERIODIX_WINDOW_TEST_MAIN(TestOffsetRow)
#include "test_offset_row.moc"
