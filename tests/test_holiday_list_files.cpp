// The holiday list's context menu and drops: import and export through the same rules as the
// command line, the file dialog replaced by a chosen path.

#include "core/holiday_file.h"
#include "core/holiday_list.h"
#include "core/holiday_transfer.h"
#include "core/text.h"
#include "ui_Unit2.h"
#include "window_fixture.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <optional>
#include <vector>

using namespace periodix::test;

// QTest::addColumn and QFETCH carry the message kind as a Qt metatype, which has to be declared at
// global scope and ahead of its first use in a data table.
Q_DECLARE_METATYPE(periodix::MessageKind)

namespace {

// The text must match exactly, with the single character "…" and not three dots. The result is
// null when no entry has the text; contextMenu() checks that the import and export entries exist
// before other tests trigger them.
QAction* menuAction(const QString& text) {
    for (QAction* action : Form2->ui->StringGrid1->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Drags `path` over the grid and drops it there; returns whether the grid took the drag.
bool dropFile(const QString& path) {
    // A scroll area gets its drag and drop events through its viewport, so they are sent there and
    // not to the grid itself.
    QWidget* viewport = Form2->ui->StringGrid1->viewport();
    // The events hold a pointer to this object and do not own it, so it has to outlive both of
    // them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = viewport->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    // A real drag that was refused never ends in a drop, so none is sent.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    // True says that the drag was accepted, not that the import succeeded; callers check the list
    // and the messages for that.
    return true;
}

} // namespace

// Most tests start the program through a WindowFixture, put a function in the place of Form2's
// dialogs (chooseFile for the path, chooseImport for the year), then trigger a menu entry or drop
// a file. The outcome is read from holidays(), from the messages and kinds the fixture collected,
// and from the files written. Three tests let a real dialog open and have to answer it from inside
// its own event loop.
class TestHolidayListFiles : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls cleanup() after each test function and each data row, also after one that
    // failed.
    void cleanup() { restoreWindowState(); }
    void contextMenu();
    void contextMenuFromTheKeyboard();
    void importAndExportFromTheMenu();
    void dialogsStartInTheDocumentsThenWhereTheUserWas();
    void theFileDialogOpensThere_data();
    void theFileDialogOpensThere();
    void spreadsheetCsvInTheLocale_data();
    void spreadsheetCsvInTheLocale();
    void dropAFile();
    void importingTwiceChangesNothing();
    void anotherYearMovesTheHolidaysThatMoved();
    void calendarOfSeveralYearsAsksForAYear_data();
    void calendarOfSeveralYearsAsksForAYear();
    void messagesArePlainText_data();
    void messagesArePlainText();
    void dialogsShowNamesPlainAndOnScreen_data();
    void settingsThatAreNoFileAreLeftAlone();
    void dialogsShowNamesPlainAndOnScreen();
};

void TestHolidayListFiles::contextMenu() {
    WindowFixture fixture;
    fixture.start();
    // With this policy Qt builds the menu from the grid's own actions(), which is why menuAction()
    // can look the entries up there.
    QCOMPARE(Form2->ui->StringGrid1->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(menuAction(QStringLiteral("Import holidays…")));
    QVERIFY(menuAction(QStringLiteral("Export holidays…")));
    QVERIFY(menuAction(QStringLiteral("Calendars…")));
    // Undo, redo, the row's commands, the files, the kept calendars; with lines between.
    QCOMPARE(Form2->ui->StringGrid1->actions().size(), 10);
    // Said where it is seen and where it is heard: the row's keys, undo, the menu, its keys and
    // the drop.
    const QString hint = Form2->ui->StringGrid1->toolTip();
    for (const char* word : {"Enter", "F2", "Delete", "Ctrl+Z", "Ctrl+Shift+Z", "Import", "export",
                             "Shift+F10", "Menu key", ".ics", ".csv", "dropped", "Calendars"})
        QVERIFY2(hint.contains(QLatin1String(word)), qPrintable(hint));
    // The tool tip needs a mouse; a screen reader reads the accessible description. Both must hold
    // the same text.
    QCOMPARE(QAccessible::queryAccessibleInterface(Form2->ui->StringGrid1)
                 ->text(QAccessible::Description),
             hint);
}

void TestHolidayListFiles::contextMenuFromTheKeyboard() {
    WindowFixture fixture;
    fixture.start();
    Form2->show();
    Form2->activateWindow();
    // Key events go through focus and the active window, so the test waits until the window really
    // is active before it sends any.
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    TStringGrid* grid = Form2->ui->StringGrid1;
    grid->setFocus(Qt::TabFocusReason);
    QStringList offered;
    QRect at;
    // Queued before the key is sent, because the menu runs its own event loop and keyClick does
    // not return until it closes. The timer fires inside that loop.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Without a menu `offered` stays empty, and the comparison below fails instead of the test
        // hanging.
        if (!menu)
            return;
        for (const QAction* action : menu->actions())
            offered << action->text();
        at = menu->geometry();
        // Closing the menu ends its loop and lets keyClick return.
        menu->close();
    });
    QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
    // The empty strings are the separators, whose text is empty.
    QCOMPARE(offered, QStringList({"Undo", "Redo", "", "Change holiday…", "Delete holiday", "",
                                   "Import holidays…", "Export holidays…", "", "Calendars…"}));
    // Beside the current row, not wherever the mouse happens to be.
    const QRect row(grid->viewport()->mapToGlobal(grid->visualRect(grid->currentIndex()).topLeft()),
                    grid->visualRect(grid->currentIndex()).size());
    // Both rectangles are in screen coordinates: the row was mapped from the viewport, and a
    // popup's geometry is global already.
    QVERIFY2(row.contains(at.topLeft()),
             qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
}

void TestHolidayListFiles::importAndExportFromTheMenu() {
    WindowFixture fixture;
    fixture.start();
    Form2->show();
    QString chosen;
    QList<TForm2::FileUse> asked;
    // `chosen` is captured by reference, so each later assignment decides the next answer. While
    // it is empty the dialog counts as cancelled.
    Form2->chooseFile = [&](QWidget*, TForm2::FileUse use, const QString&) {
        asked << use;
        return chosen;
    };

    // Cancelled: nothing happens.
    menuAction(QStringLiteral("Import holidays…"))->trigger();
    QCOMPARE(asked, QList<TForm2::FileUse>{TForm2::FileUse::Import});
    QVERIFY(fixture.messages.isEmpty());

    // The file has December first; the list must come out with January first. The quotes keep the
    // comma inside the name from being read as a separator.
    fixture.write("public.csv", "date,name\n2026-12-25,\"Christmas, Day\"\n2026-01-01,New Year\n");
    chosen = fixture.path("public.csv");
    menuAction(QStringLiteral("Import holidays…"))->trigger();
    QCOMPARE(holidays(), QStringList({"2026-01-01|New Year", "2026-12-25|Christmas, Day"}));
    // The arguments are column, then row: column 1 holds the names, and rows count from 0 without
    // a header, so this is the second holiday.
    QCOMPARE(Form2->ui->StringGrid1->cell(1, 1), QStringLiteral("Christmas, Day"));
    QCOMPARE(fixture.messages,
             QStringList{"Imported 2 holidays from \"public.csv\": 2 added, 0 renamed."});

    // Exported, the list reads back the same.
    for (const char* name : {"out.csv", "out.ics"}) {
        // The ending of the chosen name decides the format, for the export as well as for reading
        // the file back below.
        chosen = fixture.path(QLatin1String(name));
        menuAction(QStringLiteral("Export holidays…"))->trigger();
        // Read into an empty list, so whatever comes back can only be from the exported file.
        const auto back = periodix::importHolidays(
            periodix::HolidayList{}, fixture.read(QLatin1String(name)),
            *periodix::holidayFormatOf(QLatin1String(name)), QLatin1String(name));
        QVERIFY2(back.ok(), qPrintable(back.ok() ? QString() : back.message()));
        QCOMPARE(back->holidays.size(), std::size_t(2));
        // Comparing the encoded bytes covers dates, names and order in one step.
        QCOMPARE(periodix::encodeHolidays(back->holidays),
                 periodix::encodeHolidays(Form1->Holidays.list()));
    }
    QCOMPARE(asked.last(), TForm2::FileUse::Export);
    // The exact form of the CSV: a header line, CRLF line ends, dates as YYYY-MM-DD, and quotes
    // around a name that contains a comma.
    QCOMPARE(fixture.read("out.csv"),
             QByteArray("date,name\r\n2026-01-01,New Year\r\n2026-12-25,\"Christmas, Day\"\r\n"));
    // Each done, and said so with the information icon; the export names its file.
    QCOMPARE(fixture.messages.mid(1),
             QStringList({"Exported 2 holidays to \"" + fixture.path("out.csv") + "\".",
                          "Exported 2 holidays to \"" + fixture.path("out.ics") + "\"."}));
    // One import and two exports, so three messages; the cancelled dialog at the start added none.
    QCOMPARE(fixture.kinds, QList<periodix::MessageKind>(3, periodix::MessageKind::Information));

    // A file that cannot be written: a warning.
    fixture.clearMessages();
    chosen = fixture.path("missing/out.csv");
    menuAction(QStringLiteral("Export holidays…"))->trigger();
    QCOMPARE(fixture.messages.size(), 1);
    QVERIFY2(fixture.messages.first().startsWith("Cannot export the holidays to"),
             qPrintable(fixture.messages.first()));
    QCOMPARE(fixture.kinds, QList<periodix::MessageKind>{periodix::MessageKind::Warning});

    // A file with a fault, or too many: a message, and the list as it was.
    fixture.clearMessages();
    // The byte 0xff never occurs in UTF-8. The name is refused rather than repaired, and one
    // faulty event stops the whole import.
    fixture.write("bad.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20261003\r\n"
                             "SUMMARY:Bad \xff\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    chosen = fixture.path("bad.ics");
    menuAction(QStringLiteral("Import holidays…"))->trigger();
    QCOMPARE(fixture.messages, QStringList{"Cannot import \"bad.ics\": event 1: the name is not "
                                           "valid UTF-8. Nothing was imported."});
    QCOMPARE(fixture.kinds, QList<periodix::MessageKind>{periodix::MessageKind::Warning});
    // Still the two holidays of the first import.
    QCOMPARE(holidays().size(), 2);
}

void TestHolidayListFiles::dialogsStartInTheDocumentsThenWhereTheUserWas() {
    WindowFixture fixture;
    QStringList starts;
    QString chosen;
    // Records the path each dialog would open with, then answers with whatever `chosen` holds at
    // that moment.
    const auto answer = [&](QWidget*, TForm2::FileUse, const QString& start) {
        starts << start;
        return chosen;
    };
    // An export proposes a file name as well, so its start is folder plus name; an import gets the
    // folder alone.
    const QString proposed = QStringLiteral("/Periodix holidays.ics");
    fixture.start();
    Form2->chooseFile = answer;

    // At first in the documents folder; a dialog cancelled changes nothing.
    menuAction(QStringLiteral("Import holidays…"))->trigger();
    menuAction(QStringLiteral("Export holidays…"))->trigger();
    QCOMPARE(starts, QStringList({fixture.documents(), fixture.documents() + proposed}));

    // Then where a file was last chosen, also after the program starts again.
    QDir().mkpath(fixture.path("office"));
    fixture.write("office/public.csv", "2026-10-03,Unity\n");
    chosen = fixture.path("office/public.csv");
    menuAction(QStringLiteral("Import holidays…"))->trigger();
    QCOMPARE(holidays(), QStringList{"2026-10-03|Unity"});
    // From here on the dialogs are cancelled, which must leave the folder remembered from the
    // import as it is.
    chosen.clear();
    starts.clear();
    // The export has chosen no file yet but starts in "office" all the same: import and export
    // share one remembered folder.
    menuAction(QStringLiteral("Export holidays…"))->trigger();
    fixture.stop();
    fixture.start();
    // The hook is a member of Form2 and not a setting, so it is set again for the second run.
    Form2->chooseFile = answer;
    menuAction(QStringLiteral("Import holidays…"))->trigger();
    QCOMPARE(starts, QStringList({fixture.path("office") + proposed, fixture.path("office")}));
    // Kept where the desktop keeps settings: ~/.config/periodix/periodix.conf.
    QVERIFY2(
        QSettings(QStringLiteral("periodix"), QStringLiteral("periodix"))
            .fileName()
            .endsWith(QLatin1String("/config/periodix/periodix.conf")),
        qPrintable(QSettings(QStringLiteral("periodix"), QStringLiteral("periodix")).fileName()));

    // A folder since removed: the documents folder again.
    QVERIFY(QDir(fixture.path("office")).removeRecursively());
    // The recorded starts are cleared so that the comparison sees just the dialog opened after the
    // folder went away.
    starts.clear();
    menuAction(QStringLiteral("Import holidays…"))->trigger();
    QCOMPARE(starts, QStringList{fixture.documents()});
}

void TestHolidayListFiles::theFileDialogOpensThere_data() {
    QTest::addColumn<bool>("exporting");
    QTest::newRow("import") << false;
    QTest::newRow("export") << true;
}

// No chooseFile is set in this test, so the program's own QFileDialog opens and its folder can be
// read.
void TestHolidayListFiles::theFileDialogOpensThere() {
    QFETCH(bool, exporting);
    WindowFixture fixture;
    fixture.start();
    Form2->show();
    QString folder;
    QStringList selected;
    bool seen = false;
    // Read once it shows, then closed as Cancel closes it.
    std::function<void()> look = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // The dialog may not be up yet when the timer fires, so the look is repeated every 10 ms.
        // That is why `look` is a std::function: it has to name itself in order to be scheduled
        // again.
        if (!dialog) {
            QTimer::singleShot(10, look);
            return;
        }
        folder = dialog->directory().absolutePath();
        selected = dialog->selectedFiles();
        seen = true;
        // Ends the dialog's event loop; until then trigger() below does not return.
        dialog->reject();
    };
    // Has to be scheduled before the trigger, which blocks for as long as the dialog is open.
    QTimer::singleShot(0, look);
    menuAction(exporting ? QStringLiteral("Export holidays…") : QStringLiteral("Import holidays…"))
        ->trigger();
    // Without this a dialog that never came up would show merely as an empty folder in the next
    // check.
    QVERIFY(seen);
    QCOMPARE(folder, fixture.documents());
    // An import proposes no file name, so the selection is checked for the export alone.
    if (exporting)
        QCOMPARE(selected, QStringList{fixture.documents() + "/Periodix holidays.ics"});
    // Closed without a file: nothing written, nothing said.
    QVERIFY(!QFileInfo::exists(fixture.documents() + "/Periodix holidays.ics"));
    QVERIFY(fixture.messages.isEmpty());
}

void TestHolidayListFiles::spreadsheetCsvInTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("imported");
    QTest::addColumn<QString>("message");
    QTest::addColumn<periodix::MessageKind>("kind");
    // Two ways to write a date in one file: 24.12.2026 depends on the locale, 2027-01-01 is taken
    // in each of them.
    const QByteArray german = "date;name\r\n24.12.2026;Heiligabend\r\n2027-01-01;Neujahr\r\n";
    // The expected list runs by month and day, whatever the year: 1 January 2027 stands before 24
    // December 2026.
    QTest::newRow("de_DE: 24.12.2026 and semicolons")
        << "de_DE" << german << QStringList({"2027-01-01|Neujahr", "2026-12-24|Heiligabend"})
        << "Imported 2 holidays from \"holidays.csv\": 2 added, 0 renamed."
        << periodix::MessageKind::Information;
    QTest::newRow("C: 24.12.2026 refused, saying what would do")
        << "C" << german << QStringList{}
        << "Cannot import \"holidays.csv\": line 2: found \"24.12.2026\" as the date; expected a "
           "date and a name separated by \";\" as on line 1, the date as YYYY-MM-DD. Nothing was "
           "imported."
        << periodix::MessageKind::Warning;
    // A header in any words; months by name in the window's language or in English.
    QTest::newRow("de_DE: Datum;Name and months by name")
        << "de_DE"
        << QByteArray("Datum;Name\r\n24. Dez. 2026;Heiligabend\r\n1. Januar 2027;Neujahr\r\n")
        << QStringList({"2027-01-01|Neujahr", "2026-12-24|Heiligabend"})
        << "Imported 2 holidays from \"holidays.csv\": 2 added, 0 renamed."
        << periodix::MessageKind::Information;
    // The header's words are not compared with known ones. The C locale reads "25 Dec 2026"
    // because English month names are accepted beside those of the window's language.
    QTest::newRow("C: a Japanese header and an English month")
        << "C"
        << QByteArray("\xE6\x97\xA5\xE4\xBB\x98,\xE5\x90\x8D\xE5\x89\x8D\n25 Dec 2026,Christmas\n")
        << QStringList{"2026-12-25|Christmas"}
        << "Imported 1 holiday from \"holidays.csv\": 1 added, 0 renamed."
        << periodix::MessageKind::Information;
    QTest::newRow("ja_JP: 2026/12/24")
        << "ja_JP" << QByteArray("2026/12/24,Christmas Eve\n")
        << QStringList{"2026-12-24|Christmas Eve"}
        << "Imported 1 holiday from \"holidays.csv\": 1 added, 0 renamed."
        << periodix::MessageKind::Information;
    QTest::newRow("ja_JP: 24.12.2026 refused")
        << "ja_JP" << QByteArray("24.12.2026;Heiligabend\n") << QStringList{}
        << "Cannot import \"holidays.csv\": line 1: found \"24.12.2026\" as the date; expected a "
           "date and a name separated by \";\", the date as YYYY-MM-DD or YYYY/MM/DD. Nothing was "
           "imported."
        << periodix::MessageKind::Warning;
}

