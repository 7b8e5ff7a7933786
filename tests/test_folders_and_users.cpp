// The folders the program works in and the users it shares a machine with: a folder option that
// names no folder, the data folder whatever HOME and XDG_DATA_HOME say, folders root makes in a
// user's home, and the locks of other users. The command line is run as the real program.

#include "core/data_folder.h"
#include "core/folder_lock.h"
#include "core_support.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace periodix;
using namespace periodix::test;

namespace {

using Run = periodix::test::ProgramRun;

// The user that stands for another user of the machine.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

// Runs the program with `arguments` in `folder`, its environment changed by `changes` (an empty
// value removes a variable), as `user` when the tests run as root and it is given.
Run runProgram(const QString& folder, const QStringList& arguments,
               const QMap<QString, QString>& changes = {}, std::optional<uid_t> user = {},
               const QByteArray& input = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
        if (change.value().isNull())
            environment.remove(change.key());
        else
            environment.insert(change.key(), change.value());
    }
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    if (user) {
        const uid_t uid = *user;
        process.setChildProcessModifier([uid] {
            const gid_t gid = kOtherGroup;
            if (::setgroups(1, &gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(127);
        });
    }
    process.start(QStringLiteral(PERIODIX_EXECUTABLE), arguments);
    process.write(input);
    process.closeWriteChannel();
    return endedRun(process);
}

// Runs the program with a folder as its standard input.
Run runWithFolderAsInput(const QString& folder, const QStringList& arguments) {
    QProcess process;
    const QByteArray input = QFile::encodeName(folder);
    process.setChildProcessModifier([input] {
        const int fd = ::open(input.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0 || ::dup2(fd, STDIN_FILENO) < 0)
            ::_exit(127);
    });
    process.start(QStringLiteral(PERIODIX_EXECUTABLE),
                  QStringList{QStringLiteral("--folder"), folder} + arguments);
    return endedRun(process);
}

uid_t ownerOf(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_uid : uid_t(-1);
}

using Maker = void (*)(const QString&);

void makeFile(const QString& path) {
    QVERIFY(writeFileBytes(path, "not a folder\n"));
}

} // namespace

class TestFoldersAndUsers : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void folderThatIsNoFolder_data();
    void folderThatIsNoFolder();
    void dataFolderFromTheEnvironment_data();
    void dataFolderFromTheEnvironment();
    void dataFolderOfNoHome();
    void noHomeAtAll();
    void rootMakesTheUsersFolders();
    void lockIsPrivate();
    void anotherUsersLock_data();
    void anotherUsersLock();
    void lockThatIsNoFile();
    void folderAsInput_data();
    void folderAsInput();
    void launcherNamesTheFileThatFailed_data();
    void launcherNamesTheFileThatFailed();
    void hardLinkThroughProc_data();
    void hardLinkThroughProc();
    void plantedLinkThroughProc();
    void streamsThroughProcStayStreams_data();
    void streamsThroughProcStayStreams();

private:
    QString path(const QString& name) const { return QDir(dir_->path()).filePath(name); }

    std::unique_ptr<QTemporaryDir> dir_;
};

void TestFoldersAndUsers::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestFoldersAndUsers::cleanup() {
    restoreCoreState();
}

// Each command word, and the window, refuses a --folder that names a file, a named pipe or a
// device, before it reads or writes anything there: nothing waits on the pipe, nothing changes.
void TestFoldersAndUsers::folderThatIsNoFolder_data() {
    QTest::addColumn<Maker>("make");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("err");

    const QList<std::pair<const char*, Maker>> things = {{"a file", makeFile},
                                                         {"a named pipe", makeNamedPipe}};
    const QList<std::pair<const char*, QStringList>> starts = {
        {"count", {"count", "2026-01-01", "2026-01-31"}},
        {"holidays list", {"holidays", "list"}},
        {"holidays add", {"holidays", "add", "2026-12-24", "Eve"}},
        {"holidays import", {"holidays", "import", "-", "--format", "csv"}},
        {"holidays export", {"holidays", "export", "-", "--format", "csv"}},
        {"count --batch", {"count", "--batch"}},
        {"shift", {"shift", "2026-01-01", "3"}}};
    for (const auto& [thing, make] : things) {
        for (const auto& [name, arguments] : starts)
            QTest::addRow("%s for %s", thing, name)
                << make << arguments
                << QByteArray("periodix " + QByteArray(name).split(' ').first() +
                              ": --folder: \"THING\" is not a folder\n");
        QTest::addRow("%s for the window", thing)
            << make << QStringList{}
            << QByteArray("periodix: --folder: \"THING\" is not a folder\n");
    }
}

