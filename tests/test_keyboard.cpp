/*
 * Drives the date pickers, the entry calendar, a button and the holiday list by simulated keys,
 * text replacement, paste and drop, then compares the stored date, the text shown, the day count
 * and the messages. Most tests call start() first, which opens the windows in a given locale with
 * the first picker focused, and reach() may then move the caret to another part. A signal spy is
 * set up only after that, so it counts just what the typing causes. Two tests skip the windows and
 * exercise DateFormat and DateTyping directly. The `_data` functions supply the rows, and
 * cleanup() takes the windows down between them.
 */
#include "core/text.h"
#include "platform/bit_btn.h"
#include "platform/date_entry.h"
#include "platform/date_picker.h"
#include "platform/edit.h"
#include "platform/month_calendar.h"
#include "platform/string_grid.h"
#include "ui_Unit3.h"
#include "window_fixture.h"
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>

using namespace periodix::test;

namespace {
// Today in the fixture; the pickers offer 17 Dec 2016 to 12 Dec 2036.
const QDate kToday(2026, 12, 15);

// Looked up anew on each call, so that no pointer outlives the windows that start() makes for one
// row and cleanup() takes down.
TDateTimePicker* picker1() {
    return control<TDateTimePicker>("DateTimePicker1");
}

// What the period count shows for a period from `start` to today.
QString daysUpToToday(QDate start) {
    // Both ends count, hence the + 1: from today to today is 1, from 20 Dec 2016 it is 3647 + 1 =
    // 3648. A start after today gives a negative number, which is shown as 0.
    return QString::number(std::max<qint64>(0, start.daysTo(kToday) + 1));
}

// The line of text inside a picker.
QLineEdit* dateText(TDateTimePicker* picker) {
    // The picker has no accessor for its line edit here, so it is found as a child. The result is
    // null if there is none, and callers use it without asking.
    return picker->findChild<QLineEdit*>();
}

// Types keys as a keyboard does: a capital comes with Shift pressed on its own before it.
void type(QWidget* widget, const QString& keys) {
    // Goes character by character, so the picker sees separate key events and has to decide after
    // each one whether the date is complete.
    for (const QChar c : keys) {
        // Digits, spaces and separators are not upper case and take the plain branch; in "5 Jun
        // 2030" only the J comes with Shift.
        if (c.isUpper()) {
            // The lone Shift press carries no character. A picker that took it for the end of the
            // typing would lose the "12" already typed in "12Jun2030".
            QTest::keyPress(widget, Qt::Key_Shift);
            QTest::keyClick(widget, c.toLatin1(), Qt::ShiftModifier);
            QTest::keyRelease(widget, Qt::Key_Shift, Qt::ShiftModifier);
        } else {
            // toLatin1() yields 0 for a character outside Latin-1, so the keys in the rows must
            // stay within it.
            QTest::keyClick(widget, c.toLatin1());
        }
    }
}

// Puts a text into the picker's date text as assistive technology does: one replacement of the
// whole text, no key presses.
void putInByAssistiveTechnology(TDateTimePicker* picker, const QString& text) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(picker);
    // QVERIFY returns from the function it stands in, so the replacement below is not reached with
    // a missing interface.
    QVERIFY(iface && iface->editableTextInterface() && iface->textInterface());
    // The end offset is exclusive, so 0 to characterCount() covers the whole text. The picker gets
    // the new text in one step and has no keys from which to tell where a part ends.
    iface->editableTextInterface()->replaceText(0, iface->textInterface()->characterCount(), text);
}

// Puts a text in as a paste over the whole text does.
void paste(TDateTimePicker* picker, const QString& text) {
    // insert() replaces the selection, so selecting everything first makes the new text stand
    // alone instead of landing at the caret. This bypasses the picker's handling of Ctrl+V, which
    // wholeDatePastedOrDroppedOnAPart() covers.
    dateText(picker)->selectAll();
    dateText(picker)->insert(text);
}
} // namespace

// Qt Test runs the private slots in the order declared and pairs each test with the `_data` slot
// of the same name, so the two must be renamed together. Each row gets its own windows: the test
// calls start(), and cleanup() runs after the row. The private functions below are no slots, so
// they are not run as tests.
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
    void wholeDateTypedFromAnyPart_data();
    void wholeDateTypedFromAnyPart();
    void monthNamesTypedFromAnyPart_data();
    void monthNamesTypedFromAnyPart();
    void wholeDatePastedOrDroppedOnAPart_data();
    void wholeDatePastedOrDroppedOnAPart();
    void entryCalendarTakesTypedDates_data();
    void entryCalendarTakesTypedDates();
    void entryCalendarDropsTypingOnEscapeAndTypesAgain();
    void arrowsMoveBetweenAndStepTheParts();
    void escapeDropsWhatWasTyped();
    void stepsOfTheDayCountSelectTheNumber();
    void focusedButtonAnswersEnterAndSpace_data();
    void focusedButtonAnswersEnterAndSpace();
    void calendarOpensFromTheKeyboard_data();
    void calendarOpensFromTheKeyboard();
    void holidayListKeys_data();
    void holidayListKeys();

private:
    // A refusal is told in a message naming the picker, and stays in its tooltip.
    void checkRefusal(TDateTimePicker* picker, bool refused);
    // Starts the windows in a locale with DateTimePicker1 on `shown` and the keyboard focus.
    void start(const QString& locale, QDate shown = kToday);
    // Puts the caret of DateTimePicker1 in a part as the keys `part` do: "Tab" (as start() leaves
    // it), "Shift+Tab" or "Right".
    void reach(const QString& part);

    // Made by start() and dropped by cleanup(), so it lives for one row. It stays null in the
    // tests that open no window, and must not be read there.
    std::unique_ptr<WindowFixture> fixture_;
};

void TestKeyboard::cleanup() {
    // Qt Test calls cleanup() after a failed row too, so a test that returned early at a QCOMPARE
    // leaves no windows to the next. reset() on a null pointer does nothing, which covers the
    // tests without start().
    fixture_.reset();
    restoreWindowState();
}

