// Calendars kept in the folder, in the windows: kept from the holiday list (its "Calendars…"
// dialog, a drop, or the question a calendar of several years raises), counted on their exact
// dates by the period count and the offset search, a note beside the results for the years a
// calendar lacks, and the yearly entries a calendar contradicts offered for removal. Run in
// English and, with PERIODIX_TEST_LANGUAGE=de, in German.

#include "app/translations.h"
#include "core/kept_calendars.h"
#include "holidays/announcement.h"
#include "platform/check_box.h"
#include "platform/date_picker.h"
#include "platform/edit.h"
#include "platform/label.h"
#include "platform/string_grid.h"
#include "ui_Unit1.h"
#include "ui_Unit2.h"
#include "window_fixture.h"
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QUrl>

using namespace periodix::test;

namespace {

const QString kGermany = QStringLiteral(PERIODIX_TEST_DATA "/germany-2025-2027.ics");
const QString kGermanyName = QStringLiteral("germany-2025-2027.ics");

QString translated(const char* context, const char* text) {
    return QCoreApplication::translate(context, text);
}

void setPeriod(QDate start, QDate end) {
    control<TDateTimePicker>("DateTimePicker1")->setDate(start);
    control<TDateTimePicker>("DateTimePicker2")->setDate(end);
}

// Monday to Friday, holidays not counted.
void workingDaysOnly() {
    control<TCheckBox>("CheckBox8")->setChecked(false);
    control<TCheckBox>("CheckBox9")->setChecked(false);
    control<TCheckBox>("CheckBox10")->setChecked(false);
}

void search(QDate start, int shift) {
    control<TDateTimePicker>("DateTimePicker3")->setDate(start);
    control<TEdit>("Edit3")->setText(QString::number(shift));
}

QStringList namesMet() {
    QStringList names;
    const auto* grid = control<TStringGrid>("StringGrid1");
    for (int r = 0; r < grid->rowCount(); ++r)
        if (!grid->cell(1, r).isEmpty())
            names << grid->cell(1, r);
    return names;
}

// The note beside the results: empty while hidden.
QString note() {
    auto* label = control<TLabel>("Label13");
    return label->isVisible() ? label->accessibleName() : QString();
}

bool dropOn(QWidget* viewport, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = viewport->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    return true;
}

QStringList keptNames() {
    QStringList names;
    for (const auto& member : Form1->Calendars.members())
        names << member.name;
    return names;
}

} // namespace

class TestKeptCalendarsWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { restoreWindowState(); }
    void countedOnTheirExactDates();
    void noteForYearsACalendarLacks();
    void severalYearsOfferedAsACalendarFirst_data();
    void severalYearsOfferedAsACalendarFirst();
    void contradictingYearlyEntriesOffered_data();
    void contradictingYearlyEntriesOffered();
    void calendarsDialogAddsAndRemoves();
    void aFileRefusedKeepsNothing();

private:
    bool english() const { return translations_.language.isEmpty(); }
    periodix::Translations translations_;
};

void TestKeptCalendarsWindow::initTestCase() {
    const QString language = qEnvironmentVariable("PERIODIX_TEST_LANGUAGE");
    if (language.isEmpty())
        return;
    QLocale::setDefault(QLocale(language));
    translations_ =
        periodix::installTranslations(QLocale(language), {QStringLiteral(PERIODIX_TRANSLATIONS)});
    QCOMPARE(translations_.language, language);
}