void TestFoldersAndUsers::folderThatIsNoFolder() {
    QFETCH(Maker, make);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, err);
    const QString thing = path(QStringLiteral("thing"));
    make(thing);
    // (A named pipe is never read: the test would wait on it.)
    const bool file = QFileInfo(thing).isFile();
    const QByteArray before = file ? fileBytes(thing) : QByteArray();
    const Run run =
        runProgram(dir_->path(), QStringList{QStringLiteral("--folder"), thing} + arguments,
                   {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}}, {},
                   QByteArray("2026-12-24,Eve\n"));
    QCOMPARE(run.err, err.replace("THING", thing.toUtf8()));
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.status, 2);
    QCOMPARE(QFileInfo(thing).isFile(), file);
    if (file)
        QCOMPARE(fileBytes(thing), before);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList{QStringLiteral("thing")});
}

// The data folder comes from an absolute XDG_DATA_HOME, else an absolute HOME; a relative value
// counts as none, so the folder never depends on where the program is started.
void TestFoldersAndUsers::dataFolderFromTheEnvironment_data() {
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expected");

    QTest::newRow("XDG_DATA_HOME") << "/srv/data"
                                   << "/home/ann"
                                   << "/srv/data/periodix";
    QTest::newRow("XDG_DATA_HOME with a slash at its end") << "/srv/data/"
                                                           << "/home/ann"
                                                           << "/srv/data/periodix";
    QTest::newRow("HOME") << QString() << "/home/ann"
                          << "/home/ann/.local/share/periodix";
    QTest::newRow("an empty XDG_DATA_HOME") << ""
                                            << "/home/ann"
                                            << "/home/ann/.local/share/periodix";
    QTest::newRow("a relative XDG_DATA_HOME") << "data"
                                              << "/home/ann"
                                              << "/home/ann/.local/share/periodix";
    QTest::newRow("XDG_DATA_HOME as a dot") << "."
                                            << "/home/ann"
                                            << "/home/ann/.local/share/periodix";
}

void TestFoldersAndUsers::dataFolderFromTheEnvironment() {
    QFETCH(QString, dataHome);
    QFETCH(QString, home);
    QFETCH(QString, expected);
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_DATA_HOME", savedData);
        qputenv("HOME", savedHome);
    });
    if (dataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    qputenv("HOME", QFile::encodeName(home));
    QCOMPARE(dataFolder(), expected);
}

// With HOME unset, empty or relative the home the password database gives is used, by the core
// and by the real program: never the root folder or the current one.
void TestFoldersAndUsers::dataFolderOfNoHome() {
    const struct passwd* user = ::getpwuid(::getuid());
    QVERIFY(user && user->pw_dir && user->pw_dir[0] == '/');
    const QString expected =
        QDir::cleanPath(QFile::decodeName(user->pw_dir) + QStringLiteral("/.local/share/periodix"));
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_DATA_HOME", savedData);
        qputenv("HOME", savedHome);
    });
    qunsetenv("XDG_DATA_HOME");
    for (const char* home : {"", "home", "./"}) {
        qputenv("HOME", home);
        QCOMPARE(dataFolder(), expected);
    }
    qunsetenv("HOME");
    QCOMPARE(dataFolder(), expected);

    // The real program, started where a relative HOME would put a folder, makes none there.
    const Run run = runProgram(dir_->path(), {QStringLiteral("holidays"), QStringLiteral("list")},
                               {{QStringLiteral("HOME"), QStringLiteral("home")},
                                {QStringLiteral("XDG_DATA_HOME"), QStringLiteral("data")}});
    QCOMPARE(run.status, 0);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// A user the password database does not know, without HOME or XDG_DATA_HOME, has no data folder:
