// One window per user and folder: a second start on a folder brings the window open on it to the
// front, over the session bus (the suite runs under a private one, dbus-run-session) or, where no
// bus runs, over a socket in a folder only the user can enter. Every failure to set this up is
// said; a socket or caller of another user is never believed. The real program is run in a folder
// of its own on the offscreen platform and driven from outside.

#include "app/private_socket.h"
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
#include <cerrno>
#include <csignal>
#include <cstring>
#include <grp.h>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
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
    return startHoldingFolder(program, kProgram, folder);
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

// The user the checks on another user's sockets and callers run as.
constexpr uid_t kNobody = 65534;
constexpr char kNoAnotherUser[] =
    "another user's sockets and callers are made only where the suite runs as root";
constexpr char kNoBus[] =
    "no session bus: the suite runs under dbus-run-session, as CTest starts it";

bool canBeAnotherUser() {
    return ::geteuid() == 0;
}

bool busRuns() {
    return QDBusConnection::sessionBus().isConnected();
}

bool privateFolder(const QString& path) {
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString socketIn(const QString& folder, const QString& workingFolder) {
    return QDir(folder).filePath(periodix::windowSocketName(workingFolder));
}

QString privateTemporaryFolder(const QString& temporaryFolder) {
    return QDir(temporaryFolder).filePath(QStringLiteral("periodix-%1").arg(::getuid()));
}

sockaddr_un addressOf(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(),
                std::min(std::size_t(path.size()), sizeof address.sun_path - 1));
    return address;
}

// Runs `work` in a child process, as "nobody" when `asNobody`; returns the child's id.
pid_t inChild(bool asNobody, const std::function<int()>& work) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const bool become = !asNobody || (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 &&
                                          ::setuid(kNobody) == 0);
        ::_exit(become ? work() : 125);
    }
    return child;
}

// Waits for a child with this process's event loop running; its exit status, or -1.
int statusOf(pid_t child) {
    QElapsedTimer waited;
    waited.start();
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (waited.elapsed() > 20000) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        QTest::qWait(10);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A listener of another user at `path` that answers every caller that it has come to the front;
// `makeFolder`: it makes the path's folder first, private to itself. Ends with the test.
struct ForeignListener {
    pid_t pid = -1;
    ~ForeignListener() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    bool start(const QString& path, bool makeFolder) {
        int ready[2];
        if (::pipe(ready) != 0)
            return false;
        const QByteArray name = QFile::encodeName(path);
        const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
        pid = inChild(true, [&] {
            if (makeFolder && ::mkdir(folder.constData(), 0700) != 0)
                return 1;
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const sockaddr_un address = addressOf(name);
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
                ::listen(fd, 4) != 0 || ::write(ready[1], "1", 1) != 1)
                return 1;
            for (;;) {
                const int caller = ::accept(fd, nullptr, nullptr);
                char request[64];
                if (::read(caller, request, sizeof request) > 0 &&
                    ::write(caller, "raised\n", 7) != 7)
                    return 1;
                ::close(caller);
            }
        });
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        return started;
    }
};

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void init();
    void secondStartRaisesOverTheBus();
    void busNameTakenIsSaid();
    void withoutBusTheSocketRaises_data();
    void withoutBusTheSocketRaises();
    void failureToSetUpIsSaid_data();
    void failureToSetUpIsSaid();
    void socketOfAnotherUserIsNotBelieved_data();
    void socketOfAnotherUserIsNotBelieved();
    void callerOfAnotherUserIsRefused_data();
    void callerOfAnotherUserIsRefused();

private:
    // Made anew for each test: the temporary folder the program sees, and the folder it works on.
    std::unique_ptr<QTemporaryDir> temporary_;
    std::unique_ptr<QTemporaryDir> folder_;
};

void TestSingleInstance::init() {
    temporary_ = std::make_unique<QTemporaryDir>();
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(temporary_->isValid());
    QVERIFY(folder_->isValid());
}

