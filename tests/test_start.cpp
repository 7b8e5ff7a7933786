// Starting the program: its command line, and the folder it works in when started from a
// terminal or from the application menu.

#include "app/user_folder.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

struct Finished {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built program in `folder` with a home of its own and no display.
class Sandbox {
public:
    Sandbox() {
        QDir(dir_.path()).mkpath(QStringLiteral("home"));
        QDir(dir_.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(path(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env_.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        env_.insert(QStringLiteral("HOME"), home());
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString home() const { return path(QStringLiteral("home")); }
    void set(const QString& name, const QString& value) { env_.insert(name, value); }

    Finished run(const QStringList& arguments, const QString& folder) const {
        QProcess process;
        process.setProcessEnvironment(env_);
        process.setWorkingDirectory(folder);
        process.start(QStringLiteral(PERIODIX_PROGRAM), arguments);
        Finished finished;
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return finished;
        }
        if (process.exitStatus() == QProcess::NormalExit)
            finished.status = process.exitCode();
        finished.out = process.readAllStandardOutput();
        finished.err = process.readAllStandardError();
        return finished;
    }

private:
    QTemporaryDir dir_;
    QProcessEnvironment env_;
};

const QStringList kSaved{QStringLiteral("holidays.dat"), QStringLiteral("memo1.txt"),
                         QStringLiteral("memo2.txt")};

} // namespace

class TestStart : public QObject {
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
    void workingFolder_data();
    void workingFolder();
    void dataFolder_data();
    void dataFolder();
    void readOnlyFolder();
};

void TestStart::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("version") << QStringList{"--version"} << 0 << QByteArray("periodix 1.1\n")
                             << QByteArray();
    QTest::newRow("short version")
        << QStringList{"-v"} << 0 << QByteArray("periodix 1.1\n") << QByteArray();
    QTest::newRow("help") << QStringList{"--help"} << 0 << QByteArray("--user-data")
                          << QByteArray();
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << QByteArray()
                                    << QByteArray("periodix: Unknown option 'frobnicate'.");
    QTest::newRow("unknown option before help")
        << QStringList{"--frobnicate", "--help"} << 2 << QByteArray()
        << QByteArray("Unknown option 'frobnicate'");
    QTest::newRow("argument") << QStringList{"holidays.dat"} << 2 << QByteArray()
                              << QByteArray("periodix: Unexpected argument 'holidays.dat'.");
    QTest::newRow("Qt option without its value")
        << QStringList{"-style"} << 2 << QByteArray() << QByteArray("Missing value after");
}

// No display is set up: a run that got as far as a window would fail.
void TestStart::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    Sandbox sandbox;
    const Finished finished = sandbox.run(arguments, sandbox.home());
    QCOMPARE(finished.status, status);
    if (out.isEmpty())
        QCOMPARE(finished.out, QByteArray());
    else
        QVERIFY2(finished.out.contains(out), finished.out.constData());
    if (err.isEmpty())
        QCOMPARE(finished.err, QByteArray());
    else
        QVERIFY2(finished.err.contains(err), finished.err.constData());
    QCOMPARE(QDir(sandbox.home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void TestStart::workingFolder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<QString>("folder");
    QTest::newRow("from a terminal: the current folder")
        << QStringList{} << QString() << QStringLiteral("work");
    QTest::newRow("from the menu: the user's data folder")
        << QStringList{"--user-data"} << QString() << QStringLiteral("home/.local/share/periodix");
    QTest::newRow("from the menu, XDG_DATA_HOME set")
        << QStringList{"--user-data"} << QStringLiteral("data") << QStringLiteral("data/periodix");
    QTest::newRow("Qt's own options pass")
        << QStringList{"-style", "fusion", "--user-data", "-reverse"} << QString()
        << QStringLiteral("home/.local/share/periodix");
}

// The program opens its windows offscreen, closes them again at once and saves as it ends.
void TestStart::workingFolder() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, dataHome);
    QFETCH(QString, folder);
    Sandbox sandbox;
    sandbox.set(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!dataHome.isEmpty())
        sandbox.set(QStringLiteral("XDG_DATA_HOME"), sandbox.path(dataHome));
    // A menu starts programs in the home folder; a terminal, wherever the user is.
    const QString started =
        arguments.contains("--user-data") ? sandbox.home() : sandbox.path(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(started));

    const Finished finished = sandbox.run(arguments << "--quit-after-start", started);
    QVERIFY2(finished.status == 0, finished.err.constData());