void TestKeyboard::start(const QString& locale, QDate shown) {
    // Set before the windows are started, because a default-constructed QLocale takes the default
    // of the moment it is made.
    QLocale::setDefault(QLocale(locale));
    fixture_ = std::make_unique<WindowFixture>(kToday);
    fixture_->start();
    // A widget has the keyboard focus only while its window is active, so the setFocus() below
    // would not show in hasFocus() without this wait.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // Done before a test attaches its spy on Change, so moving the picker to `shown` does not
    // count as a change made by the keys.
    picker1()->setDate(shown);
    // The focus reason matters: coming by Tab puts the caret in the first part and selects it,
    // which is the state reach() starts from and "Tab" rows expect, such as "15" selected in "15
    // Dec 2026".
    picker1()->setFocus(Qt::TabFocusReason);
    QVERIFY(picker1()->hasFocus());
}

void TestKeyboard::checkRefusal(TDateTimePicker* picker, bool refused) {
    // With nothing refused the text must be empty, so a refusal left over from earlier typing
    // would show here.
    QCOMPARE(picker->refusal().isEmpty(), !refused);
    if (!refused) {
        // A message may come only once the event loop runs, so pending events are handled before
        // finding that there is none. Without this the check could pass too early.
        QCoreApplication::processEvents();
        QCOMPARE(fixture_->messages, QStringList());
        return;
    }
    // Waits for the message instead of expecting it at once. The size is counted from start(), so
    // a test may cause only one refusal before this call.
    QTRY_COMPARE(fixture_->messages.size(), 1);
    QCOMPARE(fixture_->messages.first(), picker->accessibleName() + ": " + picker->refusal());
    // Checked after the message has been shown, as the tooltip has to keep the reason once the
    // message is gone.
    QVERIFY2(picker->toolTip().contains(picker->refusal()), qPrintable(picker->toolTip()));
}

void TestKeyboard::datesShownAndReadBackInTheLocale_data() {
    QTest::addColumn<QString>("locale");
    // The locales differ in the order of the parts, the separators and the padding: en_US has the
    // month first, de_DE the day, ja_JP the year. A format that loses or swaps a part on the way
    // back fails in at least one of them.
    for (const char* locale : {"C", "en_US", "de_DE", "ja_JP", "en_GB", "fr_FR", "ko_KR", "hu_HU",
                               "bg_BG", "ar_EG", "fi_FI", "zh_CN"})
        QTest::newRow(locale) << locale;
}

void TestKeyboard::datesShownAndReadBackInTheLocale() {
    QFETCH(QString, locale);
    // This test opens no window and so does not use start(); it sets the locale itself, before the
    // format is built from it.
    QLocale::setDefault(QLocale(locale));
    const periodix::DateFormat format(periodix::shortDateFormat(), QLocale());
    // The dates sit at edges: a leap day, the first and last day of a year, the first day the
    // pickers offer, and the years 45 and 9999. Year 45 must come back as 45 and not as 2045, so
    // the text shown has to tell it from a two-digit year.
    for (const QDate date : {QDate(2028, 2, 29), QDate(2030, 1, 1), QDate(2035, 12, 31),
                             QDate(2016, 12, 17), QDate(45, 6, 5), QDate(9999, 12, 31)}) {
        const QString text = format.show(periodix::DateParts::of(date)).text;
        // What the format shows and what DateToStr() gives must be the same text, since the other
        // tests compare picker texts with DateToStr().
        QCOMPARE(text, DateToStr(periodix::fromQDate(date)));
        const std::optional<periodix::DateParts> read = format.read(text, 2026);
        // The optional is empty when the text cannot be read; stopping here keeps the line below
        // from dereferencing it.
        QVERIFY2(read, qPrintable(text));
        QCOMPARE(read->date(), date);
    }
}