// The window owns its name on the bus while it runs; a second start raises it and ends with
// status 0, and nothing appears in the temporary folder, nor in the runtime folder.
void TestSingleInstance::secondStartRaisesOverTheBus() {
    if (!busRuns())
        QSKIP(kNoBus);
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QVERIFY(QFile::setPermissions(runtime.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const Surroundings surroundings{temporary_->path(), true, runtime.path()};
    QProcess first;
    QVERIFY(startFirst(first, folder_->path(), surroundings));
    QVERIFY(onTheBus(periodix::windowBusName(folder_->path())));
    for (int start = 0; start < 2; ++start) {
        const Ended second = startAgain(folder_->path(), surroundings);
        QCOMPARE(second.said, QString());
        QCOMPARE(second.status, 0);
    }
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(entries(temporary_->path()), QStringList());
    QCOMPARE(entries(runtime.path()), QStringList());
    const QString said = stop(first);
    QVERIFY2(!said.contains(kNotRaised), qPrintable(said));
    QVERIFY(!onTheBus(periodix::windowBusName(folder_->path())));
}

// Another program holds the folder's name on the bus (here this test): the window says so once
// and works on; a second start says that the window cannot be brought to the front, and why.
void TestSingleInstance::busNameTakenIsSaid() {
    if (!busRuns())
        QSKIP(kNoBus);
    const QString name = periodix::windowBusName(folder_->path());
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.registerService(name));
    const Surroundings surroundings{temporary_->path(), true, QString()};
    QProcess first;
    QVERIFY(startFirst(first, folder_->path(), surroundings));

    const Ended second = startAgain(folder_->path(), surroundings);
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

// Where no session bus runs, the window listens on a socket in the runtime folder or, without
// one, in a folder of the user's own under the temporary folder, which only the user can enter;
// a second start raises it over that socket, and the socket goes with the window.
void TestSingleInstance::withoutBusTheSocketRaises_data() {
    QTest::addColumn<bool>("runtimeFolder");
    QTest::newRow("runtime folder") << true;
    QTest::newRow("temporary folder") << false;
}

void TestSingleInstance::withoutBusTheSocketRaises() {
    QFETCH(bool, runtimeFolder);
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QVERIFY(privateFolder(runtime.path()));
    const Surroundings surroundings{temporary_->path(), false,
                                    runtimeFolder ? runtime.path() : QString()};
    const QString folder =
        runtimeFolder ? runtime.path() : privateTemporaryFolder(temporary_->path());
    QProcess first;
    QVERIFY(startFirst(first, folder_->path(), surroundings));
    const QString socket = socketIn(folder, folder_->path());
    QVERIFY2(QFileInfo(socket).exists(), qPrintable(socket));
    struct stat info {};
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0700));
    QCOMPARE(info.st_uid, ::getuid());

    for (int start = 0; start < 2; ++start) {
        const Ended second = startAgain(folder_->path(), surroundings);
        QVERIFY2(!second.said.contains(QStringLiteral("front")), qPrintable(second.said));
        QCOMPARE(second.status, 0);
    }
    const QString said = stop(first);
    QVERIFY2(!said.contains(kNotRaised), qPrintable(said));
    QVERIFY(!QFileInfo(socket).exists());
}

// Every way the window can fail to be found by later starts, without a bus: it says so once on
// standard error and works on; a second start says plainly why it cannot reach it.
enum class Fault { OpenRuntimeFolder, LongPath, FolderForSocket, LinkForFolder, ForeignFolder };
Q_DECLARE_METATYPE(Fault)

void TestSingleInstance::failureToSetUpIsSaid_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("firstSays");
    QTest::addColumn<QString>("secondSays");
    QTest::newRow("runtime folder others can enter")
        << Fault::OpenRuntimeFolder << "(its permissions are 755, not 700)"
        << "(its permissions are 755, not 700)";
    QTest::newRow("socket path too long") << Fault::LongPath << "is too long for a socket"
                                          << "is too long for a socket";
    QTest::newRow("folder where the socket goes")
        << Fault::FolderForSocket << "something else is in the way at"
        << "is not a socket";
    QTest::newRow("link in place of the private folder")
        << Fault::LinkForFolder << "is not a folder"
        << "is not a folder";
    QTest::newRow("private folder of another user")
        << Fault::ForeignFolder << "belongs to another user"
        << "belongs to another user";
}

void TestSingleInstance::failureToSetUpIsSaid() {
    QFETCH(Fault, fault);
    QFETCH(QString, firstSays);
    QFETCH(QString, secondSays);
    if (fault == Fault::ForeignFolder && !canBeAnotherUser())
        QSKIP(kNoAnotherUser);
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QVERIFY(privateFolder(runtime.path()));
    Surroundings surroundings{temporary_->path(), false, runtime.path()};
    const QString ownFolder = privateTemporaryFolder(temporary_->path());
    switch (fault) {
    case Fault::OpenRuntimeFolder:
        QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ExeOwner | QFile::ReadGroup |
                                                          QFile::ExeGroup | QFile::ReadOther |
                                                          QFile::ExeOther));
        break;
    case Fault::LongPath:
        surroundings.runtimeFolder = runtime.filePath(QString(100, QLatin1Char('r')));
        QVERIFY(QDir().mkdir(surroundings.runtimeFolder));
        QVERIFY(privateFolder(surroundings.runtimeFolder));
        break;
    case Fault::FolderForSocket:
        QVERIFY(QDir().mkdir(socketIn(runtime.path(), folder_->path())));
        break;
    case Fault::LinkForFolder:
        surroundings.runtimeFolder.clear();
        QVERIFY(QFile::link(runtime.path(), ownFolder));
        break;
    case Fault::ForeignFolder:
        surroundings.runtimeFolder.clear();
        QVERIFY(QDir().mkdir(ownFolder));
        QVERIFY(privateFolder(ownFolder));
        QCOMPARE(::chown(QFile::encodeName(ownFolder).constData(), kNobody, kNobody), 0);
        break;
    }

    QProcess first;
    QVERIFY(startFirst(first, folder_->path(), surroundings));
    const Ended second = startAgain(folder_->path(), surroundings);
    QCOMPARE(second.status, 1);
    QVERIFY2(second.said.contains(QStringLiteral("open in another Periodix window. It cannot be "
                                                 "brought to the front: ")) &&
                 second.said.contains(secondSays),
             qPrintable(second.said));
    QCOMPARE(first.state(), QProcess::Running);
    const QString said = stop(first);
    QCOMPARE(said.count(kNotRaised), 1);
    QVERIFY2(said.contains(firstSays), qPrintable(said));
}