// the command says so and works nowhere else, not in the current folder.
void TestFoldersAndUsers::noHomeAtAll() {
    constexpr uid_t kUnknownUser = 54321;
    if (::geteuid() != 0)
        QSKIP("needs root, to run the program as a user the system does not know");
    if (::getpwuid(kUnknownUser))
        QSKIP("the system knows user 54321");
    QVERIFY(::chmod(QFile::encodeName(dir_->path()).constData(), 0777) == 0);
    const Run run = runProgram(
        dir_->path(),
        {QStringLiteral("holidays"), QStringLiteral("add"), QStringLiteral("2026-12-24"),
         QStringLiteral("Eve")},
        {{QStringLiteral("HOME"), QString()}, {QStringLiteral("XDG_DATA_HOME"), QString()}},
        kUnknownUser);
    QCOMPARE(run.err,
             QByteArray("periodix holidays: no data folder: neither XDG_DATA_HOME nor HOME "
                        "is an absolute path, and the system names no home; name a "
                        "folder with --folder DIR\n"));
    QCOMPARE(run.status, 1);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Root working with a user's HOME (sudo -E) makes the data folder and the list that user's, so
// the user's own commands can still change them afterwards.
void TestFoldersAndUsers::rootMakesTheUsersFolders() {
    if (::geteuid() != 0)
        QSKIP("needs root, to act as root and as another user");
    // The other user must reach the home through the scratch folder.
    QVERIFY(QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ExeOwner | QFile::ReadOther |
                                                    QFile::ExeOther));
    const QString home = path(QStringLiteral("home"));
    QVERIFY(QDir().mkdir(home));
    QVERIFY(::chown(QFile::encodeName(home).constData(), kOtherUser, kOtherGroup) == 0);
    const QMap<QString, QString> environment = {{QStringLiteral("HOME"), home},
                                                {QStringLiteral("XDG_DATA_HOME"), QString()}};

    const Run asRoot =
        runProgram(dir_->path(),
                   {QStringLiteral("holidays"), QStringLiteral("add"), QStringLiteral("-q"),
                    QStringLiteral("2026-12-24"), QStringLiteral("Eve")},
                   environment);
    QCOMPARE(asRoot.err, QByteArray());
    QCOMPARE(asRoot.status, 0);
    for (const char* made :
         {".local", ".local/share", ".local/share/periodix", ".local/share/periodix/holidays.dat"})
        QCOMPARE(ownerOf(QDir(home).filePath(QLatin1String(made))), kOtherUser);

    const Run asUser =
        runProgram(dir_->path(),
                   {QStringLiteral("holidays"), QStringLiteral("add"), QStringLiteral("-q"),
                    QStringLiteral("2026-12-31"), QStringLiteral("Year's end")},
                   environment, kOtherUser);
    QCOMPARE(asUser.err, QByteArray());
    QCOMPARE(asUser.status, 0);
    const Run list = runProgram(dir_->path(), {QStringLiteral("holidays"), QStringLiteral("list")},
                                environment, kOtherUser);
    QCOMPARE(list.out, QByteArray("2026-12-24  Eve\n2026-12-31  Year's end\n"));

    // Root's own folders stay root's.
    const QString rootFolder = path(QStringLiteral("root-owned/deeper"));
    const Run own = runProgram(dir_->path(), {QStringLiteral("--folder"), rootFolder,
                                              QStringLiteral("holidays"), QStringLiteral("add"),
                                              QStringLiteral("2026-12-24"), QStringLiteral("Eve")});
    QCOMPARE(own.status, 0);
    QCOMPARE(ownerOf(rootFolder), uid_t(0));
    QCOMPARE(ownerOf(QDir(rootFolder).filePath(QStringLiteral("holidays.dat"))), uid_t(0));
}