// `thenTab` is set just for the rows whose last part could still go on. The other rows must be
// taken, or refused, at their last key.
void TestKeyboard::typedDates_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("keys");
    // Tab after the keys: the focus leaves the picker.
    QTest::addColumn<bool>("thenTab");
    // A null date: the typing is refused and the picker keeps today.
    QTest::addColumn<QDate>("taken");
    // Today's year 2026 is no leap year, so after "29 Feb" the parts make no date until the year
    // is typed. The picker must hold the 29 until then and not cut it to 28.
    const QDate leapDay(2028, 2, 29);
    const QDate june5(2030, 6, 5);
    // A default-constructed QDate is invalid, which is how typedDates() recognises a refusal.
    const QDate none;
    // d MMM yyyy
    QTest::newRow("C 29 Feb 2028") << "C"
                                   << "29 Feb 2028" << false << leapDay;
    // The format shows the month by name, yet its number is taken as well.
    QTest::newRow("C month as number") << "C"
                                       << "29 2 2028" << false << leapDay;
    // Without separators the digits are dealt out by the width of the parts: 29, 02, 2028.
    QTest::newRow("C no separators") << "C"
                                     << "29022028" << false << leapDay;
    QTest::newRow("C 05 Jun 2030") << "C"
                                   << "05 Jun 2030" << false << june5;
    QTest::newRow("C 1 jan 2030") << "C"
                                  << "1 jan 2030" << false << QDate(2030, 1, 1);
    QTest::newRow("C 31 Dec 2035") << "C"
                                   << "31 Dec 2035" << false << QDate(2035, 12, 31);
    // After "30" two more digits could follow to make a four-digit year, so the date is not
    // complete until Tab leaves the picker. Then 30 is read as 2030.
    QTest::newRow("C two-digit year") << "C"
                                      << "5 Jun 30" << true << june5;
    // The first day offered is itself allowed, and the row after it, one day earlier, is refused.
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
    // The same digits as in the C row would not do here: the month comes first, so they split into
    // 02, 29, 2028.
    QTest::newRow("en_US no separators") << "en_US"
                                         << "02292028" << false << leapDay;
    QTest::newRow("en_US 12/24/2030") << "en_US"
                                      << "12/24/2030" << false << QDate(2030, 12, 24);
    // Month first, so this is 5 June; with day and month swapped it would be 6 May.
    QTest::newRow("en_US 6/5/2030") << "en_US"
                                    << "6/5/2030" << false << june5;
    QTest::newRow("en_US 1/1/2030") << "en_US"
                                    << "1/1/2030" << false << QDate(2030, 1, 1);
    QTest::newRow("en_US range end") << "en_US"
                                     << "12/12/2036" << false << QDate(2036, 12, 12);
    QTest::newRow("en_US after the range") << "en_US"
                                           << "12/13/2036" << false << none;
    // April has 30 days. The parts are each in range, and only the whole date shows that it does
    // not exist.
    QTest::newRow("en_US 4/31/2030") << "en_US"
                                     << "4/31/2030" << false << none;
    // dd.MM.yyyy
    QTest::newRow("de_DE 29.02.2028") << "de_DE"
                                      << "29.02.2028" << false << leapDay;
    QTest::newRow("de_DE no leading zeros") << "de_DE"
                                            << "29.2.2028" << false << leapDay;
    QTest::newRow("de_DE no separators") << "de_DE"
                                         << "29022028" << false << leapDay;
    // The day comes first, so this is 3 May, where the en_US order would make it 5 March.
    QTest::newRow("de_DE 03.05.2030") << "de_DE"
                                      << "03.05.2030" << false << QDate(2030, 5, 3);
    QTest::newRow("de_DE 3.5.2030") << "de_DE"
                                    << "3.5.2030" << false << QDate(2030, 5, 3);
    QTest::newRow("de_DE 01.01.2030") << "de_DE"
                                      << "01.01.2030" << false << QDate(2030, 1, 1);
    QTest::newRow("de_DE 31.12.2035") << "de_DE"
                                      << "31.12.2035" << false << QDate(2035, 12, 31);
    // Each dot passes over a part without typing it, so day and month keep today's 15 and 12 and
    // only the year changes.
    QTest::newRow("de_DE year only") << "de_DE"
                                     << "..2030" << false << QDate(2030, 12, 15);
    // yyyy/MM/dd
    QTest::newRow("ja_JP 2028/02/29") << "ja_JP"
                                      << "2028/02/29" << false << leapDay;
    QTest::newRow("ja_JP no leading zeros") << "ja_JP"
                                            << "2028/2/29" << false << leapDay;
    // The year takes the first four digits, then month and day two each: 2028, 02, 29.
    QTest::newRow("ja_JP no separators") << "ja_JP"
                                         << "20280229" << false << leapDay;
    // A day of 1 could still become 10 to 19, so Tab has to end it. In "2028/2/29" the second
    // digit fills the day and no Tab is needed.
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
    // Attached after start(), whose setDate() would otherwise be counted.
    QSignalSpy changes(picker, &TDateTimePicker::Change);
    type(picker, keys);
    if (thenTab) {
        QTest::keyClick(picker, Qt::Key_Tab);
        QVERIFY(!picker->hasFocus());
    }
    // After a refusal the picker must be back on today in both its date and its text, not left
    // showing what was typed.
    const QDate shown = taken.isValid() ? taken : kToday;
    QCOMPARE(picker->date(), shown);
    QCOMPARE(picker->text(), DateToStr(periodix::fromQDate(shown)));
    // The count follows the date shown.
    QCOMPARE(control<TEdit>("Edit1")->text(), daysUpToToday(shown));
    // One Change for the whole date, however many keys it took. A signal after each part would
    // make the count larger and have the day count follow dates nobody meant.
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
    // Every case runs twice, once for each way of putting the text in, as both must lead to the
    // same date or the same refusal.
    for (const bool byPaste : {false, true}) {
        const char* how = byPaste ? "pasted" : "set by assistive technology";
        // Returns the row so that its values can be streamed into it. `how` in the name keeps the
        // two rows of a case apart.
        auto row = [&](const char* name) -> QTestData& {
            return QTest::addRow("%s, %s", name, how);
        };
        row("C far from the range start") << "C" << byPaste << "14 Jun 2036" << QDate(2036, 6, 14);
        // ISO 8601 is taken in each locale beside its own format, although C shows dates as "5 Jun
        // 2030".
        row("C ISO 8601") << "C" << byPaste << "2030-06-05" << june5;
        row("C beyond the range") << "C" << byPaste << "14 Jun 2037" << QDate();
        row("C 31 Feb") << "C" << byPaste << "31 Feb 2030" << QDate();
        // Unlike "14 Jun 2037", which is a date outside the range, this is no date at all. Both
        // are refused and leave the picker as it was.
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
    // Starting from `before` instead of today lets a refused row show a count of 3648, while the
    // accepted dates lie after today and show 0.
    start(locale, before);
    auto* picker = picker1();
    QSignalSpy changes(picker, &TDateTimePicker::Change);
    if (byPaste)
        paste(picker, text);
    else
        putInByAssistiveTechnology(picker, text);
    // None of the accepted dates equals `before`, so each of them must give exactly one Change
    // below.
    const QDate shown = taken.isValid() ? taken : before;
    QCOMPARE(picker->date(), shown);
    QCOMPARE(picker->text(), DateToStr(periodix::fromQDate(shown)));
    QCOMPARE(control<TEdit>("Edit1")->text(), daysUpToToday(shown));
    QCOMPARE(changes.count(), taken.isValid() ? 1 : 0);
    checkRefusal(picker, !taken.isValid());
    // Leaving the picker changes nothing more.
    QTest::keyClick(picker, Qt::Key_Tab);
    // Losing the focus also makes a picker take what was typed. The text was already taken or
    // refused, so date, text and number of changes must stay the same.
    QCOMPARE(picker->date(), shown);
    QCOMPARE(picker->text(), DateToStr(periodix::fromQDate(shown)));
    QCOMPARE(changes.count(), taken.isValid() ? 1 : 0);
}

