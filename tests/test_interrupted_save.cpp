// The real program killed (SIGKILL, which nothing can catch) at each system call of its shutdown
// saves, one run per call: strace counts the calls that touch the program's files and kills the
// program at the chosen one. Every file must then be whole, either as it was or as the save was
// writing it, and the next start must leave nothing of the unfinished write behind.

#include "core/files.h"
#include "core/folder_lock.h"
#include "core_support.h"
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using namespace periodix;
using namespace periodix::test;

namespace {

const QString kProgram = QStringLiteral(PERIODIX_PROGRAM);
const QStringList kFiles = {"holidays.dat", "memo1.txt", "memo2.txt"};

// Each file as it is before the run and as shutdown writes it: the holiday name trimmed, the
// line breaks made CR LF.
QByteArray oldText(const QString& file) {
    if (file == "holidays.dat")
        return FileBytes().int32(1).date(day(2001, 5, 9)).name(" Name day ").data;
    return file == "memo1.txt" ? "Pick\nthe dates." : "Conditions\nof use";
}
QByteArray newText(const QString& file) {
    if (file == "holidays.dat")
        return FileBytes().int32(1).date(day(2001, 5, 9)).name("Name day").data;
    return file == "memo1.txt" ? "Pick\r\nthe dates." : "Conditions\r\nof use";
}

// A system call of the shutdown: its name and how many calls of that name touching the files
// come before it, itself included (strace's count).
struct Call {
    QString name;
    int count = 0;
};

// strace's options that select the calls touching the program's files in `folder`.
QStringList pathOptions(const QString& folder) {
    QStringList options{"-P", folder};
    for (const QString& file : kFiles)
        options << "-P" << file << "-P" << folder + '/' + file << "-P"
                << folder + '/' + unfinishedWriteName(file);
    return options;
}

// The program's process id, from its lock file, once it holds the lock (`pid`'s lock, when given:
// a lock left behind by a killed run does not count); 0 if it ended first.
qint64 waitForLock(QProcess& process, const QString& folder, qint64 pid = 0) {
    const QString lock = QDir(folder).filePath(QLatin1String(kFolderLockName));
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        const qint64 holder = fileBytes(lock).split('\n').value(0).toLongLong();
        if (holder > 0 && (pid == 0 || holder == pid))
            return holder;
        if (process.waitForFinished(10))
            return 0;
    }
    return 0;
}

// Runs the program in `folder` (under `wrapper` with its options, if any) and asks it to end
// once it holds the lock, as logout would. Returns false if it never took the lock.
bool runUntilShutdown(const QString& folder, const QString& wrapper, QStringList options,
                      QString* problem = nullptr) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    if (wrapper.isEmpty()) {
        process.start(kProgram, {QStringLiteral("--folder"), folder});
    } else {
        // LeakSanitizer cannot work under ptrace; a sanitizer build's leak check belongs to the
        // runs without strace.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
        process.setProcessEnvironment(environment);
        options << kProgram << QStringLiteral("--folder") << folder;
        process.start(wrapper, options);
    }
    const qint64 pid = waitForLock(process, folder);
    if (pid > 0 && waitForEventLoop(pid))
        ::kill(pid_t(pid), SIGTERM);
    process.waitForFinished(60000);
    if (problem)
        *problem = QString::fromLocal8Bit(process.readAllStandardError());
    return pid > 0;
}

QTemporaryDir* freshFolder() {
    auto* dir = new QTemporaryDir;
    for (const QString& file : kFiles)
        writeFileBytes(dir->filePath(file), oldText(file));
    return dir;
}

} // namespace

class TestInterruptedSave : public QObject {
    Q_OBJECT
private slots:
    void everyFileWholeWhereverTheSaveIsKilled();
};

void TestInterruptedSave::everyFileWholeWhereverTheSaveIsKilled() {
    const QString strace = QStandardPaths::findExecutable("strace");
    if (strace.isEmpty())
        QSKIP("strace is not installed (scripts/install-deps.sh installs it)");

    // A run without a kill lists the calls of the shutdown.
    const std::unique_ptr<QTemporaryDir> plain(freshFolder());
    const QString log = plain->filePath("strace.log");
    QString said;
    QVERIFY(runUntilShutdown(plain->path(), strace,
                             QStringList{"-f", "-qq", "-o", log} + pathOptions(plain->path()),
                             &said));
    const QStringList lines = QString::fromLocal8Bit(fileBytes(log)).split('\n');
    if (!lines.join('\n').contains("--- SIGTERM"))
        QSKIP(qPrintable("strace cannot trace here: " + said));
    QList<Call> shutdownCalls;
    QHash<QString, int> counts;
    bool shuttingDown = false;
    static const QRegularExpression callLine(QStringLiteral("^\\d+ +([a-z0-9_]+)\\("));
    for (const QString& line : lines) {
        if (line.contains("--- SIGTERM"))
            shuttingDown = true;
        const QRegularExpressionMatch call = callLine.match(line);
        if (!call.hasMatch())
            continue;
        const int count = ++counts[call.captured(1)];
        if (shuttingDown)
            shutdownCalls.append({call.captured(1), count});
    }
    // Each file's write: create, write, flush, close, rename, and the folder flushed.
    QVERIFY2(shutdownCalls.size() >= 3 * 6, qPrintable(lines.join('\n')));

    for (const Call& call : shutdownCalls) {
        const QString where = QString("killed at %1 number %2").arg(call.name).arg(call.count);
        const std::unique_ptr<QTemporaryDir> folder(freshFolder());
        QVERIFY2(runUntilShutdown(
                     folder->path(), strace,
                     QStringList{
                         "-f", "-qq", "-o", "/dev/null", "-e",
                         QString("inject=%1:signal=KILL:when=%2").arg(call.name).arg(call.count)} +
                         pathOptions(folder->path())),
                 qPrintable(where));
        // Killed, not ended: the lock is left behind.
        QVERIFY2(QFileInfo::exists(folder->filePath(QLatin1String(kFolderLockName))),
                 qPrintable(where));
        for (const QString& file : kFiles) {
            const QByteArray bytes = fileBytes(folder->filePath(file));
            QVERIFY2(bytes == oldText(file) || bytes == newText(file),
                     qPrintable(where + ": " + file + " holds " + bytes.toHex()));
        }

        // The next start takes the lock over and removes what the killed write left.
        QProcess next;
        next.setWorkingDirectory(folder->path());
        next.start(kProgram, {QStringLiteral("--folder"), folder->path()});
        const qint64 pid = waitForLock(next, folder->path(), next.processId());
        QVERIFY2(pid > 0 && waitForEventLoop(pid), qPrintable(where));
        const QDir dir(folder->path());
        const auto entries = [&dir] {
            return dir
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .join(' ');
        };
        QCOMPARE(entries(), ".periodix.lock " + kFiles.join(' '));
        ::kill(pid_t(pid), SIGTERM);
        QVERIFY(next.waitForFinished(30000));
        QCOMPARE(entries(), kFiles.join(' '));
        for (const QString& file : kFiles)
            QCOMPARE(fileBytes(folder->filePath(file)), newText(file));
    }
    qInfo("killed at %lld system calls of the shutdown", qint64(shutdownCalls.size()));
}

QTEST_GUILESS_MAIN(TestInterruptedSave)
#include "test_interrupted_save.moc"
