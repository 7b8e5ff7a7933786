// The holiday list's context menu and drops: import and export through the same rules as the
// command line, the file dialog replaced by a chosen path.

#include "core/holiday_file.h"
#include "core/holiday_list.h"
#include "core/holiday_transfer.h"
#include "core/text.h"
#include "ui_Unit2.h"
#include "window_fixture.h"
#include <QAccessible>
#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTimer>
#include <QUrl>

using namespace periodix::test;

Q_DECLARE_METATYPE(periodix::MessageKind)

namespace {

QAction* menuAction(const QString& text) {
    for (QAction* action : Form2->ui->StringGrid1->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Drags `path` over the grid and drops it there; returns whether the grid took the drag.
bool dropFile(const QString& path) {
    QWidget* viewport = Form2->ui->StringGrid1->viewport();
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

} // namespace

class TestHolidayListFiles : public QObject {
    Q_OBJECT
private slots:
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
};

void TestHolidayListFiles::contextMenu() {
    WindowFixture fixture;
    fixture.start();
    QCOMPARE(Form2->ui->StringGrid1->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(menuAction(QStringLiteral("Import holidays…")));
    QVERIFY(menuAction(QStringLiteral("Export holidays…")));
    QCOMPARE(Form2->ui->StringGrid1->actions().size(), 2);
    // Said where it is seen and where it is heard: the menu, its keys and the drop.
    const QString hint = Form2->ui->StringGrid1->toolTip();
    for (const char* word :
         {"Import", "export", "Shift+F10", "Menu key", ".ics", ".csv", "dropped"})
        QVERIFY2(hint.contains(QLatin1String(word)), qPrintable(hint));
    QCOMPARE(QAccessible::queryAccessibleInterface(Form2->ui->StringGrid1)
                 ->text(QAccessible::Description),
             hint);
}

void TestHolidayListFiles::contextMenuFromTheKeyboard() {
    WindowFixture fixture;
    fixture.start();
    Form2->show();
    Form2->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    TStringGrid* grid = Form2->ui->StringGrid1;
    grid->setFocus(Qt::TabFocusReason);
    QStringList offered;
    QRect at;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* action : menu->actions())
            offered << action->text();
        at = menu->geometry();
        menu->close();
    });
    QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(offered, QStringList({"Import holidays…", "Export holidays…"}));
    // Beside the current row, not wherever the mouse happens to be.
    const QRect row(grid->viewport()->mapToGlobal(grid->visualRect(grid->currentIndex()).topLeft()),
                    grid->visualRect(grid->currentIndex()).size());
    QVERIFY2(row.contains(at.topLeft()),
             qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
}

void TestHolidayListFiles::importAndExportFromTheMenu() {
    WindowFixture fixture;
    fixture.start();
    Form2->show();
    QString chosen;
    QList<TForm2::FileUse> asked;
    Form2->chooseFile = [&](QWidget*, TForm2::FileUse use, const QString&) {
        asked << use;
        return chosen;
    };

    // Cancelled: nothing happens.
    menuAction(QStringLiteral("Import holidays…"))->trigger();
    QCOMPARE(asked, QList<TForm2::FileUse>{TForm2::FileUse::Import});
    QVERIFY(fixture.messages.isEmpty());

    fixture.write("public.csv", "date,name\n2026-12-25,\"Christmas, Day\"\n2026-01-01,New Year\n");
    chosen = fixture.path("public.csv");
    menuAction(QStringLiteral("Import holidays…"))->trigger();
    QCOMPARE(holidays(), QStringList({"2026-01-01|New Year", "2026-12-25|Christmas, Day"}));
    QCOMPARE(Form2->ui->StringGrid1->cell(1, 1), QStringLiteral("Christmas, Day"));
    QCOMPARE(fixture.messages,
             QStringList{"Imported 2 holidays from \"public.csv\": 2 added, 0 renamed."});

    // Exported, the list reads back the same.
    for (const char* name : {"out.csv", "out.ics"}) {
        chosen = fixture.path(QLatin1String(name));
        menuAction(QStringLiteral("Export holidays…"))->trigger();
        const auto back = periodix::importHolidays(
            periodix::HolidayList{}, fixture.read(QLatin1String(name)),
            *periodix::holidayFormatOf(QLatin1String(name)), QLatin1String(name));
        QVERIFY2(back.ok(), qPrintable(back.ok() ? QString() : back.message()));
        QCOMPARE(back->holidays.size(), std::size_t(2));
        QCOMPARE(periodix::encodeHolidays(back->holidays),
                 periodix::encodeHolidays(Form1->Holidays.list()));
    }
    QCOMPARE(asked.last(), TForm2::FileUse::Export);
    QCOMPARE(fixture.read("out.csv"),
             QByteArray("date,name\r\n2026-01-01,New Year\r\n2026-12-25,\"Christmas, Day\"\r\n"));
    // Each done, and said so with the information icon; the export names its file.
    QCOMPARE(fixture.messages.mid(1),
             QStringList({"Exported 2 holidays to \"" + fixture.path("out.csv") + "\".",
                          "Exported 2 holidays to \"" + fixture.path("out.ics") + "\"."}));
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
    fixture.write("bad.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20261003\r\n"
                             "SUMMARY:Bad \xff\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    chosen = fixture.path("bad.ics");
    menuAction(QStringLiteral("Import holidays…"))->trigger();
    QCOMPARE(fixture.messages, QStringList{"Cannot import \"bad.ics\": event 1: the name is not "
                                           "valid UTF-8. Nothing was imported."});
    QCOMPARE(fixture.kinds, QList<periodix::MessageKind>{periodix::MessageKind::Warning});
    QCOMPARE(holidays().size(), 2);
}

void TestHolidayListFiles::dialogsStartInTheDocumentsThenWhereTheUserWas() {
    WindowFixture fixture;
    QStringList starts;
    QString chosen;
    const auto answer = [&](QWidget*, TForm2::FileUse, const QString& start) {
        starts << start;
        return chosen;
    };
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
    chosen.clear();
    starts.clear();
    menuAction(QStringLiteral("Export holidays…"))->trigger();
    fixture.stop();
    fixture.start();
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
    starts.clear();
    menuAction(QStringLiteral("Import holidays…"))->trigger();
    QCOMPARE(starts, QStringList{fixture.documents()});
}

void TestHolidayListFiles::theFileDialogOpensThere_data() {
    QTest::addColumn<bool>("exporting");
    QTest::newRow("import") << false;
    QTest::newRow("export") << true;
}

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
        if (!dialog) {
            QTimer::singleShot(10, look);
            return;
        }
        folder = dialog->directory().absolutePath();
        selected = dialog->selectedFiles();
        seen = true;
        dialog->reject();
    };
    QTimer::singleShot(0, look);
    menuAction(exporting ? QStringLiteral("Export holidays…") : QStringLiteral("Import holidays…"))
        ->trigger();
    QVERIFY(seen);
    QCOMPARE(folder, fixture.documents());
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
    const QByteArray german = "date;name\r\n24.12.2026;Heiligabend\r\n2027-01-01;Neujahr\r\n";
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
    QLocale::setDefault(QLocale(locale));
    WindowFixture fixture;
    fixture.start();
    fixture.write("holidays.csv", file);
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
    QVERIFY(!dropFile(fixture.path("notes.txt")));
    QVERIFY(holidays().isEmpty());
    QVERIFY(dropFile(fixture.path("dropped.ics")));
    QCOMPARE(holidays(), QStringList{"2026-10-03|Unity"});
    QCOMPARE(Form2->ui->StringGrid1->cell(1, 0), QStringLiteral("Unity"));
    QCOMPARE(fixture.messages, QStringList{"Imported 1 holiday from \"dropped.ics\": 1 added, 0 "
                                           "renamed. Skipped 1 timed event."});
    QCOMPARE(fixture.kinds, QList<periodix::MessageKind>{periodix::MessageKind::Information});
    // The list reaches holidays.dat at shutdown, as the window's own additions do.
    fixture.stop();
    periodix::HolidayList expected;
    periodix::addHoliday(expected, day(2026, 10, 3), "Unity");
    QCOMPARE(fixture.read("holidays.dat"), periodix::encodeHolidays(expected));
}

PERIODIX_WINDOW_TEST_MAIN(TestHolidayListFiles)
#include "test_holiday_list_files.moc"