// Expects the state start() leaves: the focus in the picker with its first part selected. From
// anywhere else "Right" would not end up in the second part.
void TestKeyboard::reach(const QString& part) {
    auto* picker = picker1();
    if (part == QLatin1String("Shift+Tab")) {
        // Over to the end date and back: the caret comes back in the last part.
        QTest::keyClick(picker, Qt::Key_Tab);
        // The next focus must lie outside the picker and its children. This shows that Tab leaves
        // the picker as a whole instead of stepping to its next part.
        QWidget* next = QApplication::focusWidget();
        QVERIFY(next && next != picker && !picker->isAncestorOf(next));
        // Sent to the widget that now has the focus, since the picker would not get a real key
        // press at this point.
        QTest::keyClick(next, Qt::Key_Backtab);
        QVERIFY(picker->hasFocus());
    } else if (part == QLatin1String("Right")) {
        QTest::keyClick(picker, Qt::Key_Right);
    } else if (part == QLatin1String("Click")) {
        // A click between the first part's two characters, as a mouse puts the caret there.
        QLineEdit* edit = dateText(picker);
        // Moves right pixel by pixel until the position nearest to x is 1, so the click does not
        // depend on font or margins. If the edge is reached first, the check of the cursor
        // position after the click fails.
        QPoint between(0, edit->height() / 2);
        while (between.x() < edit->width() && edit->cursorPositionAt(between) != 1)
            between.rx()++;
        QTest::mouseClick(edit, Qt::LeftButton, {}, between);
        QCOMPARE(edit->cursorPosition(), 1);
    } else {
        // A misspelt part in a row fails here instead of running quietly as "Tab".
        QCOMPARE(part, QStringLiteral("Tab"));
    }
}

void TestKeyboard::wholeDateTypedFromAnyPart_data() {
    QTest::addColumn<QString>("locale");
    // Tab leaves the caret in the first part, Shift+Tab in the last, Right in the second, Click
    // inside the first.
    QTest::addColumn<QString>("part");
    // Compared before the typing, as proof that reach() got to the intended part. It is empty for
    // "Click", which sets a caret and selects nothing.
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("thenEnter");
    // A null date: refused for `refusal`, the picker keeps today.
    QTest::addColumn<QDate>("taken");
    QTest::addColumn<QString>("refusal");
    const QDate june5(2030, 6, 5);
    // The caret is in the year, but "05." cannot be a year being typed, so the keys are read as a
    // whole date beginning with its day.
    QTest::newRow("de_DE Shift+Tab 05.06.2030") << "de_DE"
                                                << "Shift+Tab"
                                                << "2026"
                                                << "05.06.2030" << false << june5 << QString();
    QTest::newRow("de_DE Shift+Tab 5.6.2030") << "de_DE"
                                              << "Shift+Tab"
                                              << "2026"
                                              << "5.6.2030" << false << june5 << QString();
    QTest::newRow("de_DE Shift+Tab 05062030") << "de_DE"
                                              << "Shift+Tab"
                                              << "2026"
                                              << "05062030" << false << june5 << QString();
    // The message repeats the date typed and gives both ends of the range in the locale's own
    // format, so the expected text changes with the locale.
    QTest::newRow("de_DE Shift+Tab 01.01.2040")
        << "de_DE"
        << "Shift+Tab"
        << "2026"
        << "01.01.2040" << false << QDate()
        << "01.01.2040 is out of range: choose a date from 17.12.2016 to 12.12.2036.";
    // Four digits in the year part can be a year or the beginning of eight, as in 05062030 above.
    // Enter settles it, and day and month stay 15 and 12.
    QTest::newRow("de_DE Shift+Tab the year alone")
        << "de_DE"
        << "Shift+Tab"
        << "2026"
        << "2030" << true << QDate(2030, 12, 15) << QString();
    // Typing begins in the month, where 25 cannot stand, so it must be carried over to the day.
    QTest::newRow("de_DE Right 25.12.2030")
        << "de_DE"
        << "Right"
        << "12"
        << "25.12.2030" << false << QDate(2030, 12, 25) << QString();
    // The last 5 completes the date without Enter, since no two-digit day begins with 5. Compare
    // the ja_JP row of typedDates_data() that ends in 1 and needs a Tab.
    QTest::newRow("ja_JP Shift+Tab 2030/6/5") << "ja_JP"
                                              << "Shift+Tab"
                                              << "15"
                                              << "2030/6/5" << false << june5 << QString();
    QTest::newRow("ja_JP Shift+Tab 20300605") << "ja_JP"
                                              << "Shift+Tab"
                                              << "15"
                                              << "20300605" << false << june5 << QString();
    // A lone digit could open a whole date such as 7 followed by more, so Enter ends it. Month and
    // year stay those of today.
    QTest::newRow("ja_JP Shift+Tab the day alone")
        << "ja_JP"
        << "Shift+Tab"
        << "15"
        << "7" << true << QDate(2026, 12, 7) << QString();
    QTest::newRow("ja_JP Shift+Tab 2040/01/01")
        << "ja_JP"
        << "Shift+Tab"
        << "15"
        << "2040/01/01" << false << QDate()
        << "2040/01/01 is out of range: choose a date from 2016/12/17 to 2036/12/12.";
    QTest::newRow("C Shift+Tab 5 Jun 2030") << "C"
                                            << "Shift+Tab"
                                            << "2026"
                                            << "5 Jun 2030" << false << june5 << QString();
    QTest::newRow("C Shift+Tab 24122030")
        << "C"
        << "Shift+Tab"
        << "2026"
        << "24122030" << false << QDate(2030, 12, 24) << QString();
    QTest::newRow("C Tab 24122030") << "C"
                                    << "Tab"
                                    << "15"
                                    << "24122030" << false << QDate(2030, 12, 24) << QString();
    // A date typed as it is shown, its month by name, from any part.
    const QDate march1(2028, 3, 1);
    // The caret stands between the 1 and the 5 of "15" with nothing selected; the typing must
    // still replace the day and not be inserted into it.
    QTest::newRow("C Click 1mar2028") << "C"
                                      << "Click"
                                      << ""
                                      << "1mar2028" << false << march1 << QString();
    QTest::newRow("C Tab 1mar2028") << "C"
                                    << "Tab"
                                    << "15"
                                    << "1mar2028" << false << march1 << QString();
    QTest::newRow("C Right 1mar2028") << "C"
                                      << "Right"
                                      << "Dec"
                                      << "1mar2028" << false << march1 << QString();
    QTest::newRow("C Shift+Tab 1mar2028") << "C"
                                          << "Shift+Tab"
                                          << "2026"
                                          << "1mar2028" << false << march1 << QString();
    // The capital J makes type() press Shift on its own in the middle of the date, and the 12
    // typed before it must survive that.
    QTest::newRow("C Shift+Tab 12Jun2030")
        << "C"
        << "Shift+Tab"
        << "2026"
        << "12Jun2030" << false << QDate(2030, 6, 12) << QString();
}

