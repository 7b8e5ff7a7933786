// How the program ends: on a signal, with the desktop session, with windows still open, when a
// second copy starts in the same folder (it brings the first one's window to the front), and when
// a file cannot grow. The real program is run in
// a folder of its own on the offscreen platform and driven from outside; the windows are also
// driven inside the test where it must be seen which window closes when.

#include "app/single_instance.h"
#include "core/folder_lock.h"
#include "platform/bit_btn.h"
#include "platform/edit.h"
#include "platform/month_calendar.h"
#include "ui_Unit2.h"
#include "ui_Unit3.h"
#include "window_fixture.h"
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <csignal>
#include <sys/resource.h>

using namespace periodix::test;

namespace {

const QString kProgram = QStringLiteral(PERIODIX_PROGRAM);

TApplication* application() {
    return static_cast<TApplication*>(qApp);
}

// Every entry of a folder, hidden ones included, with its bytes and time of last change: what
// "touched nothing" is checked against.
QStringList snapshot(const QString& folder) {
    QStringList entries;
    const QFileInfoList infos = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : infos)
        entries << info.fileName() + QLatin1Char(' ') +
                       QString::fromLatin1(fileBytes(info.filePath()).toHex()) + QLatin1Char(' ') +
                       QString::number(info.lastModified().toMSecsSinceEpoch());
    return entries;
}

QStringList names(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Starts the program in `folder` and returns once it holds the folder's lock and waits in its
// event loop with its window open; false if it ended first.
bool startProgram(QProcess& program, const QString& folder) {
    return startHoldingFolder(program, kProgram, folder);
}

bool endsNormally(QProcess& program) {
    return program.waitForFinished(30000) && program.exitStatus() == QProcess::NormalExit;
}

struct Ended {
    int status = -1;
    QString said;
};

// Starts the program once more in `folder` and waits for its end with this process's event loop
// running, so that windows of this process can answer it.
Ended startAgain(const QString& folder) {
    QProcess second;
    second.setWorkingDirectory(folder);
    second.start(kProgram, {QStringLiteral("--folder"), folder});
    Ended ended;
    if (!second.waitForStarted(10000))
        return ended;
    QElapsedTimer waited;
    waited.start();
    while (second.state() != QProcess::NotRunning && waited.elapsed() < 30000)
        QTest::qWait(20);
    if (second.state() == QProcess::NotRunning && second.exitStatus() == QProcess::NormalExit)
        ended.status = second.exitCode();
    ended.said = QString::fromLocal8Bit(second.readAllStandardError());
    return ended;
}

// The files of a folder the program has run in: a holiday whose name the save trims, and an
// instruction whose line break it makes CR LF, so that a save is plain to see.
void writeStartingFiles(const QString& folder) {
    QVERIFY(writeFileBytes(folder + "/holidays.dat",
                           FileBytes().int32(1).date(day(2001, 5, 9)).name(" Name day ").data));
    QVERIFY(writeFileBytes(folder + "/memo1.txt", "Pick\nthe dates."));
}

void checkSavedFiles(const QString& folder) {
    QCOMPARE(fileBytes(folder + "/holidays.dat"),
             FileBytes().int32(1).date(day(2001, 5, 9)).name("Name day").data);
    QCOMPARE(fileBytes(folder + "/memo1.txt"), QByteArray("Pick\r\nthe dates."));
    // The conditions of use were missing: the start copied the shipped text in.
    QCOMPARE(fileBytes(folder + "/memo2.txt"),
             fileBytes(QFileInfo(kProgram).dir().filePath("memo2.txt")));
    QCOMPARE(names(folder), QStringList({"holidays.dat", "memo1.txt", "memo2.txt"}));
}

void typeName(const char* name) {
    QTest::keyClicks(Form3->ui->Edit1, QString::fromLatin1(name));
}

} // namespace

class TestShutdown : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { restoreWindowState(); }
    void signalsEndTheProgramInOrder_data();
    void signalsEndTheProgramInOrder();
    void secondCopyRaisesTheFirst();
    void secondCopyOfAnUnreachableFirstTouchesNothing();
    void secondStartRaisesTheWindow_data();
    void secondStartRaisesTheWindow();
    void lockOfAKilledCopyIsTakenOver();
    void fileSizeLimitIsReported();
    void shutdownClosesOpenWindowsFirst_data();
    void shutdownClosesOpenWindowsFirst();
    void sessionEndSavesAndStaysOpen();

private:
    QTemporaryDir runtime_;
};

