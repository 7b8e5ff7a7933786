// The holiday list's context menu and drops: import and export through the same rules as the
// command line, the file dialog replaced by a chosen path.

#include "core/holiday_file.h"
#include "core/holiday_list.h"
#include "core/holiday_transfer.h"
#include "core/text.h"
#include "ui_Unit2.h"
#include "window_fixture.h"
#include <QAction>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

using namespace periodix::test;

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
    void contextMenu();
    void importAndExportFromTheMenu();
    void dropAFile();
    void messagesArePlainText_data();
    void messagesArePlainText();
};

void TestHolidayListFiles::contextMenu() {
    WindowFixture fixture;
    fixture.start();
    QCOMPARE(Form2->ui->StringGrid1->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(menuAction(QStringLiteral("Import holidays…")));
    QVERIFY(menuAction(QStringLiteral("Export holidays…")));
    QCOMPARE(Form2->ui->StringGrid1->actions().size(), 2);
}

void TestHolidayListFiles::importAndExportFromTheMenu() {
    WindowFixture fixture;
    fixture.start();
    Form2->show();
    QString chosen;
    QList<TForm2::FileUse> asked;
    Form2->chooseFile = [&](QWidget*, TForm2::FileUse use) {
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

    // A file with a fault, or too many: a message, and the list as it was.
    fixture.messages.clear();
    fixture.write("bad.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20261003\r\n"
                             "SUMMARY:Bad \xff\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    chosen = fixture.path("bad.ics");
    menuAction(QStringLiteral("Import holidays…"))->trigger();
    QCOMPARE(fixture.messages, QStringList{"Cannot import \"bad.ics\": event 1: the name is not "
                                           "valid UTF-8. Nothing was imported."});
    QCOMPARE(holidays().size(), 2);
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
    // The list reaches holidays.dat at shutdown, as the window's own additions do.
    fixture.stop();
    periodix::HolidayList expected;
    periodix::addHoliday(expected, day(2026, 10, 3), "Unity");
    QCOMPARE(fixture.read("holidays.dat"), periodix::encodeHolidays(expected));
}

// A message quotes the file's own text; it is shown as it is, never as rich text: no heading, no
// link to click.
void TestHolidayListFiles::messagesArePlainText_data() {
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
    fixture.write("bad.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20261340\r\n"
                             "SUMMARY:" +
                                 name + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    Form2->chooseFile = [&](QWidget*, TForm2::FileUse) { return fixture.path("bad.ics"); };
    periodix::setMessageSink({});
    const QString expected = "Cannot import \"bad.ics\": event 1 (\"" +
                             QString::fromUtf8(name).left(40) +
                             "\"): its start 2026-13-40 is no day from 0001-01-01 to 9999-12-31. "
                             "Nothing was imported.";
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    // (The box is gone once the menu's action returns.)
    driveModal([] { menuAction(QStringLiteral("Import holidays…"))->trigger(); },
               [&](QWidget* modal) {
                   const auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                   QVERIFY(label);
                   shown = label->text();
                   format = label->textFormat();
               });
    QCOMPARE(shown, expected);
    QCOMPARE(format, Qt::PlainText);
}

PERIODIX_WINDOW_TEST_MAIN(TestHolidayListFiles)
#include "test_holiday_list_files.moc"