void TestHolidayListFiles::spreadsheetCsvInTheLocale() {
    QFETCH(QString, locale);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, imported);
    QFETCH(QString, message);
    QFETCH(periodix::MessageKind, kind);
    // Set before the fixture starts the program, so the window is created with this locale already
    // in force.
    QLocale::setDefault(QLocale(locale));
    WindowFixture fixture;
    fixture.start();
    fixture.write("holidays.csv", file);
    // Called directly with a path: the file dialog plays no part in these rows.
    Form2->ImportHolidays(fixture.path("holidays.csv"));
    QCOMPARE(holidays(), imported);
    QCOMPARE(fixture.messages, QStringList{message});
    QCOMPARE(fixture.kinds, QList<periodix::MessageKind>{kind});
}

void TestHolidayListFiles::dropAFile() {
    WindowFixture fixture;
    fixture.start();
    Form2->show();
    fixture.write("dropped.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20261003"
                                 "\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Unity\r\nEND:VEVENT\r\n"
                                 "BEGIN:VEVENT\r\nDTSTART:20261003T100000Z\r\nSUMMARY:Parade\r\n"
                                 "END:VEVENT\r\nEND:VCALENDAR\r\n");
    fixture.write("notes.txt", "2026-10-03,Unity\n");
    // The text in notes.txt would be a valid CSV line, but the drag is refused by the file's name,
    // before anything is read.
    QVERIFY(!dropFile(fixture.path("notes.txt")));
    QVERIFY(holidays().isEmpty());
    QVERIFY(dropFile(fixture.path("dropped.ics")));
    // The yearly event gives one holiday, on its start date. The parade has a time of day, so it
    // is skipped, and the message counts it.
    QCOMPARE(holidays(), QStringList{"2026-10-03|Unity"});
    QCOMPARE(Form2->ui->StringGrid1->cell(1, 0), QStringLiteral("Unity"));
    QCOMPARE(fixture.messages, QStringList{"Imported 1 holiday from \"dropped.ics\": 1 added, 0 "
                                           "renamed. Skipped 1 timed event."});
    QCOMPARE(fixture.kinds, QList<periodix::MessageKind>{periodix::MessageKind::Information});
    // The list reaches holidays.dat at shutdown, as the window's own additions do.
    fixture.stop();
    // The expected file is built from a list of its own and not from the window's, so the bytes on
    // disk are checked against something the import did not make.
    periodix::HolidayList expected;
    periodix::addHoliday(expected, day(2026, 10, 3), "Unity");
    QCOMPARE(fixture.read("holidays.dat"), periodix::encodeHolidays(expected));
}