// A runtime folder of the suite's own, as a desktop session gives one: where no session bus runs,
// the open window's socket is made there, by this process and by the program alike.
void TestShutdown::initTestCase() {
    QVERIFY(runtime_.isValid());
    QVERIFY(QFile::setPermissions(runtime_.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
}

void TestShutdown::signalsEndTheProgramInOrder_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TestShutdown::signalsEndTheProgramInOrder() {
    QFETCH(int, signal);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeStartingFiles(folder.path());
    QProcess program;
    QVERIFY2(startProgram(program, folder.path()), program.readAllStandardError().constData());
    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    QVERIFY(endsNormally(program));
    QCOMPARE(program.exitCode(), 0);
    checkSavedFiles(folder.path());
}

// The second copy asks the first to come to the front and ends, saying nothing.
void TestShutdown::secondCopyRaisesTheFirst() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeStartingFiles(folder.path());
    QProcess first;
    QVERIFY(startProgram(first, folder.path()));
    const QStringList before = snapshot(folder.path());

    for (int start = 0; start < 2; ++start) {
        const Ended second = startAgain(folder.path());
        QCOMPARE(second.said, QString());
        QCOMPARE(second.status, 0);
        QCOMPARE(snapshot(folder.path()), before);
    }
    QCOMPARE(first.state(), QProcess::Running);

    ::kill(pid_t(first.processId()), SIGTERM);
    QVERIFY(endsNormally(first));
    checkSavedFiles(folder.path());
}

// A copy that holds the lock but cannot be reached (here this test, which holds the lock and no
// socket): the second copy says that the holidays are open elsewhere and ends.
void TestShutdown::secondCopyOfAnUnreachableFirstTouchesNothing() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeStartingFiles(folder.path());
    periodix::FolderLock lock(folder.path());
    QVERIFY(lock.tryLock());
    const QStringList before = snapshot(folder.path());

    const Ended second = startAgain(folder.path());
    QCOMPARE(second.status, 1);
    QVERIFY2(second.said.contains(
                 QStringLiteral("The holidays of %1 are open in another Periodix window.")
                     .arg(QDir::toNativeSeparators(folder.path()))),
             qPrintable(second.said));
    QCOMPARE(snapshot(folder.path()), before);
}

// Within the open copy: the main window comes back from the task bar, active; with a window open
// over it, that window comes to the front.
void TestShutdown::secondStartRaisesTheWindow_data() {
    QTest::addColumn<bool>("holidayListOpen");
    QTest::newRow("main window minimized") << false;
    QTest::newRow("holiday list open over it") << true;
}

void TestShutdown::secondStartRaisesTheWindow() {
    QFETCH(bool, holidayListOpen);
    WindowFixture fixture;
    fixture.start();
    const QString folder = QDir::currentPath();
    periodix::FolderLock lock(folder);
    QVERIFY(lock.tryLock());
    const periodix::WindowService service(folder, [] { application()->BringToFront(); });
    QVERIFY2(service.isReachable(), qPrintable(service.problem()));
    const QStringList before = snapshot(folder);

    // Another window of the desktop has the focus meanwhile.
    const auto raiseFrom = [&](QWidget* expected) {
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        const Ended second = startAgain(folder);
        QCOMPARE(second.said, QString());
        QCOMPARE(second.status, 0);
        QTRY_COMPARE(QApplication::activeWindow(), expected);
        QVERIFY(!Form1->isMinimized());
    };
    if (holidayListOpen) {
        bool raised = false;
        driveModal([] { Form1->findChild<TBitBtn*>("BitBtn3")->click(); },
                   [&](QWidget* list) {
                       raiseFrom(list);
                       raised = !QTest::currentTestFailed();
                   });
        QVERIFY(raised);
    } else {
        Form1->showMinimized();
        QTRY_VERIFY(Form1->isMinimized());
        raiseFrom(Form1);
    }
    QCOMPARE(snapshot(folder), before);
    fixture.stop();
    QCOMPARE(fixture.messages, QStringList());
}

void TestShutdown::lockOfAKilledCopyIsTakenOver() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeStartingFiles(folder.path());
    QProcess killed;
    QVERIFY(startProgram(killed, folder.path()));
    ::kill(pid_t(killed.processId()), SIGKILL);
    QVERIFY(killed.waitForFinished(10000));
    QVERIFY(QFileInfo::exists(folder.filePath(QLatin1String(periodix::kFolderLockName))));

    QProcess next;
    QVERIFY2(startProgram(next, folder.path()), next.readAllStandardError().constData());
    // The killed copy's socket is taken over too: a start after this one reaches this one.
    QCOMPARE(startAgain(folder.path()).status, 0);
    ::kill(pid_t(next.processId()), SIGTERM);
    QVERIFY(endsNormally(next));
    QCOMPARE(next.exitCode(), 0);
    checkSavedFiles(folder.path());
}