// Germany's calendar of 2025 to 2027, kept: March and April 2026 hold 44 weekdays, two of them
// Good Friday and Easter Monday on 2026's own dates; the offset search steps over both.
void TestKeptCalendarsWindow::countedOnTheirExactDates() {
    WindowFixture fixture;
    fixture.start();
    workingDaysOnly();
    setPeriod(QDate(2026, 3, 1), QDate(2026, 4, 30));
    QCOMPARE(control<TEdit>("Edit1")->text(), QStringLiteral("44"));

    QVERIFY(Form2->KeepCalendar(kGermany));
    QCOMPARE(fixture.messages.size(), 1);
    QVERIFY2(fixture.messages.constFirst().contains(kGermanyName), qPrintable(fixture.messages[0]));
    QVERIFY(QFileInfo::exists(QDir::current().filePath("calendars/" + kGermanyName)));
    QCOMPARE(keptNames(), QStringList{kGermanyName});
    Form1->DCount();
    QCOMPARE(control<TEdit>("Edit1")->text(), QStringLiteral("42"));
    QCOMPARE(namesMet(), (QStringList{"Karfreitag (" + kGermanyName + ")",
                                      "Ostermontag (" + kGermanyName + ")"}));
    QCOMPARE(control<TLabel>("Label9")->text(), QStringLiteral("2"));
    // "Holidays" ticked: they count as days, as the yearly list's do.
    control<TCheckBox>("CheckBox10")->setChecked(true);
    QCOMPARE(control<TEdit>("Edit1")->text(), QStringLiteral("44"));
    control<TCheckBox>("CheckBox10")->setChecked(false);

    // Thursday 2 April, one working day on: past Good Friday, the weekend and Easter Monday.
    search(QDate(2026, 4, 2), 1);
    QCOMPARE(control<TEdit>("Edit2")->text(), DateToStr(periodix::fromCivil(2026, 4, 7)));
    search(QDate(2026, 4, 8), -1);
    QCOMPARE(control<TEdit>("Edit2")->text(), DateToStr(periodix::fromCivil(2026, 4, 7)));
    search(QDate(2026, 4, 7), -1);
    QCOMPARE(control<TEdit>("Edit2")->text(), DateToStr(periodix::fromCivil(2026, 4, 2)));
    QCOMPARE(note(), QString());
}

// Beyond a calendar's years the note beside the results names it and the years it lacks, and
// tells screen readers; inside them it is hidden.
void TestKeptCalendarsWindow::noteForYearsACalendarLacks() {
    WindowFixture fixture;
    fixture.start();
    QVERIFY(Form2->KeepCalendar(kGermany));
    setPeriod(QDate(2026, 12, 1), QDate(2027, 12, 31));
    QCOMPARE(note(), QString());
    setPeriod(QDate(2026, 12, 1), QDate(2028, 1, 31));
    const QString lacking = note();
    QVERIFY2(lacking.contains(kGermanyName) && lacking.contains(QStringLiteral("2028")),
             qPrintable(lacking));
    if (english())
        QCOMPARE(lacking, QStringLiteral("germany-2025-2027.ics has no holidays for 2028: those "
                                         "days are counted as ordinary days."));
    else
        QVERIFY2(!lacking.contains(QStringLiteral("ordinary days")), qPrintable(lacking));
    auto* label = control<TLabel>("Label13");
    // Beside the results, within the window, and whole or told whole.
    QVERIFY(Form1->rect().contains(label->geometry()));
    QVERIFY(label->heightForWidth(label->contentsRect().width()) <= label->contentsRect().height());
    QCOMPARE(control<TEdit>("Edit1")->accessibleDescription(), lacking);
    QCOMPARE(Form1->findChild<Announcement*>()->text(), lacking);

    // The offset search, walking into 2028.
    search(QDate(2027, 12, 28), 5);
    QVERIFY2(note().contains(QStringLiteral("2028")), qPrintable(note()));
    search(QDate(2027, 12, 1), 5);
    QCOMPARE(note(), QString());
    // Walking back into 2024.
    search(QDate(2025, 1, 2), -3);
    QVERIFY2(note().contains(QStringLiteral("2024")), qPrintable(note()));

    // Two calendars lacking years: told whole to screen readers and in the tooltip, and shown
    // shorter where the whole would not fit the room beside the results.
    QVERIFY(Form2->KeepCalendar(QStringLiteral(PERIODIX_TEST_DATA "/england-wales-2025-2028.ics")));
    setPeriod(QDate(2027, 1, 1), QDate(2029, 12, 31));
    const QString both = note();
    QVERIFY2(both.contains(kGermanyName) && both.contains(QStringLiteral("england-wales")),
             qPrintable(both));
    QCOMPARE(label->toolTip(), both);
    QVERIFY(label->heightForWidth(label->contentsRect().width()) <= label->contentsRect().height());
    setPeriod(QDate(2027, 1, 1), QDate(2027, 12, 31));
    QCOMPARE(note(), QString());
}