// The lock file holds the process, the computer and the machine's ids: its owner alone reads it,
// whatever the umask.
void TestFoldersAndUsers::lockIsPrivate() {
    const mode_t before = ::umask(022);
    const auto restore = qScopeGuard([before] { ::umask(before); });
    FolderLock lock(dir_->path());
    QVERIFY(lock.tryLock());
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(path(QLatin1String(kFolderLockName))).constData(), &status),
             0);
    QCOMPARE(status.st_mode & 0777, mode_t(0600));
}

// A lock another user left (their program killed, or planted in a shared folder they may write
// in) is named as theirs, not taken for a window of this user; nothing is changed.
void TestFoldersAndUsers::anotherUsersLock_data() {
    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<int>("mode");
    // The process that made it has ended: the number of none that runs.
    QTest::newRow("left by an ended program, readable")
        << QByteArray("2147480000\nperiodix\n") << 0644;
    QTest::newRow("left by an ended program, private")
        << QByteArray("2147480000\nperiodix\n") << 0600;
    QTest::newRow("held by a running program")
        << QByteArray::number(qint64(::getpid())) + "\nperiodix\n"
        << 0644;
}

void TestFoldersAndUsers::anotherUsersLock() {
    QFETCH(QByteArray, lock);
    QFETCH(int, mode);
    if (::geteuid() != 0)
        QSKIP("needs root, to plant one user's lock and run the program as another");
    // A shared folder, writable by all and sticky, as /tmp is; the lock is root's.
    const QString shared = path(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(shared));
    QVERIFY(::chmod(QFile::encodeName(dir_->path()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
    const QString lockFile = QDir(shared).filePath(QLatin1String(kFolderLockName));
    QVERIFY(writeFileBytes(lockFile, lock + QSysInfo::machineHostName().toUtf8() + "\n"));
    QVERIFY(::chmod(QFile::encodeName(lockFile).constData(), mode_t(mode)) == 0);

    const Run run =
        runProgram(dir_->path(),
                   {QStringLiteral("--folder"), shared, QStringLiteral("holidays"),
                    QStringLiteral("add"), QStringLiteral("2026-12-24"), QStringLiteral("Eve")},
                   {}, kOtherUser);
    QCOMPARE(run.err, QByteArray("periodix holidays add: The holidays of " + shared.toUtf8() +
                                 " are held by user root: the lock " + lockFile.toUtf8() +
                                 " is theirs, and only they or an administrator can remove it. "
                                 "Nothing was changed.\n"));
    QCOMPARE(run.status, 1);
    // The window says the same, without looking for their window, and does not open.
    const Run window =
        runProgram(dir_->path(), {QStringLiteral("--folder"), shared}, {}, kOtherUser);
    const QByteArray said = "The holidays of " + shared.toUtf8() +
                            " are held by user root: the lock " + lockFile.toUtf8() +
                            " is theirs, and only they or an administrator can remove it.\n";
    QVERIFY2(window.err.endsWith(said) && !window.err.contains("front"), window.err.constData());
    QCOMPARE(window.status, 1);
    QVERIFY(!QFileInfo::exists(QDir(shared).filePath(QStringLiteral("holidays.dat"))));
    QCOMPARE(fileBytes(lockFile).left(lock.size()), lock);
}

// A named pipe in the lock file's place (a folder others may write to) stops nothing: the command
// says so and changes nothing, the window opens and closes without the lock.
void TestFoldersAndUsers::lockThatIsNoFile() {
    const QString lockFile = path(QLatin1String(kFolderLockName));
    makeNamedPipe(lockFile);
    const Run command = runProgram(
        dir_->path(), {QStringLiteral("--folder"), dir_->path(), QStringLiteral("holidays"),
                       QStringLiteral("add"), QStringLiteral("2026-12-24"), QStringLiteral("Eve")});
    QCOMPARE(command.err, QByteArray("periodix holidays add: The holidays of " +
                                     QFile::encodeName(dir_->path()) +
                                     " cannot be locked: .periodix.lock: it is a named pipe, not a "
                                     "file. Nothing was changed.\n"));
    QCOMPARE(command.status, 1);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("holidays.dat"))));

    const Run window =
        runProgram(dir_->path(),
                   {QStringLiteral("--folder"), dir_->path(), QStringLiteral("--quit-after-start")},
                   {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}});
    QVERIFY2(window.err.contains("cannot be locked: .periodix.lock: it is a named pipe"),
             window.err.constData());
    QCOMPARE(window.status, 0);
    QVERIFY(!QFileInfo(lockFile).isFile());
}