void TestKeyboard::wholeDateTypedFromAnyPart() {
    QFETCH(QString, locale);
    QFETCH(QString, part);
    QFETCH(QString, selected);
    QFETCH(QString, keys);
    QFETCH(bool, thenEnter);
    QFETCH(QDate, taken);
    QFETCH(QString, refusal);
    start(locale);
    auto* picker = picker1();
    // Comes before the spy is attached: for Shift+Tab the focus leaves the picker and returns, and
    // that is not what the test counts.
    reach(part);
    QCOMPARE(dateText(picker)->selectedText(), selected);
    QSignalSpy changes(picker, &TDateTimePicker::Change);
    type(picker, keys);
    if (thenEnter)
        QTest::keyClick(picker, Qt::Key_Return);
    const QDate shown = taken.isValid() ? taken : kToday;
    QCOMPARE(picker->date(), shown);
    QCOMPARE(picker->text(), DateToStr(periodix::fromQDate(shown)));
    QCOMPARE(changes.count(), taken.isValid() ? 1 : 0);
    // Refused once, naming the date as typed.
    QCOMPARE(picker->refusal(), refusal);
    checkRefusal(picker, !taken.isValid());
}

// The typing itself, in formats that show the month's name: a date typed as it is shown, its month
// named in the format's language or in English, from whichever part the typing begins in.
void TestKeyboard::monthNamesTypedFromAnyPart_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("format");
    // Counts from 0 in the order of the format, so 1 is the month in "d MMM yyyy" but the day in
    // "MMM d, yyyy".
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("typed");
    const QDate march1(2028, 3, 1);
    QTest::newRow("C, the day") << "C"
                                << "d MMM yyyy" << 0 << "1mar2028" << march1;
    QTest::newRow("C, the year") << "C"
                                 << "d MMM yyyy" << 2 << "1mar2028" << march1;
    // The typing begins in the day but with the month's letters, so they must be led to the first
    // part.
    QTest::newRow("C, month first, the day") << "C"
                                             << "MMM d, yyyy" << 1 << "mar 1 2028" << march1;
    // The ä can be used since the characters go straight to DateTyping and not through the key
    // events of type().
    QTest::newRow("de_DE, German, the day") << "de_DE"
                                            << "d. MMM yyyy" << 0 << "1mär2028" << march1;
    // The German format would show "Dez"; the English "dec" is taken too, even with the typing
    // begun in the month by the digits of the day.
    QTest::newRow("de_DE, English, the month")
        << "de_DE"
        << "d. MMM yyyy" << 1 << "24dec2030" << QDate(2030, 12, 24);
    QTest::newRow("de_DE, English, the year")
        << "de_DE"
        << "d. MMMM yyyy" << 2 << "5 may 2030" << QDate(2030, 5, 5);
    QTest::newRow("de_DE, long German, the day")
        << "de_DE"
        << "d. MMMM yyyy" << 0 << "3oktober2029" << QDate(2029, 10, 3);
}

void TestKeyboard::monthNamesTypedFromAnyPart() {
    QFETCH(QString, locale);
    QFETCH(QString, format);
    QFETCH(int, part);
    QFETCH(QString, keys);
    QFETCH(QDate, typed);
    const QDate shown(2026, 12, 17);
    // DateTyping is used without a picker, so there is no range check and no focus here, just the
    // assignment of characters to parts.
    periodix::DateTyping typing(periodix::DateFormat(format, QLocale(locale)));
    typing.pointAt(part);
    // Each character is given together with the date shown. The loop ends once the date is
    // complete, so nothing is typed into it after that.
    for (const QChar c : keys)
        if (typing.character(c, shown) == periodix::DateTyping::Outcome::Complete)
            break;
    const std::optional<periodix::DateParts> parts = typing.finish();
    // finish() gives nothing when the parts make no date; the check protects the dereference
    // below.
    QVERIFY(parts);
    QCOMPARE(parts->date(), typed);
}

void TestKeyboard::wholeDatePastedOrDroppedOnAPart_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("taken");
    QTest::addColumn<QString>("refusal");
    const QDate date(2031, 2, 3);
    // Each case is pasted and dropped, since the two reach the picker through different events and
    // must end alike.
    for (const bool dropped : {false, true}) {
        const char* how = dropped ? "dropped" : "pasted";
        auto row = [&](const char* name) -> QTestData& {
            return QTest::addRow("%s, %s", name, how);
        };
        row("ja_JP Tab ISO") << "ja_JP"
                             << "Tab" << dropped << "2031-02-03" << date << QString();
        row("ja_JP Shift+Tab") << "ja_JP"
                               << "Shift+Tab" << dropped << "2031/02/03" << date << QString();
        row("de_DE Shift+Tab") << "de_DE"
                               << "Shift+Tab" << dropped << "03.02.2031" << date << QString();
        // The text carries a space before and a line break after the date, as copied text often
        // does, and both must be ignored.
        row("de_DE Tab ISO") << "de_DE"
                             << "Tab" << dropped << " 2031-02-03\n"
                             << date << QString();
        row("C Right") << "C"
                       << "Right" << dropped << "3 Feb 2031" << date << QString();
        row("de_DE Shift+Tab out of range")
            << "de_DE"
            << "Shift+Tab" << dropped << "01.01.2040" << QDate()
            << "01.01.2040 is out of range: choose a date from 17.12.2016 to 12.12.2036.";
        // The date is named as it was put in, in ISO form, while the range is given in the format
        // of the locale.
        row("ja_JP Tab ISO out of range")
            << "ja_JP"
            << "Tab" << dropped << "2040-01-01" << QDate()
            << "2040-01-01 is out of range: choose a date from 2016/12/17 to 2036/12/12.";
    }
    // A part put on a part is still that part.
    QTest::newRow("de_DE Shift+Tab a year, pasted")
        << "de_DE"
        << "Shift+Tab" << false << "2031" << QDate(2031, 12, 15) << QString();
}