// A calendar of several years, imported or dropped: the question offers first to keep it as a
// calendar, with its years; Enter takes that. The second choice imports the year chosen.
void TestKeptCalendarsWindow::severalYearsOfferedAsACalendarFirst_data() {
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<bool>("keep");
    QTest::newRow("imported, kept") << false << true;
    QTest::newRow("dropped, kept") << true << true;
    QTest::newRow("dropped, one year imported") << true << false;
}

void TestKeptCalendarsWindow::severalYearsOfferedAsACalendarFirst() {
    QFETCH(bool, dropped);
    QFETCH(bool, keep);
    WindowFixture fixture;
    fixture.start();
    Form2->show();
    Form2->chooseFile = [](QWidget*, TForm2::FileUse, const QString&) { return kGermany; };
    QString keepText;
    bool keepFirst = false;
    bool yearListOff = false;
    // (The dialog is gone once it has answered.)
    bool asked = false;
    driveModal(
        [&] {
            if (dropped)
                QVERIFY(dropOn(Form2->ui->StringGrid1->viewport(), kGermany));
            else
                Form2->ImportHolidays(kGermany);
        },
        [&](QWidget* dialog) {
            asked = true;
            auto* keepChoice = dialog->findChild<QRadioButton*>(QStringLiteral("KeepChoice"));
            auto* yearChoice = dialog->findChild<QRadioButton*>(QStringLiteral("YearChoice"));
            auto* years = dialog->findChild<QComboBox*>(QStringLiteral("YearList"));
            QVERIFY(keepChoice && yearChoice && years);
            keepText = keepChoice->text().remove(QLatin1Char('&'));
            keepFirst = keepChoice->isChecked() && dialog->focusWidget() == keepChoice;
            yearListOff = !years->isEnabled();
            if (!keep) {
                // By the keyboard: down to the second choice, Tab to the years, the first year.
                QTest::keyClick(keepChoice, Qt::Key_Down);
                QVERIFY(yearChoice->isChecked());
                QVERIFY(years->isEnabled());
                years->setCurrentIndex(0);
            }
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        });
    QVERIFY(asked);
    QVERIFY(keepFirst);
    QVERIFY(yearListOff);
    QVERIFY2(keepText.contains(QStringLiteral("2025–2027")), qPrintable(keepText));
    if (english())
        QCOMPARE(keepText, QStringLiteral("Keep as a calendar (exact dates, 2025–2027)"));
    else
        QVERIFY2(!keepText.startsWith(QStringLiteral("Keep")), qPrintable(keepText));
    if (keep) {
        QCOMPARE(keptNames(), QStringList{kGermanyName});
        QVERIFY(holidays().isEmpty());
    } else {
        QVERIFY(keptNames().isEmpty());
        QCOMPARE(holidays().size(), 9);
        QVERIFY(holidays().contains(QStringLiteral("2025-04-21|Ostermontag")));
    }
}

// Yearly entries of holidays the calendar moves from year to year are named, and removed when
// the user agrees, as one change undo takes back; entries of fixed days stay.
void TestKeptCalendarsWindow::contradictingYearlyEntriesOffered_data() {
    QTest::addColumn<bool>("remove");
    QTest::newRow("removed") << true;
    QTest::newRow("kept") << false;
}

void TestKeptCalendarsWindow::contradictingYearlyEntriesOffered() {
    QFETCH(bool, remove);
    WindowFixture fixture;
    fixture.start();
    Form2->show();
    periodix::HolidayList list;
    periodix::addHoliday(list, periodix::fromCivil(2027, 3, 29), "Ostermontag");
    periodix::addHoliday(list, periodix::fromCivil(2026, 1, 1), "Neujahr");
    Form1->Holidays.assign(list);
    const QStringList before = holidays();
    const BoxAnswer answer(remove ? translated("TForm2", "Remove them")
                                  : translated("TForm2", "Keep them"));
    QVERIFY(Form2->KeepCalendar(kGermany));
    QVERIFY(answer.shown());
    QVERIFY2(answer.text().contains(QStringLiteral("Ostermontag")), qPrintable(answer.text()));
    QVERIFY2(!answer.text().contains(QStringLiteral("Neujahr")), qPrintable(answer.text()));
    QCOMPARE(keptNames(), QStringList{kGermanyName});
    if (!remove) {
        QCOMPARE(holidays(), before);
        return;
    }
    QCOMPARE(holidays(), QStringList{"2026-01-01|Neujahr"});
    Form2->findChild<QAction*>(QStringLiteral("UndoAction"))->trigger();
    QCOMPARE(holidays(), before);
}

