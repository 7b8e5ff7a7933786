#include "core/text.h"
#include "platform/bit_btn.h"
#include "platform/date_picker.h"
#include "platform/edit.h"
#include "window_fixture.h"
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QCalendarWidget>
#include <QSignalSpy>

using namespace periodix::test;

namespace {
// Today in the fixture; the pickers offer 17 Dec 2016 to 12 Dec 2036.
const QDate kToday(2026, 12, 15);

TDateTimePicker* picker1() {
    return control<TDateTimePicker>("DateTimePicker1");
}

// What the period count shows for a period from `start` to today.
QString daysUpToToday(QDate start) {
    return QString::number(std::max<qint64>(0, start.daysTo(kToday) + 1));
}

// The line of text inside a picker.
QLineEdit* dateText(TDateTimePicker* picker) {
    return picker->findChild<QLineEdit*>();
}

// Types keys as a keyboard does: a capital comes with Shift pressed on its own before it.
void type(QWidget* widget, const QString& keys) {
    for (const QChar c : keys) {
        if (c.isUpper()) {
            QTest::keyPress(widget, Qt::Key_Shift);
            QTest::keyClick(widget, c.toLatin1(), Qt::ShiftModifier);
            QTest::keyRelease(widget, Qt::Key_Shift, Qt::ShiftModifier);
        } else {
            QTest::keyClick(widget, c.toLatin1());
        }
    }
}

// Puts a text into the picker's date text as assistive technology does: one replacement of the
// whole text, no key presses.
void putInByAssistiveTechnology(TDateTimePicker* picker, const QString& text) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(picker);
    QVERIFY(iface && iface->editableTextInterface() && iface->textInterface());
    iface->editableTextInterface()->replaceText(0, iface->textInterface()->characterCount(), text);
}

// Puts a text in as a paste over the whole text does.
void paste(TDateTimePicker* picker, const QString& text) {
    dateText(picker)->selectAll();
    dateText(picker)->insert(text);
}
} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void datesShownAndReadBackInTheLocale_data();
    void datesShownAndReadBackInTheLocale();
    void typedDates_data();
    void typedDates();
    void dateTextPutInWhole_data();
    void dateTextPutInWhole();
    void arrowsMoveBetweenAndStepTheParts();
    void escapeDropsWhatWasTyped();
    void stepsOfTheDayCountSelectTheNumber();
    void focusedButtonAnswersEnterAndSpace_data();
    void focusedButtonAnswersEnterAndSpace();
    void calendarOpensFromTheKeyboard_data();
    void calendarOpensFromTheKeyboard();

private:
    // A refusal is told in a message naming the picker, and stays in its tooltip.
    void checkRefusal(TDateTimePicker* picker, bool refused);
    // Starts the windows in a locale with DateTimePicker1 on `shown` and the keyboard focus.
    void start(const QString& locale, QDate shown = kToday);

    std::unique_ptr<WindowFixture> fixture_;
};

void TestKeyboard::cleanup() {
    fixture_.reset();
    restoreWindowState();
}

void TestKeyboard::start(const QString& locale, QDate shown) {
    QLocale::setDefault(QLocale(locale));
    fixture_ = std::make_unique<WindowFixture>(kToday);
    fixture_->start();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    picker1()->setDate(shown);
    picker1()->setFocus(Qt::TabFocusReason);
    QVERIFY(picker1()->hasFocus());
}

void TestKeyboard::checkRefusal(TDateTimePicker* picker, bool refused) {
    QCOMPARE(picker->refusal().isEmpty(), !refused);
    if (!refused) {
        QCoreApplication::processEvents();
        QCOMPARE(fixture_->messages, QStringList());
        return;
    }
    QTRY_COMPARE(fixture_->messages.size(), 1);
    QCOMPARE(fixture_->messages.first(), picker->accessibleName() + ": " + picker->refusal());
    QVERIFY2(picker->toolTip().contains(picker->refusal()), qPrintable(picker->toolTip()));
}

void TestKeyboard::datesShownAndReadBackInTheLocale_data() {
    QTest::addColumn<QString>("locale");
    for (const char* locale : {"C", "en_US", "de_DE", "ja_JP", "en_GB", "fr_FR", "ko_KR", "hu_HU",
                               "bg_BG", "ar_EG", "fi_FI", "zh_CN"})
        QTest::newRow(locale) << locale;
}