// A folder given as standard input is bad input, whichever word reads it: one exit status.
void TestFoldersAndUsers::folderAsInput_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("count --batch") << QStringList{"count", "--batch"}
                                   << QByteArray("periodix count: cannot read standard input: it "
                                                 "is a folder, not a file\n");
    QTest::newRow("count --batch with threads")
        << QStringList{"count", "--batch", "--jobs", "2"}
        << QByteArray("periodix count: cannot read standard input: it is a folder, not a file\n");
    QTest::newRow("shift --batch") << QStringList{"shift", "--batch"}
                                   << QByteArray("periodix shift: cannot read standard input: it "
                                                 "is a folder, not a file\n");
    QTest::newRow("holidays import -")
        << QStringList{"holidays", "import", "-", "--format", "csv"}
        << QByteArray("periodix holidays import: cannot read standard input: it is a folder, not "
                      "a file\n");
}

void TestFoldersAndUsers::folderAsInput() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, err);
    const Run run = runWithFolderAsInput(dir_->path(), arguments);
    // (After the note that the folder holds no list.)
    QVERIFY2(run.err.endsWith(err), run.err.constData());
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.status, 2);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("holidays.dat"))));
}

// The program the launcher hands a start to and cannot start is the one named, not the place it
// was first looked for: the windows for a start without a command word, the command line for one
// with a word.
void TestFoldersAndUsers::launcherNamesTheFileThatFailed_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("what");
    QTest::newRow("window") << QStringList() << QStringLiteral("periodix-window")
                            << QByteArray("the windows");
    QTest::newRow("command word") << QStringList{QStringLiteral("help")}
                                  << QStringLiteral("periodix-cli")
                                  << QByteArray("the command line");
}

void TestFoldersAndUsers::launcherNamesTheFileThatFailed() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, program);
    QFETCH(QByteArray, what);
    const QString launcher = path(QStringLiteral("periodix"));
    QVERIFY(QFile::copy(QStringLiteral(PERIODIX_EXECUTABLE), launcher));
    const QString handedTo = path(program);
    // There, but no program: not executable.
    QVERIFY(writeFileBytes(handedTo, "#!/bin/sh\n"));
    QVERIFY(::chmod(QFile::encodeName(handedTo).constData(), 0644) == 0);
    QProcess process;
    process.start(launcher, QStringList{QStringLiteral("--folder"), dir_->path()} + arguments);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.readAllStandardError(),
             QByteArray("periodix: cannot start " + what + " (" + QFile::encodeName(handedTo) +
                        "): Permission denied\n"));
    QCOMPARE(process.exitCode(), 1);
}

// A path through /proc/self/cwd or /proc/self/root reaches the file it names under the same rules
// as its own name: a hard link to another folder's list is replaced by the export, as by its
// own name, never written into in place.
void TestFoldersAndUsers::hardLinkThroughProc_data() {
    QTest::addColumn<QString>("route");
    QTest::newRow("by its own name") << "h.csv";
    QTest::newRow("through /proc/self/cwd") << "/proc/self/cwd/h.csv";
    QTest::newRow("through /proc/self/root") << "/proc/self/rootWORK/h.csv";
    QTest::newRow("through /proc/thread-self/cwd") << "/proc/thread-self/cwd/h.csv";
}