// The same calendar imported again, from the menu and by a drop: the list and holidays.dat stay
// as after the first time.
void TestHolidayListFiles::importingTwiceChangesNothing() {
    WindowFixture fixture;
    fixture.start();
    Form2->show();
    // One year of a country's holidays: single days, one of two days, one yearly event.
    fixture.write("year.ics",
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
                  "BEGIN:VEVENT\r\nUID:1\r\nDTSTART;VALUE=DATE:20000101\r\nRRULE:FREQ=YEARLY\r\n"
                  "SUMMARY:New Year\r\nEND:VEVENT\r\n"
                  "BEGIN:VEVENT\r\nUID:2\r\nDTSTART;VALUE=DATE:20260406\r\n"
                  "SUMMARY:Easter Monday\r\nEND:VEVENT\r\n"
                  "BEGIN:VEVENT\r\nUID:3\r\nDTSTART;VALUE=DATE:20261225\r\n"
                  "DTEND;VALUE=DATE:20261227\r\nSUMMARY:Christmas\r\nEND:VEVENT\r\n"
                  "END:VCALENDAR\r\n");
    QString chosen = fixture.path("year.ics");
    Form2->chooseFile = [&](QWidget*, TForm2::FileUse, const QString&) { return chosen; };
    // Answers as Cancel would. This calendar must not raise the year question; if it did, the
    // import would take nothing and the next check would fail.
    Form2->chooseImport = [](QWidget*, const QString&, const std::vector<int>&, int) {
        return std::optional<ImportChoice>();
    };
    menuAction(QStringLiteral("Import holidays…"))->trigger();
    // Four holidays from three events. DTEND is exclusive in iCalendar, so 25 to 27 December
    // covers the 25th and 26th, and the yearly event stays on its first date, in 2000.
    const QStringList once{"2000-01-01|New Year", "2026-04-06|Easter Monday",
                           "2026-12-25|Christmas", "2026-12-26|Christmas"};
    QCOMPARE(holidays(), once);
    QCOMPARE(fixture.messages,
             QStringList{"Imported 4 holidays from \"year.ics\": 4 added, 0 renamed."});
    Form2->close(); // saved, as the list closes with changes
    const QByteArray saved = fixture.read("holidays.dat");
    // Taken as the reference for the end of the first half: the file has to match the list once
    // before it can be said to stay the same.
    QCOMPARE(saved, periodix::encodeHolidays(Form1->Holidays.list()));

    Form2->show();
    fixture.clearMessages();
    // The second import takes the menu's path and the third a drop. Both must give the same
    // message, with all 4 counted as already in the list.
    menuAction(QStringLiteral("Import holidays…"))->trigger();
    QVERIFY(dropFile(fixture.path("year.ics")));
    QCOMPARE(holidays(), once);
    const QString again = QStringLiteral("Imported 4 holidays from \"year.ics\": 0 added, 0 "
                                         "renamed, 4 already in the list.");
    QCOMPARE(fixture.messages, (QStringList{again, again}));
    QCOMPARE(fixture.kinds, QList<periodix::MessageKind>(2, periodix::MessageKind::Information));
    Form2->close();
    fixture.stop();
    // Compared after stop(), so that a save made at shutdown is covered too.
    QCOMPARE(fixture.read("holidays.dat"), saved);

    // A year of a calendar of several years, twice.
    WindowFixture second;
    second.start();
    Form2->show();
    // This calendar does raise the year question, so the hook now answers 2026, for both imports.
    Form2->chooseImport = [](QWidget*, const QString&, const std::vector<int>&, int) {
        return std::optional<ImportChoice>(ImportChoice{false, 2026});
    };
    // PERIODIX_TEST_DATA has to be a string literal set by the build: it is joined with the file
    // name at compile time.
    const QString germany = QStringLiteral(PERIODIX_TEST_DATA "/germany-2025-2027.ics");
    Form2->ImportHolidays(germany);
    const QStringList first = holidays();
    QCOMPARE(first.size(), 9);
    Form2->close();
    const QByteArray firstSaved = second.read("holidays.dat");
    Form2->show();
    Form2->ImportHolidays(germany);
    QCOMPARE(holidays(), first);
    second.stop();
    // The message is not checked here: what counts is that the second import leaves both the list
    // and the saved bytes alone.
    QCOMPARE(second.read("holidays.dat"), firstSaved);
}