// A file size limit below the size of the new memo1.txt: the write fails and is reported, the
// program ends normally and the earlier file is whole.
void TestShutdown::fileSizeLimitIsReported() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QByteArray lines;
    for (int i = 0; i < 3000; ++i)
        lines += "x\n";
    QVERIFY(writeFileBytes(folder.filePath("memo1.txt"), lines));
    QProcess program;
    program.setChildProcessModifier([] {
        const rlimit limit{8000, 8000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    QVERIFY(startProgram(program, folder.path()));
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(endsNormally(program));
    QCOMPARE(program.exitCode(), 0);
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(said.contains(QStringLiteral("Cannot create file memo1.txt")), qPrintable(said));
    QCOMPARE(fileBytes(folder.filePath("memo1.txt")), lines);
    QCOMPARE(names(folder.path()), QStringList({"holidays.dat", "memo1.txt", "memo2.txt"}));
}

// Shutdown requested (as a signal requests it) while windows are open over the main window:
// each closes, the topmost first, and then the main window, without any waiting for the user.
void TestShutdown::shutdownClosesOpenWindowsFirst_data() {
    QTest::addColumn<Action>("openWindows");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("holiday list") << Action([] {
        QTimer::singleShot(0, [] { application()->requestShutdown(); });
        Form1->findChild<TBitBtn*>("BitBtn3")->click();
    }) << QByteArray();
    QTest::newRow("entry dialog over the holiday list") << Action([] {
        QTimer::singleShot(0, [] {
            QTimer::singleShot(0, [] {
                typeName("Name day");
                application()->requestShutdown();
            });
            Form2->ui->BitBtn2->click();
        });
        Form1->findChild<TBitBtn*>("BitBtn3")->click();
    }) << FileBytes().int32(1).date(day(2001, 5, 9)).name("Name day").data;
    // A correction ends unmade: only OK (or Enter) makes it.
    QTest::newRow("entry dialog correcting a holiday") << Action([] {
        Form1->Holidays = holidayTable(holidayList({{day(2001, 5, 9), "Name day"}}));
        QTimer::singleShot(0, [] {
            QTimer::singleShot(0, [] {
                Form3->ui->Edit1->clear();
                typeName("Other");
                application()->requestShutdown();
            });
            Form2->findChild<QAction*>("EditAction")->trigger();
        });
        Form1->findChild<TBitBtn*>("BitBtn3")->click();
    }) << FileBytes().int32(1).date(day(2001, 5, 9)).name("Name day").data;
    QTest::newRow("question before a corrected holiday replaces another")
        << Action([] {
               Form1->Holidays = holidayTable(
                   holidayList({{day(2001, 5, 9), "Name day"}, {day(2001, 12, 25), "Christmas"}}));
               QTimer::singleShot(0, [] {
                   QTimer::singleShot(0, [] {
                       Form3->ui->MonthCalendar1->setSelectedDate(QDate(2002, 12, 25));
                       QTimer::singleShot(0, [] { application()->requestShutdown(); });
                       Form3->ui->BitBtn1->click();
                   });
                   Form2->findChild<QAction*>("EditAction")->trigger();
               });
               Form1->findChild<TBitBtn*>("BitBtn3")->click();
           })
        << FileBytes()
               .int32(2)
               .date(day(2001, 5, 9))
               .date(day(2001, 12, 25))
               .name("Name day")
               .name("Christmas")
               .data;
    QTest::newRow("About") << Action([] {
        QTimer::singleShot(0, [] { application()->requestShutdown(); });
        Form1->findChild<TBitBtn*>("BitBtn2")->click();
    }) << QByteArray();
    QTest::newRow("message box") << Action([] {
        QTimer::singleShot(0, [] { application()->requestShutdown(); });
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Periodix"), QStringLiteral("text"),
                        QMessageBox::Ok, Form1);
        box.exec();
    }) << QByteArray();
}

void TestShutdown::shutdownClosesOpenWindowsFirst() {
    QFETCH(Action, openWindows);
    QFETCH(QByteArray, saved);
    WindowFixture fixture;
    fixture.start();
    Form3->ui->MonthCalendar1->setSelectedDate(QDate(2001, 5, 9));
    QSignalSpy mainClosed(Form1, &TForm::Closed);
    // Should a window stay open, close it after a while instead of hanging.
    bool forced = false;
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        while (QWidget* modal = QApplication::activeModalWidget()) {
            forced = true;
            modal->hide();
        }
    });
    rescue.start(10000);
    openWindows();
    QTRY_COMPARE(mainClosed.count(), 1);
    QVERIFY(!forced);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2),
                            static_cast<QWidget*>(Form3), static_cast<QWidget*>(AboutBox)})
        QVERIFY(!window->isVisible());
    // The holiday list, closed with a new holiday in it, saved it at once.
    QCOMPARE(fixture.read("holidays.dat"), saved);
    fixture.stop();
    QCOMPARE(fixture.messages, QStringList());
}

void TestShutdown::sessionEndSavesAndStaysOpen() {
    WindowFixture fixture;
    fixture.write("memo1.txt", "Pick\nthe dates.");
    fixture.start();
    Form1->Holidays = holidayTable(holidayList({{day(2001, 5, 9), " Name day "}}));
    application()->CommitData();
    QCOMPARE(fixture.read("holidays.dat"),
             FileBytes().int32(1).date(day(2001, 5, 9)).name("Name day").data);
    QCOMPARE(fixture.read("memo1.txt"), QByteArray("Pick\r\nthe dates."));
    QCOMPARE(fixture.read("memo2.txt"), QByteArray("Memo2"));
    QVERIFY(Form1->isVisible());
    QCOMPARE(fixture.messages, QStringList());
}

PERIODIX_WINDOW_TEST_MAIN(TestShutdown)
#include "test_shutdown.moc"