void TestKeyboard::datesShownAndReadBackInTheLocale() {
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    const periodix::DateFormat format(periodix::shortDateFormat(), QLocale());
    for (const QDate date : {QDate(2028, 2, 29), QDate(2030, 1, 1), QDate(2035, 12, 31),
                             QDate(2016, 12, 17), QDate(45, 6, 5), QDate(9999, 12, 31)}) {
        const QString text = format.show(periodix::DateParts::of(date)).text;
        QCOMPARE(text, DateToStr(periodix::fromQDate(date)));
        const std::optional<periodix::DateParts> read = format.read(text, 2026);
        QVERIFY2(read, qPrintable(text));
        QCOMPARE(read->date(), date);
    }
}

void TestKeyboard::typedDates_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("keys");
    // Tab after the keys: the focus leaves the picker.
    QTest::addColumn<bool>("thenTab");
    // A null date: the typing is refused and the picker keeps today.
    QTest::addColumn<QDate>("taken");
    const QDate leapDay(2028, 2, 29);
    const QDate june5(2030, 6, 5);
    const QDate none;
    // d MMM yyyy
    QTest::newRow("C 29 Feb 2028") << "C"
                                   << "29 Feb 2028" << false << leapDay;
    QTest::newRow("C month as number") << "C"
                                       << "29 2 2028" << false << leapDay;
    QTest::newRow("C no separators") << "C"
                                     << "29022028" << false << leapDay;
    QTest::newRow("C 05 Jun 2030") << "C"
                                   << "05 Jun 2030" << false << june5;
    QTest::newRow("C 1 jan 2030") << "C"
                                  << "1 jan 2030" << false << QDate(2030, 1, 1);
    QTest::newRow("C 31 Dec 2035") << "C"
                                   << "31 Dec 2035" << false << QDate(2035, 12, 31);
    QTest::newRow("C two-digit year") << "C"
                                      << "5 Jun 30" << true << june5;
    QTest::newRow("C range start") << "C"
                                   << "17 Dec 2016" << false << QDate(2016, 12, 17);
    QTest::newRow("C before the range") << "C"
                                        << "16 Dec 2016" << false << none;
    QTest::newRow("C 29 Feb 2027") << "C"
                                   << "29 Feb 2027" << false << none;
    // M/d/yyyy
    QTest::newRow("en_US 2/29/2028") << "en_US"
                                     << "2/29/2028" << false << leapDay;
    QTest::newRow("en_US leading zeros") << "en_US"
                                         << "02/29/2028" << false << leapDay;
    QTest::newRow("en_US no separators") << "en_US"
                                         << "02292028" << false << leapDay;
    QTest::newRow("en_US 12/24/2030") << "en_US"
                                      << "12/24/2030" << false << QDate(2030, 12, 24);
    QTest::newRow("en_US 6/5/2030") << "en_US"
                                    << "6/5/2030" << false << june5;
    QTest::newRow("en_US 1/1/2030") << "en_US"
                                    << "1/1/2030" << false << QDate(2030, 1, 1);
    QTest::newRow("en_US range end") << "en_US"
                                     << "12/12/2036" << false << QDate(2036, 12, 12);
    QTest::newRow("en_US after the range") << "en_US"
                                           << "12/13/2036" << false << none;
    QTest::newRow("en_US 4/31/2030") << "en_US"
                                     << "4/31/2030" << false << none;
    // dd.MM.yyyy
    QTest::newRow("de_DE 29.02.2028") << "de_DE"
                                      << "29.02.2028" << false << leapDay;
    QTest::newRow("de_DE no leading zeros") << "de_DE"
                                            << "29.2.2028" << false << leapDay;
    QTest::newRow("de_DE no separators") << "de_DE"
                                         << "29022028" << false << leapDay;
    QTest::newRow("de_DE 03.05.2030") << "de_DE"
                                      << "03.05.2030" << false << QDate(2030, 5, 3);
    QTest::newRow("de_DE 3.5.2030") << "de_DE"
                                    << "3.5.2030" << false << QDate(2030, 5, 3);
    QTest::newRow("de_DE 01.01.2030") << "de_DE"
                                      << "01.01.2030" << false << QDate(2030, 1, 1);
    QTest::newRow("de_DE 31.12.2035") << "de_DE"
                                      << "31.12.2035" << false << QDate(2035, 12, 31);
    QTest::newRow("de_DE year only") << "de_DE"
                                     << "..2030" << false << QDate(2030, 12, 15);
    // yyyy/MM/dd
    QTest::newRow("ja_JP 2028/02/29") << "ja_JP"
                                      << "2028/02/29" << false << leapDay;
    QTest::newRow("ja_JP no leading zeros") << "ja_JP"
                                            << "2028/2/29" << false << leapDay;
    QTest::newRow("ja_JP no separators") << "ja_JP"
                                         << "20280229" << false << leapDay;
    QTest::newRow("ja_JP 2030/1/1") << "ja_JP"
                                    << "2030/1/1" << true << QDate(2030, 1, 1);
    QTest::newRow("ja_JP 2035/12/31") << "ja_JP"
                                      << "2035/12/31" << false << QDate(2035, 12, 31);
    QTest::newRow("ja_JP 2027/02/29") << "ja_JP"
                                      << "2027/02/29" << false << none;
    QTest::newRow("ja_JP after the range") << "ja_JP"
                                           << "2037/01/01" << false << none;
}