// A calendar imported for one year, then for the next: the holidays that moved leave their old
// days, the message names each move, and undo takes the whole import back in one step.
void TestHolidayListFiles::anotherYearMovesTheHolidaysThatMoved() {
    WindowFixture fixture;
    fixture.start();
    Form2->show();
    const QString germany = QStringLiteral(PERIODIX_TEST_DATA "/germany-2025-2027.ics");
    int year = 2026;
    // `year` is captured by reference, so the assignment further down changes the answer for the
    // second import.
    Form2->chooseImport = [&](QWidget*, const QString&, const std::vector<int>&, int) {
        return std::optional<ImportChoice>(ImportChoice{false, year});
    };
    Form2->ImportHolidays(germany);
    const QStringList of2026 = holidays();
    QCOMPARE(of2026.size(), 9);
    year = 2027;
    fixture.clearMessages();
    QVERIFY(dropFile(germany));
    const QStringList of2027 = holidays();
    QCOMPARE(of2027.size(), 9);
    // Neujahr keeps its 2026 date although 2027 was imported: a holiday on the same day and month
    // counts as already there and is not rewritten. The four others carry their 2027 dates.
    for (const char* moved :
         {"2027-03-26|Karfreitag", "2027-03-29|Ostermontag", "2027-05-06|Christi Himmelfahrt",
          "2027-05-17|Pfingstmontag", "2026-01-01|Neujahr"})
        QVERIFY2(of2027.contains(QLatin1String(moved)), moved);
    // The moves and the counts share one message: 4 moved and 5 already there account for all 9
    // holidays of the year.
    QCOMPARE(fixture.messages.size(), 1);
    QVERIFY2(fixture.messages.constFirst().contains(
                 QStringLiteral(": 0 added, 0 renamed, 4 moved, 5 already in the list. "
                                "Karfreitag moved from 3 April to 26 March, Ostermontag moved "
                                "from 6 April to 29 March, Christi Himmelfahrt moved from 14 May "
                                "to 6 May and Pfingstmontag moved from 25 May to 17 May.")),
             qPrintable(fixture.messages.constFirst()));
    // A single undo must bring back all four old dates together, and a single redo must move them
    // again.
    Form2->findChild<QAction*>(QStringLiteral("UndoAction"))->trigger();
    QCOMPARE(holidays(), of2026);
    Form2->findChild<QAction*>(QStringLiteral("RedoAction"))->trigger();
    QCOMPARE(holidays(), of2027);
}