    const QDir used(sandbox.path(folder));
    for (const QString& name : kSaved)
        QVERIFY2(used.exists(name), qPrintable(used.filePath(name)));
    if (arguments.contains("--user-data")) {
        // The shipped texts, copied as they are; nothing in the folder the menu started it in.
        for (const QString& name : {QStringLiteral("memo1.txt"), QStringLiteral("memo2.txt")})
            QCOMPARE(readAll(used.filePath(name)),
                     readAll(QStringLiteral(PERIODIX_SHIPPED "/") + name));
        QCOMPARE(QDir(sandbox.home()).entryList(QDir::Files), QStringList());
    } else {
        QVERIFY(!QDir(sandbox.home()).exists(QStringLiteral(".local/share/periodix")));
    }
}

void TestStart::dataFolder_data() {
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QByteArray>("present");
    QTest::addColumn<bool>("fileInTheWay");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<QByteArray>("memo1");
    QTest::addColumn<QByteArray>("memo2");
    // Source "a" ships both texts, "b" only memo2.txt.
    QTest::newRow("new folder gets both texts")
        << QStringList{"a"} << QByteArray() << false << true << QStringList{}
        << QByteArray("shipped 1\r\n") << QByteArray("shipped 2\r\n");
    QTest::newRow("a text already there is kept")
        << QStringList{"a"} << QByteArray("mine\r\n") << false << true << QStringList{}
        << QByteArray("mine\r\n") << QByteArray("shipped 2\r\n");
    QTest::newRow("each text from the first source holding it")
        << QStringList{"b", "a"} << QByteArray() << false << true << QStringList{}
        << QByteArray("shipped 1\r\n") << QByteArray("other 2\r\n");
    QTest::newRow("texts not found: reported, folder usable")
        << QStringList{"empty"} << QByteArray() << false << true
        << QStringList{"Cannot find memo1.txt", "Cannot find memo2.txt"} << QByteArray()
        << QByteArray();
    QTest::newRow("a file in the way: reported and kept")
        << QStringList{"a"} << QByteArray() << true << false
        << QStringList{"Cannot create the folder"} << QByteArray() << QByteArray();
}

void TestStart::dataFolder() {
    QFETCH(QStringList, sources);
    QFETCH(QByteArray, present);
    QFETCH(bool, fileInTheWay);
    QFETCH(bool, usable);
    QFETCH(QStringList, problems);
    QFETCH(QByteArray, memo1);
    QFETCH(QByteArray, memo2);
    QTemporaryDir dir;
    const QDir root(dir.path());
    for (const char* name : {"a", "b", "empty", "x/y"})
        QVERIFY(root.mkpath(QString::fromLatin1(name)));
    write(root.filePath("a/memo1.txt"), "shipped 1\r\n");
    write(root.filePath("a/memo2.txt"), "shipped 2\r\n");
    write(root.filePath("b/memo2.txt"), "other 2\r\n");
    const QString folder = root.filePath(QStringLiteral("x/y/periodix"));
    if (fileInTheWay)
        write(folder, "not a folder");
    if (!present.isEmpty()) {
        QVERIFY(root.mkpath(folder));
        write(folder + QStringLiteral("/memo1.txt"), present);
    }
    QStringList sourceFolders;
    for (const QString& source : sources)
        sourceFolders << root.filePath(source);

    const periodix::FolderSetup setup = periodix::prepareDataFolder(folder, sourceFolders);
    QCOMPARE(setup.usable, usable);
    QCOMPARE(setup.problems.size(), problems.size());
    for (int i = 0; i < problems.size(); ++i)
        QVERIFY2(setup.problems[i].startsWith(problems[i]), qPrintable(setup.problems[i]));
    if (fileInTheWay) {
        QVERIFY(setup.problems[0].contains(folder));
        QCOMPARE(readAll(folder), QByteArray("not a folder"));
        return;
    }
    QCOMPARE(readAll(folder + QStringLiteral("/memo1.txt")), memo1);
    QCOMPARE(readAll(folder + QStringLiteral("/memo2.txt")), memo2);
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), int(!memo1.isEmpty() + !memo2.isEmpty()));
}

// A folder the program may not write in is no reason to refuse to count: the window opens, says
// why the holidays there cannot be locked (and so not saved), and leaves every file as it is.
void TestStart::readOnlyFolder() {
    Sandbox sandbox;
    const QString folder = sandbox.path(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(folder));
    const QByteArray holidays("\x01\0\0\0\0\0\0\0\0\xaa\xe6\x40\x04\0\0\0Test", 20);
    for (const QString& name : kSaved)
        write(folder + QLatin1Char('/') + name, name == kSaved[0] ? holidays : "text\r\n");
    const QString errors = sandbox.path(QStringLiteral("errors.txt"));
    write(errors, QByteArray());
    // Open to the ordinary user the program runs as; the folder itself read-only for all.
    QVERIFY(QFile::setPermissions(sandbox.path(QStringLiteral(".")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadOther | QFile::ExeOther));
    QVERIFY(QFile::setPermissions(errors, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                              QFile::WriteOther));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                              QFile::ExeOther));

    const QByteArray program = PERIODIX_PROGRAM;
    const QByteArray where = QFile::encodeName(folder);
    const QByteArray errorFile = QFile::encodeName(errors);
    const QByteArray home = "HOME=" + QFile::encodeName(sandbox.home());
    std::fflush(nullptr);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        const int err = ::open(errorFile.constData(), O_WRONLY);
        if (err < 0 || ::dup2(err, STDERR_FILENO) < 0 || ::chdir(where.constData()) != 0)
            ::_exit(125);
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(125);
        char* const arguments[] = {const_cast<char*>("periodix"),
                                   const_cast<char*>("--quit-after-start"), nullptr};
        char* const environment[] = {const_cast<char*>(home.constData()),
                                     const_cast<char*>("QT_QPA_PLATFORM=offscreen"), nullptr};
        ::execve(program.constData(), arguments, environment);
        ::_exit(126);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    const QByteArray said = readAll(errors);
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, said.constData());
    QVERIFY2(said.contains("The holidays of " + where +
                           " cannot be locked: there is no "
                           "permission to create .periodix.lock there."),
             said.constData());
    QCOMPARE(readAll(folder + QStringLiteral("/holidays.dat")), holidays);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             kSaved);
}

QTEST_GUILESS_MAIN(TestStart)
#include "test_start.moc"