void TestKeyboard::typedDates() {
    QFETCH(QString, locale);
    QFETCH(QString, keys);
    QFETCH(bool, thenTab);
    QFETCH(QDate, taken);
    start(locale);
    auto* picker = picker1();
    QSignalSpy changes(picker, &TDateTimePicker::Change);
    type(picker, keys);
    if (thenTab) {
        QTest::keyClick(picker, Qt::Key_Tab);
        QVERIFY(!picker->hasFocus());
    }
    const QDate shown = taken.isValid() ? taken : kToday;
    QCOMPARE(picker->date(), shown);
    QCOMPARE(picker->text(), DateToStr(periodix::fromQDate(shown)));
    // The count follows the date shown.
    QCOMPARE(control<TEdit>("Edit1")->text(), daysUpToToday(shown));
    QCOMPARE(changes.count(), taken.isValid() && taken != kToday ? 1 : 0);
    checkRefusal(picker, !taken.isValid());
}

void TestKeyboard::dateTextPutInWhole_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("byPaste");
    QTest::addColumn<QString>("text");
    // A null date: refused, the picker keeps the date it had.
    QTest::addColumn<QDate>("taken");
    const QDate june5(2030, 6, 5);
    for (const bool byPaste : {false, true}) {
        const char* how = byPaste ? "pasted" : "set by assistive technology";
        auto row = [&](const char* name) -> QTestData& {
            return QTest::addRow("%s, %s", name, how);
        };
        row("C far from the range start") << "C" << byPaste << "14 Jun 2036" << QDate(2036, 6, 14);
        row("C ISO 8601") << "C" << byPaste << "2030-06-05" << june5;
        row("C beyond the range") << "C" << byPaste << "14 Jun 2037" << QDate();
        row("C 31 Feb") << "C" << byPaste << "31 Feb 2030" << QDate();
        row("C no date") << "C" << byPaste << "next Friday" << QDate();
        row("en_US short format") << "en_US" << byPaste << "6/5/30" << june5;
        row("en_US ISO 8601") << "en_US" << byPaste << "2030-06-05" << june5;
        row("en_US ISO 8601 out of range") << "en_US" << byPaste << "2040-06-05" << QDate();
        row("de_DE") << "de_DE" << byPaste << "05.06.2030" << june5;
        row("de_DE 29.02.2027") << "de_DE" << byPaste << "29.02.2027" << QDate();
        row("ja_JP") << "ja_JP" << byPaste << "2030/06/05" << june5;
        row("ja_JP ISO 8601") << "ja_JP" << byPaste << "2030-06-05" << june5;
    }
}

void TestKeyboard::dateTextPutInWhole() {
    QFETCH(QString, locale);
    QFETCH(bool, byPaste);
    QFETCH(QString, text);
    QFETCH(QDate, taken);
    // Near the start of the range, far from the dates put in.
    const QDate before(2016, 12, 20);
    start(locale, before);
    auto* picker = picker1();
    QSignalSpy changes(picker, &TDateTimePicker::Change);
    if (byPaste)
        paste(picker, text);
    else
        putInByAssistiveTechnology(picker, text);
    const QDate shown = taken.isValid() ? taken : before;
    QCOMPARE(picker->date(), shown);
    QCOMPARE(picker->text(), DateToStr(periodix::fromQDate(shown)));
    QCOMPARE(control<TEdit>("Edit1")->text(), daysUpToToday(shown));
    QCOMPARE(changes.count(), taken.isValid() ? 1 : 0);
    checkRefusal(picker, !taken.isValid());
    // Leaving the picker changes nothing more.
    QTest::keyClick(picker, Qt::Key_Tab);
    QCOMPARE(picker->date(), shown);
    QCOMPARE(picker->text(), DateToStr(periodix::fromQDate(shown)));
    QCOMPARE(changes.count(), taken.isValid() ? 1 : 0);
}