// Germany's holidays of 2025 to 2027: the window asks which year to import, offering this year
// when the file has it, else the first year after it, else the last; Cancel imports nothing and
// says nothing.
void TestHolidayListFiles::calendarOfSeveralYearsAsksForAYear_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("dropped");
    // The year the dialog should suggest; `answer` is the one the user then takes, and the two may
    // differ.
    QTest::addColumn<int>("proposed");
    QTest::addColumn<int>("answer"); // 0: Cancel
    QTest::newRow("this year offered, Cancel") << QDate(2026, 12, 15) << false << 2026 << 0;
    QTest::newRow("this year offered and taken") << QDate(2026, 12, 15) << false << 2026 << 2026;
    // 2024 is before all years of the file, so the nearest one ahead is offered: 2025.
    QTest::newRow("the first year after this one") << QDate(2024, 3, 1) << false << 2025 << 2025;
    QTest::newRow("the last year, all before this one")
        << QDate(2031, 1, 1) << false << 2027 << 2027;
    // The offer is no more than a default: with 2026 proposed, taking 2025 must import 2025.
    QTest::newRow("another year than offered") << QDate(2026, 12, 15) << false << 2026 << 2025;
    QTest::newRow("dropped, Cancel") << QDate(2026, 12, 15) << true << 2026 << 0;
    QTest::newRow("dropped") << QDate(2025, 1, 1) << true << 2025 << 2025;
}