// One part is selected when the text arrives. A whole date must replace all three parts, whereas
// "2031" pasted on the year replaces just the year.
void TestKeyboard::wholeDatePastedOrDroppedOnAPart() {
    QFETCH(QString, locale);
    QFETCH(QString, part);
    QFETCH(bool, dropped);
    QFETCH(QString, text);
    QFETCH(QDate, taken);
    QFETCH(QString, refusal);
    start(locale);
    auto* picker = picker1();
    reach(part);
    // If nothing were selected, the text would go in at the caret and the row would test something
    // else.
    QVERIFY(dateText(picker)->hasSelectedText());
    QSignalSpy changes(picker, &TDateTimePicker::Change);
    if (dropped) {
        // Onto the date text, which leaves drops to the picker around it.
        QVERIFY(!dateText(picker)->acceptDrops());
        // The drop is sent to the picker itself below, so the picker must be the widget that
        // accepts drops.
        QVERIFY(picker->acceptDrops());
        QMimeData data;
        data.setText(text);
        const QPoint at = picker->rect().center();
        // The events are sent by hand in the order a real drag has: enter, move, drop. A widget
        // that does not accept the enter event would get no drop, so that is checked in between.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picker, &enter);
        QVERIFY(enter.isAccepted());
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picker, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picker, &drop);
    } else {
        QGuiApplication::clipboard()->setText(text);
        // The real shortcut, so the picker's own key handling takes part, unlike in the helper
        // paste().
        QTest::keyClick(picker, Qt::Key_V, Qt::ControlModifier);
    }
    const QDate shown = taken.isValid() ? taken : kToday;
    QCOMPARE(picker->date(), shown);
    QCOMPARE(picker->text(), DateToStr(periodix::fromQDate(shown)));
    QCOMPARE(changes.count(), taken.isValid() ? 1 : 0);
    QCOMPARE(picker->refusal(), refusal);
    checkRefusal(picker, !taken.isValid());
}

void TestKeyboard::entryCalendarTakesTypedDates_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("thenEnter");
    // A null date: refused for `refusal`, the calendar keeps its day.
    QTest::addColumn<QDate>("taken");
    QTest::addColumn<QString>("refusal");
    const QDate christmas(2026, 12, 25);
    QTest::newRow("de_DE 25122026") << "de_DE"
                                    << "25122026" << false << christmas << QString();
    QTest::newRow("de_DE 25.12.2026") << "de_DE"
                                      << "25.12.2026" << false << christmas << QString();
    QTest::newRow("de_DE 25 12 2026") << "de_DE"
                                      << "25 12 2026" << false << christmas << QString();
    // Day and month alone: the year comes from the calendar's selected day, 9 May 2026, and Enter
    // is needed because a year could still follow.
    QTest::newRow("de_DE 2512, Enter") << "de_DE"
                                       << "2512" << true << christmas << QString();
    // February has no 31st. The message shows the date with the locale's dots although it was
    // typed without them.
    QTest::newRow("de_DE 31022026")
        << "de_DE"
        << "31022026" << false << QDate() << "Date of holiday: \"31.02.2026\" is not a date.";
    // The month is typed as a number although this locale shows its name.
    QTest::newRow("C 25122026") << "C"
                                << "25122026" << false << christmas << QString();
    QTest::newRow("C 25 Dec 2026") << "C"
                                   << "25 Dec 2026" << false << christmas << QString();
    QTest::newRow("ja_JP 20261225") << "ja_JP"
                                    << "20261225" << false << christmas << QString();
    QTest::newRow("ja_JP 2026/12/25") << "ja_JP"
                                      << "2026/12/25" << false << christmas << QString();
}

void TestKeyboard::entryCalendarTakesTypedDates() {
    QFETCH(QString, locale);
    QFETCH(QString, keys);
    QFETCH(bool, thenEnter);
    QFETCH(QDate, taken);
    QFETCH(QString, refusal);
    // Differs from the accepted date in day and month, so a calendar that took nothing cannot pass
    // for one that took it.
    const QDate before(2026, 5, 9);
    start(locale);
    auto* calendar = Form3->ui->MonthCalendar1;
    calendar->setSelectedDate(before);
    Form3->show();
    // start() left the main window active, so the entry dialog must be made active before its
    // calendar can have the focus.
    Form3->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form3));
    calendar->setFocus(Qt::TabFocusReason);
    // The focus lands on a widget inside the calendar, not on the calendar itself, and the keys
    // have to be sent to that one.
    QWidget* days = QApplication::focusWidget();
    QVERIFY(days && calendar->isAncestorOf(days));
    auto* typed = calendar->findChild<QLabel*>(QStringLiteral("typedDate"));
    QVERIFY(typed);

    // Shown over the days as it is typed, and told with them.
    type(days, keys.left(1));
    QVERIFY(typed->isVisible());
    QVERIFY(!typed->text().isEmpty());
    // The description is what a screen reader gets, so the half-typed date must be in it and not
    // only in the label over the days.
    QVERIFY2(QAccessible::queryAccessibleInterface(days)
                 ->text(QAccessible::Description)
                 .contains(typed->text()),
             qPrintable(typed->text()));
    // After one key the selected day has not moved; it changes only once the date is complete or
    // Enter is pressed.
    QCOMPARE(calendar->selectedDate(), before);

    // The rest of the keys continue the same typing, so both calls together make up the row's
    // date.
    type(days, keys.mid(1));
    if (thenEnter)
        QTest::keyClick(days, Qt::Key_Return);
    QVERIFY(!typed->isVisible());
    QCOMPARE(calendar->selectedDate(), taken.isValid() ? taken : before);
    if (taken.isValid()) {
        // Once the typing is over, the description goes back to the selected day written out in
        // the calendar's locale.
        QCOMPARE(QAccessible::queryAccessibleInterface(days)->text(QAccessible::Description),
                 calendar->locale().toString(taken, QLocale::LongFormat));
        QCoreApplication::processEvents();
        QCOMPARE(fixture_->messages, QStringList());
    } else {
        // Waits for the warning, and comparing the whole list also shows that there was just one.
        QTRY_COMPARE(fixture_->messages, QStringList{refusal});
        QCOMPARE(fixture_->kinds, QList<periodix::MessageKind>{periodix::MessageKind::Warning});
    }
}