void TestKeyboard::arrowsMoveBetweenAndStepTheParts() {
    start("en_US"); // M/d/yyyy: 12/15/2026
    auto* picker = picker1();
    auto selected = [picker] { return dateText(picker)->selectedText(); };
    QCOMPARE(selected(), QStringLiteral("12"));
    QTest::keyClick(picker, Qt::Key_Right);
    QCOMPARE(selected(), QStringLiteral("15"));
    QTest::keyClick(picker, Qt::Key_Up);
    QCOMPARE(picker->date(), QDate(2026, 12, 16));
    QCOMPARE(selected(), QStringLiteral("16"));
    QTest::keyClick(picker, Qt::Key_Right);
    QTest::keyClick(picker, Qt::Key_Right); // stays on the last part
    QTest::keyClick(picker, Qt::Key_Down);
    QCOMPARE(picker->date(), QDate(2025, 12, 16));
    QCOMPARE(selected(), QStringLiteral("2025"));
    QTest::keyClick(picker, Qt::Key_Left);
    QTest::keyClick(picker, Qt::Key_Left);
    QTest::keyClick(picker, Qt::Key_Left);
    QTest::keyClick(picker, Qt::Key_Up);
    QCOMPARE(picker->date(), QDate(2026, 1, 16));
    // Typing a part and going back to it keeps what was typed until the date is taken.
    QTest::keyClicks(picker, "3");
    QTest::keyClick(picker, Qt::Key_Left);
    QCOMPARE(picker->text(), QStringLiteral("3/16/2026"));
    QCOMPARE(picker->date(), QDate(2026, 1, 16));
    QTest::keyClick(picker, Qt::Key_Return);
    QCOMPARE(picker->date(), QDate(2026, 3, 16));
    // Steps stop at the ends of the range.
    QTest::keyClick(picker, Qt::Key_End);
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(picker, Qt::Key_Up);
    QCOMPARE(picker->date(), QDate(2036, 12, 12));
}

void TestKeyboard::escapeDropsWhatWasTyped() {
    start("de_DE");
    auto* picker = picker1();
    QSignalSpy changes(picker, &TDateTimePicker::Change);
    QSignalSpy closed(Form1, &TForm::Closed);
    QTest::keyClicks(picker, "2");
    QCOMPARE(picker->text(), QStringLiteral("02.12.2026"));
    QTest::keyClick(picker, Qt::Key_Backspace);
    QTest::keyClicks(picker, "09");
    QCOMPARE(picker->text(), QStringLiteral("09.12.2026"));
    QTest::keyClick(picker, Qt::Key_Escape);
    QCOMPARE(picker->text(), QStringLiteral("15.12.2026"));
    QCOMPARE(picker->date(), kToday);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(closed.count(), 0);
    // With nothing typed, Esc is the window's again.
    QTest::keyClick(picker, Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
}

void TestKeyboard::stepsOfTheDayCountSelectTheNumber() {
    start("C");
    auto* edit3 = control<TEdit>("Edit3");
    edit3->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit3, Qt::Key_Up);
    QTest::keyClick(edit3, Qt::Key_Up);
    QCOMPARE(edit3->text(), QStringLiteral("2"));
    QCOMPARE(edit3->selectedText(), QStringLiteral("2"));
    // The next digits replace it, as in a spin box.
    QTest::keyClicks(edit3, "15");
    QCOMPARE(edit3->text(), QStringLiteral("15"));
    QCOMPARE(Form1->DayShift, 15);
}

void TestKeyboard::focusedButtonAnswersEnterAndSpace_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestKeyboard::focusedButtonAnswersEnterAndSpace() {
    QFETCH(int, key);
    start("C");
    QSignalSpy closed(Form1, &TForm::Closed);
    auto* cancel = control<TBitBtn>("BitBtn4");
    cancel->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cancel, Qt::Key(key));
    QCOMPARE(closed.count(), 1);
}

void TestKeyboard::calendarOpensFromTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
}

void TestKeyboard::calendarOpensFromTheKeyboard() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    start("C");
    auto* picker = picker1();
    QSignalSpy changes(picker, &TDateTimePicker::Change);
    const auto press = [&] {
        QTest::keyClick(picker, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    };
    press();
    QCalendarWidget* calendar = picker->calendarWidget();
    QVERIFY(calendar->isVisible());
    QCOMPARE(picker->date(), kToday);
    QVERIFY(!QAccessible::queryAccessibleInterface(QApplication::focusWidget())
                 ->text(QAccessible::Name)
                 .isEmpty());
    // Esc closes the calendar only, dropping the day pointed at.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(picker->date(), kToday);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!calendar->isVisible());
    QVERIFY(Form1->isVisible());
    QCOMPARE(picker->date(), kToday);
    QCOMPARE(changes.count(), 0);
    // A day picked in it is the picker's date.
    press();
    QVERIFY(calendar->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!calendar->isVisible());
    QCOMPARE(picker->date(), kToday.addDays(1));
    QCOMPARE(changes.count(), 1);
}

PERIODIX_WINDOW_TEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