void TestHolidayListFiles::calendarOfSeveralYearsAsksForAYear() {
    QFETCH(QDate, today);
    QFETCH(bool, dropped);
    QFETCH(int, proposed);
    QFETCH(int, answer);
    // The fixture is given the day that counts as today, so the offered year does not depend on
    // when the test runs.
    WindowFixture fixture(today);
    fixture.start();
    Form2->show();
    const QString germany = QStringLiteral(PERIODIX_TEST_DATA "/germany-2025-2027.ics");
    Form2->chooseFile = [&](QWidget*, TForm2::FileUse, const QString&) { return germany; };
    // What the dialog was asked, checked once it is back.
    int asked = 0;
    QWidget* askedParent = nullptr;
    QString askedName;
    std::vector<int> askedYears;
    int offered = 0;
    // The arguments are copied and compared later because QCOMPARE contains a plain return, which
    // cannot stand in a function that has to return a value.
    Form2->chooseImport = [&](QWidget* parent, const QString& name, const std::vector<int>& years,
                              int proposal) {
        ++asked;
        askedParent = parent;
        askedName = name;
        askedYears = years;
        offered = proposal;
        // A row's 0 becomes an empty optional, the dialog's form of Cancel.
        return answer ? std::optional<ImportChoice>(ImportChoice{false, answer}) : std::nullopt;
    };
    if (dropped)
        QVERIFY(dropFile(germany));
    else
        menuAction(QStringLiteral("Import holidays…"))->trigger();
    // Asked exactly once, for the menu and for the drop alike.
    QCOMPARE(asked, 1);
    QCOMPARE(askedParent, static_cast<QWidget*>(Form2));
    QCOMPARE(askedName, QStringLiteral("germany-2025-2027.ics"));
    QCOMPARE(askedYears, (std::vector<int>{2025, 2026, 2027}));
    QCOMPARE(offered, proposed);
    if (!answer) {
        QVERIFY(holidays().isEmpty());
        QCOMPARE(fixture.messages, QStringList{});
        fixture.stop();
        const QByteArray saved = fixture.read("holidays.dat");
        // After Cancel both outcomes are accepted: nothing readable in holidays.dat, or the
        // encoding of an empty list.
        QVERIFY(saved.isEmpty() || saved == periodix::encodeHolidays({}));
        return;
    }
    const QStringList taken = holidays();
    // One year's worth: the file covers three years, and the loop below makes sure that no date of
    // the other two slipped in.
    QCOMPARE(taken.size(), 9);
    for (const QString& holiday : taken)
        QVERIFY2(holiday.startsWith(QString::number(answer) + "-"), qPrintable(holiday));
    // Easter Monday on that year's own date.
    const char* easterMonday = answer == 2025   ? "2025-04-21|Ostermontag"
                               : answer == 2026 ? "2026-04-06|Ostermontag"
                                                : "2027-03-29|Ostermontag";
    QVERIFY(taken.contains(QLatin1String(easterMonday)));
    // The full text, with the year filled in for %1. It names the four holidays whose dates differ
    // from year to year; the other five fall on fixed days and are left out.
    QCOMPARE(fixture.messages,
             QStringList{QStringLiteral("Imported 9 holidays of %1 from \"germany-2025-2027.ics\": "
                                        "9 added, 0 renamed. Karfreitag, Ostermontag, Christi "
                                        "Himmelfahrt and Pfingstmontag fall on another day each "
                                        "year: import again for another year, or keep the file "
                                        "as a calendar, which counts each year's own dates "
                                        "(\"Calendars…\" in the holiday list's menu, or periodix "
                                        "calendars add \"germany-2025-2027.ics\").")
                             .arg(answer)});
}