// "Calendars…" in the list's context menu: the kept calendars with their years and days; Add…
// keeps the file chosen, a dropped file is kept too, Remove (once agreed) stops counting one.
void TestKeptCalendarsWindow::calendarsDialogAddsAndRemoves() {
    WindowFixture fixture;
    fixture.start();
    Form2->show();
    fixture.write("year.csv", "date,name\n2026-10-31,Reformationstag\n");
    QString chosen = kGermany;
    TForm2::FileUse used = TForm2::FileUse::Import;
    Form2->chooseFile = [&](QWidget*, TForm2::FileUse use, const QString&) {
        used = use;
        return chosen;
    };
    QStringList rows, afterRemove;
    bool removeOff = false;
    QString listName;
    QString removeAsked;
    bool dialog = false;
    driveModal([] { Form2->findChild<QAction*>(QStringLiteral("CalendarsAction"))->trigger(); },
               [&](QWidget* shown) {
                   dialog = true;
                   auto* table = shown->findChild<QTableWidget*>(QStringLiteral("CalendarList"));
                   auto* add = shown->findChild<QPushButton*>(QStringLiteral("AddButton"));
                   auto* removeButton =
                       shown->findChild<QPushButton*>(QStringLiteral("RemoveButton"));
                   QVERIFY(table && add && removeButton);
                   listName = table->accessibleName();
                   removeOff = !removeButton->isEnabled();
                   // By the keyboard: Add… has it first while the list is empty.
                   QCOMPARE(shown->focusWidget(), static_cast<QWidget*>(add));
                   QTest::keyClick(add, Qt::Key_Space);
                   QVERIFY(dropOn(table->viewport(), fixture.path("year.csv")));
                   for (int r = 0; r < table->rowCount(); ++r)
                       rows << table->item(r, 0)->text() + '|' + table->item(r, 1)->text() + '|' +
                                   table->item(r, 2)->text();
                   table->setCurrentCell(0, 0);
                   table->setFocus();
                   const BoxAnswer agree(translated("TForm2", "Remove"));
                   QTest::keyClick(table, Qt::Key_Delete);
                   removeAsked = agree.text();
                   for (int r = 0; r < table->rowCount(); ++r)
                       afterRemove << table->item(r, 0)->text();
               });
    QVERIFY(dialog);
    QVERIFY(removeOff);
    QVERIFY(!listName.isEmpty());
    QVERIFY(used == TForm2::FileUse::KeepCalendar);
    QCOMPARE(rows, (QStringList{kGermanyName + "|2025–2027|27", "year.csv|2026|1"}));
    QVERIFY2(removeAsked.contains(kGermanyName), qPrintable(removeAsked));
    QCOMPARE(afterRemove, QStringList{"year.csv"});
    QCOMPARE(keptNames(), QStringList{"year.csv"});
    QVERIFY(!QFileInfo::exists(QDir::current().filePath("calendars/" + kGermanyName)));
    // The period count takes the calendar kept.
    setPeriod(QDate(2026, 10, 26), QDate(2026, 11, 1));
    QCOMPARE(namesMet(), QStringList{"Reformationstag (year.csv)"});
}

// A file that cannot serve as a calendar: the message says why, and nothing is kept or counted.
void TestKeptCalendarsWindow::aFileRefusedKeepsNothing() {
    WindowFixture fixture;
    fixture.start();
    fixture.write("bad.csv", "date,name\n2026-13-01,Nothing\n");
    QVERIFY(!Form2->KeepCalendar(fixture.path("bad.csv")));
    QCOMPARE(fixture.messages.size(), 1);
    QVERIFY2(fixture.messages.constFirst().contains(QStringLiteral("2026-13-01")),
             qPrintable(fixture.messages.constFirst()));
    QVERIFY(fixture.messages.constFirst().endsWith(QLatin1Char('.')));
    QVERIFY(keptNames().isEmpty());
    QVERIFY(!QFileInfo::exists(QDir::current().filePath("calendars/bad.csv")));
}

PERIODIX_WINDOW_TEST_MAIN(TestKeptCalendarsWindow)
#include "test_kept_calendars_window.moc"
