// One window per user and folder: a second start on a folder brings the window open on it to the
// front, over the session bus (the suite runs under a private one, dbus-run-session) or, where no
// bus runs, over a socket in a folder only the user can enter. Every failure to set this up is
// said; a socket or caller of another user is never believed. The real program is run in a folder
// of its own on the offscreen platform and driven from outside.

#include "app/single_instance.h"
#include "core/folder_lock.h"
#include "core_support.h"
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace periodix::test;

namespace {

const QString kProgram = QStringLiteral(PERIODIX_PROGRAM);
const QString kNotRaised = QStringLiteral("cannot bring this window to the front");

// The program's surroundings: a temporary folder of the test's own (so that nothing it leaves in
// the shared one goes unseen), the session bus or none, a runtime folder or none.
struct Surroundings {
    QString temporaryFolder;
    bool bus = true;
    QString runtimeFolder;

    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temporaryFolder);
        if (!bus)
            environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (runtimeFolder.isEmpty())
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        else
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
        return environment;
    }
};

// Starts the program on `folder` and returns once it holds the folder's lock and waits in its
// event loop; false if it ended first.
bool startFirst(QProcess& program, const QString& folder, const Surroundings& surroundings) {
    program.setProcessEnvironment(surroundings.environment());
    program.setWorkingDirectory(folder);
    program.start(kProgram, {QStringLiteral("--folder"), folder});
    if (!program.waitForStarted(10000))
        return false;
    QElapsedTimer waited;
    waited.start();
    const QString lock = QDir(folder).filePath(QLatin1String(periodix::kFolderLockName));
    while (!QFileInfo::exists(lock) && waited.elapsed() < 20000) {
        if (program.waitForFinished(20))
            return false;
    }
    return program.state() == QProcess::Running && waitForEventLoop(program.processId());
}

struct Ended {
    int status = -1;
    QString said;
};

// Starts the program once more on `folder` and waits for its end.
Ended startAgain(const QString& folder, const Surroundings& surroundings) {
    QProcess second;
    second.setProcessEnvironment(surroundings.environment());
    second.setWorkingDirectory(folder);
    second.start(kProgram, {QStringLiteral("--folder"), folder});
    Ended ended;
    if (!second.waitForStarted(10000) || !second.waitForFinished(30000))
        return ended;
    if (second.exitStatus() == QProcess::NormalExit)
        ended.status = second.exitCode();
    ended.said = QString::fromLocal8Bit(second.readAllStandardError());
    return ended;
}

// Ends the program as the desktop session would, and returns what it said on standard error.
QString stop(QProcess& program) {
    ::kill(pid_t(program.processId()), SIGTERM);
    if (!program.waitForFinished(30000) || program.exitStatus() != QProcess::NormalExit ||
        program.exitCode() != 0)
        return QStringLiteral("(did not end normally)");
    return QString::fromLocal8Bit(program.readAllStandardError());
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

bool onTheBus(const QString& name) {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(name);
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void init();
    void secondStartRaisesOverTheBus();
    void busNameTakenIsSaid();

private:
    void needBus();

    QTemporaryDir temporary_;
    QTemporaryDir folder_;
};

void TestSingleInstance::init() {
    QVERIFY(temporary_.isValid());
    QVERIFY(folder_.isValid());
}

void TestSingleInstance::needBus() {
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("no session bus: the suite runs under dbus-run-session, as CTest starts it");
}

// The window owns its name on the bus while it runs; a second start raises it and ends with
// status 0, and nothing appears in the temporary folder, nor in the runtime folder.
void TestSingleInstance::secondStartRaisesOverTheBus() {
    needBus();
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QVERIFY(QFile::setPermissions(runtime.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const Surroundings surroundings{temporary_.path(), true, runtime.path()};
    QProcess first;
    QVERIFY(startFirst(first, folder_.path(), surroundings));
    QVERIFY(onTheBus(periodix::windowBusName(folder_.path())));
    for (int start = 0; start < 2; ++start) {
        const Ended second = startAgain(folder_.path(), surroundings);
        QCOMPARE(second.said, QString());
        QCOMPARE(second.status, 0);
    }
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(entries(temporary_.path()), QStringList());
    QCOMPARE(entries(runtime.path()), QStringList());
    const QString said = stop(first);
    QVERIFY2(!said.contains(kNotRaised), qPrintable(said));
    QVERIFY(!onTheBus(periodix::windowBusName(folder_.path())));
}

// Another program holds the folder's name on the bus (here this test): the window says so once
// and works on; a second start says that the window cannot be brought to the front, and why.
void TestSingleInstance::busNameTakenIsSaid() {
    needBus();
    const QString name = periodix::windowBusName(folder_.path());
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.registerService(name));
    const Surroundings surroundings{temporary_.path(), true, QString()};
    QProcess first;
    QVERIFY(startFirst(first, folder_.path(), surroundings));

    const Ended second = startAgain(folder_.path(), surroundings);
    QCOMPARE(second.status, 1);
    QVERIFY2(second.said.contains(QStringLiteral("open in another Periodix window. It cannot be "
                                                 "brought to the front: the window that owns %1")
                                      .arg(name)),
             qPrintable(second.said));
    QCOMPARE(first.state(), QProcess::Running);
    const QString said = stop(first);
    QCOMPARE(said.count(kNotRaised), 1);
    QVERIFY2(said.contains(QStringLiteral("the name %1 on the session bus is held by process %2")
                               .arg(name)
                               .arg(QCoreApplication::applicationPid())),
             qPrintable(said));
    QVERIFY(bus.unregisterService(name));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