// A listener of another user where the window's socket would be, while a window holds the
// folder (here this test): the second start never takes its answer for the window's, and says
// why.
enum class Foreign { Folder, Socket, Listener };
Q_DECLARE_METATYPE(Foreign)

void TestSingleInstance::socketOfAnotherUserIsNotBelieved_data() {
    QTest::addColumn<Foreign>("foreign");
    QTest::addColumn<QString>("secondSays");
    QTest::newRow("private folder made by another user")
        << Foreign::Folder << "periodix-0 belongs to another user";
    QTest::newRow("socket of another user") << Foreign::Socket << ".socket belongs to another user";
    QTest::newRow("listener of another user behind a socket of the user's")
        << Foreign::Listener << "runs as another user";
}

void TestSingleInstance::socketOfAnotherUserIsNotBelieved() {
    QFETCH(Foreign, foreign);
    QFETCH(QString, secondSays);
    if (!canBeAnotherUser())
        QSKIP(kNoAnotherUser);
    // The temporary folder as the system's is: everyone may make things in it.
    QCOMPARE(::chmod(QFile::encodeName(temporary_->path()).constData(), 01777), 0);
    const Surroundings surroundings{temporary_->path(), false, QString()};
    const QString ownFolder = privateTemporaryFolder(temporary_->path());
    const QString socket = socketIn(ownFolder, folder_->path());
    ForeignListener listener;
    if (foreign == Foreign::Folder) {
        QVERIFY(listener.start(socket, true));
    } else {
        // Made where the other user may, then moved into the user's own folder.
        const QString staging = QDir(temporary_->path()).filePath(QStringLiteral("staging"));
        QVERIFY(QDir().mkdir(staging));
        QCOMPARE(::chmod(QFile::encodeName(staging).constData(), 0777), 0);
        const QString made = QDir(staging).filePath(QStringLiteral("s"));
        QVERIFY(listener.start(made, false));
        QVERIFY(QDir().mkdir(ownFolder));
        QVERIFY(privateFolder(ownFolder));
        QCOMPARE(
            ::rename(QFile::encodeName(made).constData(), QFile::encodeName(socket).constData()),
            0);
        if (foreign == Foreign::Listener)
            QCOMPARE(::lchown(QFile::encodeName(socket).constData(), ::getuid(), ::getgid()), 0);
    }
    periodix::FolderLock lock(folder_->path());
    QVERIFY(lock.tryLock());

    const Ended second = startAgain(folder_->path(), surroundings);
    QCOMPARE(second.status, 1);
    QVERIFY2(second.said.contains(QStringLiteral("It cannot be brought to the front: ")) &&
                 second.said.contains(secondSays),
             qPrintable(second.said));
    lock.unlock();
}

// The window's own check on who calls: its folder opened to others (here by this test, after the
// window's check), a caller of another user is dropped unanswered; one of the same user is
// answered.
void TestSingleInstance::callerOfAnotherUserIsRefused_data() {
    QTest::addColumn<bool>("anotherUser");
    QTest::newRow("same user") << false;
    QTest::newRow("another user") << true;
}

void TestSingleInstance::callerOfAnotherUserIsRefused() {
    QFETCH(bool, anotherUser);
    if (anotherUser && !canBeAnotherUser())
        QSKIP(kNoAnotherUser);
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QVERIFY(privateFolder(runtime.path()));
    int raised = 0;
    periodix::PrivateSocketServer server([&raised] { ++raised; });
    const QString path = runtime.filePath(QStringLiteral("window.socket"));
    const periodix::Result<void> listening = server.listen(path);
    QVERIFY2(listening, listening ? "" : qPrintable(listening.message()));
    QCOMPARE(::chmod(QFile::encodeName(runtime.path()).constData(), 0711), 0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0777), 0);

    const QByteArray name = QFile::encodeName(path);
    // 0: answered "raised"; 1: dropped unanswered; others: could not ask.
    const pid_t caller = inChild(anotherUser, [&name] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = addressOf(name);
        const timeval wait{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return 2;
        if (::send(fd, "raise\n", 6, MSG_NOSIGNAL) != 6)
            return 1;
        char answer[16];
        const ssize_t n = ::recv(fd, answer, sizeof answer, 0);
        if (n == 0 || (n < 0 && errno == ECONNRESET))
            return 1;
        return n == 7 && std::memcmp(answer, "raised\n", 7) == 0 ? 0 : 3;
    });
    QVERIFY(caller > 0);
    QCOMPARE(statusOf(caller), anotherUser ? 1 : 0);
    QCOMPARE(raised, anotherUser ? 0 : 1);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