void TestFoldersAndUsers::hardLinkThroughProc() {
    QFETCH(QString, route);
    const QString other = path(QStringLiteral("other"));
    const QString work = path(QStringLiteral("work"));
    QVERIFY(QDir().mkdir(other) && QDir().mkdir(work));
    const QString list = QDir(other).filePath(QStringLiteral("holidays.dat"));
    QCOMPARE(runProgram(other, {QStringLiteral("--folder"), other, QStringLiteral("holidays"),
                                QStringLiteral("add"), QStringLiteral("-q"),
                                QStringLiteral("2026-12-24"), QStringLiteral("Eve")})
                 .status,
             0);
    const QByteArray before = fileBytes(list);
    QVERIFY(::link(QFile::encodeName(list).constData(),
                   QFile::encodeName(QDir(work).filePath(QStringLiteral("h.csv"))).constData()) ==
            0);
    QCOMPARE(runProgram(work, {QStringLiteral("--folder"), work, QStringLiteral("holidays"),
                               QStringLiteral("add"), QStringLiteral("-q"),
                               QStringLiteral("2026-12-31"), QStringLiteral("Year's end")})
                 .status,
             0);
    const Run run = runProgram(work, {QStringLiteral("--folder"), work, QStringLiteral("holidays"),
                                      QStringLiteral("export"),
                                      QString(route).replace(QStringLiteral("WORK"), work),
                                      QStringLiteral("-q")});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(fileBytes(list), before);
    QCOMPARE(fileBytes(QDir(work).filePath(QStringLiteral("h.csv"))),
             QByteArray("date,name\r\n2026-12-31,Year's end\r\n"));
}

// A link another user planted in a shared folder is refused through /proc/self/root as by its
// own name, and the file it leads to is left as it was.
void TestFoldersAndUsers::plantedLinkThroughProc() {
    if (::geteuid() != 0)
        QSKIP("needs root, to plant a link as another user");
    QVERIFY(::chmod(QFile::encodeName(dir_->path()).constData(), 0755) == 0);
    const QString shared = path(QStringLiteral("shared"));
    QVERIFY(QDir().mkdir(shared));
    QVERIFY(::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
    const QString victim = path(QStringLiteral("mine.txt"));
    QVERIFY(writeFileBytes(victim, "my own text\n"));
    const QString planted = QDir(shared).filePath(QStringLiteral("x.csv"));
    QVERIFY(QFile::link(victim, planted));
    QVERIFY(::lchown(QFile::encodeName(planted).constData(), kOtherUser, kOtherGroup) == 0);
    QByteArray first;
    for (const QString& route : {planted, QStringLiteral("/proc/self/root") + planted}) {
        const Run run =
            runProgram(dir_->path(), {QStringLiteral("--folder"), dir_->path(),
                                      QStringLiteral("holidays"), QStringLiteral("export"), route});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains("a folder other users can write to"), run.err.constData());
        QCOMPARE(fileBytes(victim), QByteArray("my own text\n"));
    }
}

// The standard streams named as files stay streams: the export is written to standard output.
void TestFoldersAndUsers::streamsThroughProcStayStreams_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("/dev/stdout") << "/dev/stdout";
    QTest::newRow("/dev/fd/1") << "/dev/fd/1";
    QTest::newRow("/proc/self/fd/1") << "/proc/self/fd/1";
}

void TestFoldersAndUsers::streamsThroughProcStayStreams() {
    QFETCH(QString, name);
    const Run run = runProgram(dir_->path(), {QStringLiteral("--folder"), dir_->path(),
                                              QStringLiteral("holidays"), QStringLiteral("export"),
                                              name, QStringLiteral("--format"),
                                              QStringLiteral("csv"), QStringLiteral("-q")});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.startsWith("date,name"), run.out.constData());
}

QTEST_GUILESS_MAIN(TestFoldersAndUsers)
#include "test_folders_and_users.moc"