void TestKeyboard::entryCalendarDropsTypingOnEscapeAndTypesAgain() {
    start("de_DE");
    auto* calendar = Form3->ui->MonthCalendar1;
    calendar->setSelectedDate(QDate(2026, 5, 9));
    Form3->show();
    Form3->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form3));
    calendar->setFocus(Qt::TabFocusReason);
    QWidget* days = QApplication::focusWidget();
    auto* typed = calendar->findChild<QLabel*>(QStringLiteral("typedDate"));
    // Left unfinished on purpose: without a year or Enter the typing is still open when Esc comes.
    type(days, "2512");
    QTest::keyClick(days, Qt::Key_Escape);
    QVERIFY(!typed->isVisible());
    QCOMPARE(calendar->selectedDate(), QDate(2026, 5, 9));
    // The first Esc belongs to the typing, so it must not close the dialog as well.
    QVERIFY(Form3->isVisible());
    // With nothing typed, the arrows pick days as before.
    QTest::keyClick(days, Qt::Key_Right);
    QCOMPARE(calendar->selectedDate(), QDate(2026, 5, 10));
    // Each date typed after that begins with its first part again.
    type(days, "0101");
    // The year shown comes from the selected day, 10 May 2026. Had the dropped "2512" left the
    // typing in the year, these digits would have gone there.
    QCOMPARE(typed->text(), QStringLiteral("01.01.2026"));
    QTest::keyClick(days, Qt::Key_Return);
    QCOMPARE(calendar->selectedDate(), QDate(2026, 1, 1));
    type(days, "24122027");
    // Eight digits complete the date, so no Enter is needed here, unlike for "0101".
    QCOMPARE(calendar->selectedDate(), QDate(2027, 12, 24));
    type(days, "3");
    // The single digit is the day again, with month and year from the day just taken, 24 Dec 2027.
    QCOMPARE(typed->text(), QStringLiteral("03.12.2027"));
    QCOMPARE(fixture_->messages, QStringList());
}

void TestKeyboard::arrowsMoveBetweenAndStepTheParts() {
    start("en_US"); // M/d/yyyy: 12/15/2026
    auto* picker = picker1();
    // Reads the selection at each call, as every arrow key moves or rewrites it.
    auto selected = [picker] { return dateText(picker)->selectedText(); };
    QCOMPARE(selected(), QStringLiteral("12"));
    QTest::keyClick(picker, Qt::Key_Right);
    QCOMPARE(selected(), QStringLiteral("15"));
    QTest::keyClick(picker, Qt::Key_Up);
    QCOMPARE(picker->date(), QDate(2026, 12, 16));
    // The stepped part stays selected, so the next arrow or digit works on it.
    QCOMPARE(selected(), QStringLiteral("16"));
    QTest::keyClick(picker, Qt::Key_Right);
    QTest::keyClick(picker, Qt::Key_Right); // stays on the last part
    QTest::keyClick(picker, Qt::Key_Down);
    // Down acts on the year, which shows that the second Right above stayed on the last part and
    // did not go round to the month.
    QCOMPARE(picker->date(), QDate(2025, 12, 16));
    QCOMPARE(selected(), QStringLiteral("2025"));
    QTest::keyClick(picker, Qt::Key_Left);
    QTest::keyClick(picker, Qt::Key_Left);
    QTest::keyClick(picker, Qt::Key_Left);
    QTest::keyClick(picker, Qt::Key_Up);
    // Two Lefts reach the month and the third stays there. Up from December 2025 carries into the
    // next year: 16 Dec 2025 becomes 16 Jan 2026.
    QCOMPARE(picker->date(), QDate(2026, 1, 16));
    // Typing a part and going back to it keeps what was typed until the date is taken.
    QTest::keyClicks(picker, "3");
    QTest::keyClick(picker, Qt::Key_Left);
    // The text already shows March while date() still gives January; Enter below brings the two
    // together.
    QCOMPARE(picker->text(), QStringLiteral("3/16/2026"));
    QCOMPARE(picker->date(), QDate(2026, 1, 16));
    QTest::keyClick(picker, Qt::Key_Return);
    QCOMPARE(picker->date(), QDate(2026, 3, 16));
    // Steps stop at the ends of the range.
    QTest::keyClick(picker, Qt::Key_End);
    // End goes to the year. Ten steps lead from 16 Mar 2026 to 16 Mar 2036; the eleventh would
    // leave the range and stops at its last day, 12 Dec 2036, where the twelfth stays.
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(picker, Qt::Key_Up);
    QCOMPARE(picker->date(), QDate(2036, 12, 12));
}

void TestKeyboard::escapeDropsWhatWasTyped() {
    start("de_DE");
    auto* picker = picker1();
    QSignalSpy changes(picker, &TDateTimePicker::Change);
    // Esc can also close the window, so this spy tells which of the two took the key.
    QSignalSpy closed(Form1, &TForm::Closed);
    QTest::keyClicks(picker, "2");
    QCOMPARE(picker->text(), QStringLiteral("02.12.2026"));
    // Takes back the 2, so that the 09 after it begins the day anew and is not added to it.
    QTest::keyClick(picker, Qt::Key_Backspace);
    QTest::keyClicks(picker, "09");
    QCOMPARE(picker->text(), QStringLiteral("09.12.2026"));
    QTest::keyClick(picker, Qt::Key_Escape);
    QCOMPARE(picker->text(), QStringLiteral("15.12.2026"));
    QCOMPARE(picker->date(), kToday);
    // Typing and dropping it again never reached the date, so no Change may have been sent.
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
    // The number is selected after a step; otherwise the digits typed next would be added to the 2
    // and not replace it.
    QCOMPARE(edit3->selectedText(), QStringLiteral("2"));
    // The next digits replace it, as in a spin box.
    QTest::keyClicks(edit3, "15");
    QCOMPARE(edit3->text(), QStringLiteral("15"));
    // The form's own value must follow the text, not only the field.
    QCOMPARE(Form1->DayShift, 15);
}