// A message quotes the file's own text; it is shown as it is, never as rich text: no heading, no
// link to click.
void TestHolidayListFiles::messagesArePlainText_data() {
    // Each name is something a label left to guess its format could take for markup.
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("a heading and a link")
        << QByteArray("<h1>Pay 1 BTC</h1><a href=\"https://e.x\">fix</a>");
    QTest::newRow("an image") << QByteArray("<img src=\"https://e.x/t.png\">");
    QTest::newRow("bold") << QByteArray("<b>Holiday</b>");
    QTest::newRow("an entity") << QByteArray("Tom &amp; Jerry");
}

void TestHolidayListFiles::messagesArePlainText() {
    QFETCH(QByteArray, name);
    WindowFixture fixture;
    fixture.start();
    Form2->show();
    // Month 13 and day 40 make the event faulty, so the message has to quote its name, and the
    // markup reaches the message box.
    fixture.write("bad.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20261340\r\n"
                             "SUMMARY:" +
                                 name + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    Form2->chooseFile = [&](QWidget*, TForm2::FileUse, const QString&) {
        return fixture.path("bad.ics");
    };
    // Takes out the sink that otherwise collects the messages, so that a real message box opens
    // and its label can be examined.
    periodix::setMessageSink({});
    // A quoted name is cut to 40 characters. In the first row the cut falls right after the
    // opening link tag, so "fix" and the closing tag are gone; the other names are shorter and
    // stay whole.
    const QString expected = "Cannot import \"bad.ics\": event 1 (\"" +
                             QString::fromUtf8(name).left(40) +
                             "\"): its start 2026-13-40 is no day from 0001-01-01 to 9999-12-31. "
                             "Nothing was imported.";
    QString shown;
    // Starts as AutoText, so the last check also fails if the label was never read.
    Qt::TextFormat format = Qt::AutoText;
    // (The box is gone once the menu's action returns.)
    driveModal([] { menuAction(QStringLiteral("Import holidays…"))->trigger(); },
               [&](QWidget* modal) {
                   // The object name QMessageBox itself gives to the label with its main text.
                   const auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                   QVERIFY(label);
                   shown = label->text();
                   format = label->textFormat();
               });
    QCOMPARE(shown, expected);
    // Checked apart from the text, because text() returns the same string whether the label shows
    // it plainly or as rich text.
    QCOMPARE(format, Qt::PlainText);
}

// The year question and a message show a file's name as it is, never as rich text, and a long
// name shortened in its middle: the dialog and its buttons stay on a screen 1280 pixels wide.
void TestHolidayListFiles::dialogsShowNamesPlainAndOnScreen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("shownWhole");

    // Unclosed tags, since a file name cannot contain the slash that a closing tag needs.
    const QString markup = QStringLiteral("<h1>Pay 1 BTC<font color=red>now.ics");
    // 224 characters, which still fits the 255 bytes common file systems allow for a name, made of
    // a wide letter so that it would stretch a dialog far beyond the screen.
    const QString longName = QString(220, u'W') + QStringLiteral(".ics");
    // `damaged` picks the dialog: a sound calendar of several years leads to the year question, a
    // faulty one to a message.
    QTest::newRow("markup in the year question") << markup << false << true;
    QTest::newRow("a long name in the year question") << longName << false << false;
    QTest::newRow("markup in a message") << markup << true << true;
    QTest::newRow("a long name in a message") << longName << true << false;
}