// Return and the keypad's Enter are different key codes in Qt, so each needs a row. The codes
// travel as int and are cast back to Qt::Key in the test.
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
    // Exactly one: a button that answered both the press and the release of the key would close
    // the window twice.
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
    // The focus is in the opened calendar now, and whatever holds it must have a name for screen
    // readers.
    QVERIFY(!QAccessible::queryAccessibleInterface(QApplication::focusWidget())
                 ->text(QAccessible::Name)
                 .isEmpty());
    // Esc closes the calendar only, dropping the day pointed at.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Moving about in the calendar only points at days; the picker's date waits for Enter.
    QCOMPARE(picker->date(), kToday);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // The calendar may close a little after the key, so this waits for it.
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
    // The day after today shows that the calendar opened on the picker's date again. Had the
    // earlier Right and Down been kept, the result would be 24 December.
    QCOMPARE(picker->date(), kToday.addDays(1));
    QCOMPARE(changes.count(), 1);
    // A date typed in it is pointed at as it is typed in the picker, and Enter takes it.
    press();
    QVERIFY(calendar->isVisible());
    type(QApplication::focusWidget(), "24122030");
    // The calendar moves to the typed day as soon as the eighth digit is in, while the picker
    // still has the day picked before.
    QCOMPARE(calendar->selectedDate(), QDate(2030, 12, 24));
    QCOMPARE(picker->date(), kToday.addDays(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!calendar->isVisible());
    QCOMPARE(picker->date(), QDate(2030, 12, 24));
    // Counted since the start of the test: one change for the day picked by arrow and one for the
    // date typed.
    QCOMPARE(changes.count(), 2);
    QCOMPARE(fixture_->messages, QStringList());
}

void TestKeyboard::holidayListKeys_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("focus"); // the list window's control the keyboard is in
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("outcome"); // deleted, undone, dialog, closed or nothing

    const int none = int(Qt::NoModifier);
    for (const char* locale : {"C", "de_DE"}) {
        // The lambda takes the locale by value and writes the full row, so the lines below state
        // only what differs.
        const auto row = [locale](const char* name, const char* focus, Qt::Key key, int modifiers,
                                  const char* outcome) {
            QTest::addRow("%s: %s", locale, name)
                << QString::fromLatin1(locale) << QString::fromLatin1(focus) << int(key)
                << modifiers << QString::fromLatin1(outcome);
        };
        row("Delete on a row deletes it", "StringGrid1", Qt::Key_Delete, none, "deleted");
        // The counterpart of the row above: on a button the same key must leave the holidays
        // alone.
        row("Delete on a button deletes nothing", "BitBtn2", Qt::Key_Delete, none, "nothing");
        row("F2 on a row opens the entry dialog", "StringGrid1", Qt::Key_F2, none, "dialog");
        row("Enter on a row opens the entry dialog", "StringGrid1", Qt::Key_Return, none, "dialog");
        // A real keypad sends its Enter with the keypad modifier, and a handler comparing
        // modifiers strictly would miss it.
        row("keypad Enter on a row opens the entry dialog", "StringGrid1", Qt::Key_Enter,
            int(Qt::KeypadModifier), "dialog");
        row("Ctrl+Z on a row takes a deletion back", "StringGrid1", Qt::Key_Z,
            int(Qt::ControlModifier), "undone");
        // "undone" makes the test delete a row first, so that Ctrl+Z has something to take back
        // from wherever the focus is.
        row("Ctrl+Z on a button takes a deletion back", "BitBtn3", Qt::Key_Z,
            int(Qt::ControlModifier), "undone");
        row("Esc closes the list", "StringGrid1", Qt::Key_Escape, none, "closed");
        row("Enter on Close closes the list", "BitBtn1", Qt::Key_Return, none, "closed");
    }
}

// The keys of the holiday list: the row's own (Delete, Enter, F2) only on the grid, undo from
// anywhere in the window, and Esc or Close to close it, keeping the list.
void TestKeyboard::holidayListKeys() {
    QFETCH(QString, locale);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, outcome);
    start(locale);
    const periodix::HolidayList three = holidayList({{day(2027, 1, 1), "Neujahr"},
                                                     {day(2027, 5, 1), "Maifeiertag"},
                                                     {day(2027, 12, 25), "Weihnachten"}});
    // Set before the list window opens, so that the window shows these three.
    Form1->Holidays = holidayTable(three);
    QStringList before = holidays();

    bool dialogSeen = false;
    // The click opens the list as a modal window and does not return until it is closed, so all
    // that happens inside has to be done in the second function.
    driveModal([] { control<TBitBtn>("BitBtn3")->click(); },
               [&](QWidget*) {
                   auto* grid = control<TStringGrid>(Form2, "StringGrid1");
                   // Rows count from 0 here, so this is "Maifeiertag", the entry the dialog check
                   // and removeAt(1) below also refer to.
                   clickRow(grid, 1);
                   if (outcome == QLatin1String("undone")) {
                       QTest::keyClick(grid, Qt::Key_Delete);
                       // Confirms that the deletion happened; otherwise a Ctrl+Z that does nothing
                       // would leave the list as expected.
                       QCOMPARE(Form1->Holidays.HolidayCount, 2);
                   }
                   QWidget* target = control(Form2, focus);
                   target->setFocus(Qt::TabFocusReason);
                   // The entry dialog opens on the row's holiday, and Esc leaves it as it was.
                   QTimer::singleShot(0, [&] {
                       // The timer is set before the key is sent, as a key that opens the entry
                       // dialog does not return until that dialog is closed. For the other keys no
                       // such dialog is up, and the timer ends here.
                       if (QApplication::activeModalWidget() != Form3)
                           return;
                       // Both name and day must be those of the chosen row, so a dialog opened
                       // empty or on another entry counts as not seen.
                       dialogSeen = Form3->ui->Edit1->text() == QLatin1String("Maifeiertag") &&
                                    Form3->ui->MonthCalendar1->selectedDate() == QDate(2027, 5, 1);
                       QTest::keyClick(Form3->ui->Edit1, Qt::Key_Escape);
                   });
                   QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
                   // Deleting, undoing and leaving the entry dialog by Esc must all leave the list
                   // window open.
                   QCOMPARE(Form2->isVisible(), outcome != QLatin1String("closed"));
               });
    QCOMPARE(dialogSeen, outcome == QLatin1String("dialog"));
    if (outcome == QLatin1String("deleted"))
        before.removeAt(1);
    // For a deletion "Maifeiertag" is missing; for every other outcome the list must equal the
    // copy taken at the beginning, including after an undo and after Esc in the dialog.
    QCOMPARE(holidays(), before);
    QCOMPARE(fixture_->messages, QStringList());
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included after
// it, under the name of this source file; renaming the file means changing the include too.
PERIODIX_WINDOW_TEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