void TestHolidayListFiles::dialogsShowNamesPlainAndOnScreen() {
    QFETCH(QString, name);
    QFETCH(bool, damaged);
    QFETCH(bool, shownWhole);
    WindowFixture fixture;
    fixture.start();
    Form2->show();
    // Opened in both cases but read only for the sound rows; the damaged rows get a single event
    // with an impossible date.
    QFile calendar(QStringLiteral(PERIODIX_TEST_DATA "/germany-2025-2027.ics"));
    QVERIFY(calendar.open(QIODevice::ReadOnly));
    fixture.write(name, damaged ? QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n"
                                             "DTSTART;VALUE=DATE:20261340\r\nEND:VEVENT\r\n"
                                             "END:VCALENDAR\r\n")
                                : calendar.readAll());
    Form2->chooseFile = [&](QWidget*, TForm2::FileUse, const QString&) {
        return fixture.path(name);
    };
    periodix::setMessageSink({});
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QRect dialog;
    QList<QRect> buttons;
    bool seen = false;
    // (The dialog is gone once the menu's action returns.)
    driveModal([] { menuAction(QStringLiteral("Import holidays…"))->trigger(); },
               [&](QWidget* modal) {
                   seen = true;
                   QLabel* label = nullptr;
                   // The label is found by ".ics" and not by an object name, so one loop serves
                   // both dialogs. It relies on the shortening to keep the end of a name.
                   for (QLabel* candidate : modal->findChildren<QLabel*>())
                       if (candidate->text().contains(QLatin1String(".ics")))
                           label = candidate;
                   // Inside this function a failed check leaves the function alone. `format` then
                   // stays AutoText, which the comparison after the dialog catches.
                   QVERIFY(label);
                   shown = label->text();
                   format = label->textFormat();
                   // Includes the window's frame, since that takes up room on the screen too.
                   dialog = modal->frameGeometry();
                   for (const QAbstractButton* button : modal->findChildren<QAbstractButton*>())
                       if (button->isVisible())
                           buttons << QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
               });
    QVERIFY(seen);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shown.contains(name), shownWhole);
    // A shortened name keeps at least its first ten characters and has the ellipsis character
    // U+2026 in place of the part removed.
    if (!shownWhole)
        QVERIFY2(shown.contains(name.left(10)) && shown.contains(QChar(0x2026)), qPrintable(shown));
    QVERIFY2(dialog.width() <= 1280, qPrintable(QString::number(dialog.width())));
    QVERIFY(!buttons.isEmpty());
    // Button positions are turned into offsets from the dialog's corner, so the check does not
    // depend on where the window was put: a button at x 700 in a dialog at x 300 counts as 400.
    for (const QRect& button : buttons)
        QVERIFY2(
            QRect(QPoint(0, 0), QSize(1280, 1024)).contains(button.translated(-dialog.topLeft())),
            qPrintable(QStringLiteral("a button at %1,%2 of a dialog %3 wide")
                           .arg(button.x() - dialog.x())
                           .arg(button.y() - dialog.y())
                           .arg(dialog.width())));
    // Cancelled: nothing was taken.
    QVERIFY(holidays().isEmpty());
}

// A named pipe (or any other thing but a file) where the settings are kept freezes nothing: the
// file dialogs open in the documents folder, nothing is remembered, the pipe stays as it was.
void TestHolidayListFiles::settingsThatAreNoFileAreLeftAlone() {
    WindowFixture fixture;
    fixture.start();
    Form2->show();
    // The path is built by hand because the pipe has to be where the program will look for its
    // settings, and its folder may not exist yet.
    const QString settings = qEnvironmentVariable("XDG_CONFIG_HOME") + "/periodix/periodix.conf";
    QVERIFY(QDir().mkpath(QFileInfo(settings).absolutePath()));
    // Opening a pipe to read normally blocks until someone opens it to write. A program that
    // simply opened its settings here would hang, and the test with it.
    makeNamedPipe(settings);
    QStringList starts;
    QString chosen = fixture.path("public.csv");
    fixture.write("public.csv", "2026-10-03,Unity\n");
    Form2->chooseFile = [&](QWidget*, TForm2::FileUse, const QString& start) {
        starts << start;
        // Hands out the path once and leaves an empty one behind: the first import gets the file,
        // the second is cancelled.
        return std::exchange(chosen, QString());
    };
    menuAction(QStringLiteral("Import holidays…"))->trigger();
    QCOMPARE(holidays(), QStringList{"2026-10-03|Unity"});
    menuAction(QStringLiteral("Import holidays…"))->trigger();
    // With settings that work, the second dialog would start in the folder of public.csv. Here
    // nothing could be remembered, so both start in the documents folder.
    QCOMPARE(starts, QStringList({fixture.documents(), fixture.documents()}));
    // The pipe must still be a pipe: a save that replaced it with a regular file would make
    // isFile() true.
    QVERIFY(QFileInfo(settings).exists() && !QFileInfo(settings).isFile());
    QVERIFY(QFile::remove(settings));
}

PERIODIX_WINDOW_TEST_MAIN(TestHolidayListFiles)
#include "test_holiday_list_files.moc"
