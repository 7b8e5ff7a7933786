// The program's files when things go wrong: files that cannot be read, are no files, never end or
// are too large; writes interrupted or refused; what interrupted writes leave behind; and the lock
// that keeps a second copy of the program away from a folder's holidays.

#include "core/files.h"
#include "core/folder_lock.h"
#include "core/holiday_file.h"
#include "core/text_file.h"
#include "core_support.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace periodix;
using namespace periodix::test;

namespace {

// Puts something named `path` into place, in a fresh folder.
using Make = void (*)(const QString& path);

const QByteArray kSound = FileBytes().int32(1).date(45292.0).name("New Year").data;

void makeFile(const QString& path) {
    QVERIFY(writeFileBytes(path, kSound));
}
void makeFolder(const QString& path) {
    QVERIFY(QDir().mkdir(path));
}
void linkToFile(const QString& path) {
    makeFile(path + QStringLiteral(".target"));
    QVERIFY(QFile::link(path + QStringLiteral(".target"), path));
}
// Larger than any holiday file, without taking the disk space.
void makeHuge(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(kHolidayFileLimit + 1));
}
void makeUnreadable(const QString& path) {
    makeFile(path);
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    // The folder is opened to the ordinary user the check runs as.
    QVERIFY(QFile::setPermissions(QFileInfo(path).absolutePath(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                      QFileDevice::WriteOther | QFileDevice::ExeOther));
}

// A disk whose reads are each first interrupted by a signal.
ssize_t interruptedRead(int fd, void* buffer, size_t size) {
    static bool interrupt = true;
    interrupt = !interrupt;
    if (!interrupt) {
        errno = EINTR;
        return -1;
    }
    return ::read(fd, buffer, size);
}

// Every entry of a folder, hidden ones included, with a "/" after folders.
QStringList entries(const QString& folder) {
    QStringList names;
    const QFileInfoList infos = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : infos)
        names << info.fileName() + (info.isDir() && !info.isSymLink() ? QStringLiteral("/") : "");
    return names;
}

// What readWholeFile gives: the bytes, nothing (no such file), or a problem of one of the causes
// it names.
enum class Outcome { Read, Missing, NotAFile, TooLarge, Unreadable, Other };

Outcome outcomeOf(const Result<std::optional<QByteArray>>& file) {
    if (file)
        return *file ? Outcome::Read : Outcome::Missing;
    switch (file.cause()) {
    case Problem::Cause::NotAFile:
        return Outcome::NotAFile;
    case Problem::Cause::TooLarge:
        return Outcome::TooLarge;
    case Problem::Cause::Unreadable:
        return Outcome::Unreadable;
    default:
        return Outcome::Other;
    }
}

// What went wrong, or an empty string when nothing did.
template <typename T> QString messageOf(const Result<T>& result) {
    return result ? QString() : result.message();
}

} // namespace

Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(ReadCall)

class TestReliability : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { restoreCoreState(); }
    void readWholeFile_data();
    void readWholeFile();
    void unreadableHolidayFileIsKept_data();
    void unreadableHolidayFileIsKept();
    void oversizedHolidayFileIsRenamedAside();
    void unreadableFilesAsAnOrdinaryUser();
    void writeKeepsLinksAndPermissions();
    void writeRefusesWhatIsNoFile_data();
    void writeRefusesWhatIsNoFile();
    void writeReplacesAnUnfinishedWrite();
    void unfinishedWritesAreRemovedAndNothingElse();
    void secondLockOnAFolderFails();
    void lockOfAKilledProcessIsTakenOver();
};

void TestReliability::readWholeFile_data() {
    QTest::addColumn<Make>("make");
    QTest::addColumn<ReadCall>("read");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("reason");
    using O = Outcome;
    const ReadCall system = nullptr;
    QTest::newRow("missing") << Make([](const QString&) {}) << system << O::Missing << "";
    QTest::newRow("regular file") << Make(makeFile) << system << O::Read << "";
    QTest::newRow("link to a regular file") << Make(linkToFile) << system << O::Read << "";
    QTest::newRow("reads interrupted by signals")
        << Make(makeFile) << ReadCall(interruptedRead) << O::Read << "";
    QTest::newRow("folder") << Make(makeFolder) << system << O::NotAFile
                            << "it is a folder, not a file";
    QTest::newRow("named pipe") << Make(makeNamedPipe) << system << O::NotAFile
                                << "it is a named pipe, not a file";
    QTest::newRow("socket") << Make(makeSocket) << system << O::NotAFile
                            << "it is a socket, not a file";
    QTest::newRow("link to /dev/zero")
        << Make(linkToZeros) << system << O::NotAFile << "it is a device, not a file";
    QTest::newRow("link to itself") << Make(linkToItself) << system << O::NotAFile
                                    << "it is a symbolic link that leads round in a circle";
    QTest::newRow("link to nothing")
        << Make(linkToNothing) << system << O::NotAFile << "which does not exist";
    QTest::newRow("larger than the limit")
        << Make(makeHuge) << system << O::TooLarge << "more than the 4194304 bytes it may";
    QTest::newRow("input/output error")
        << Make(makeFile) << ReadCall(failingRead) << O::Unreadable << "Input/output error";
}

void TestReliability::readWholeFile() {
    QFETCH(Make, make);
    QFETCH(ReadCall, read);
    QFETCH(Outcome, outcome);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("holidays.dat"));
    make(path);
    setReadCall(read);
    const Result<std::optional<QByteArray>> file = periodix::readWholeFile(path, kHolidayFileLimit);
    QCOMPARE(outcomeOf(file), outcome);
    const QString fileReason = messageOf(file);
    QVERIFY2(reason.isEmpty() ? fileReason.isEmpty() : fileReason.endsWith(reason),
             qPrintable(fileReason));
    QCOMPARE(file && *file ? **file : QByteArray(),
             outcome == Outcome::Read ? kSound : QByteArray());

    // The memo reader refuses the same things, and never waits. (The message the memo shows
    // for them, "Cannot open file NAME", is the window's: TMemo::LoadFromFile.)
    if (outcome != Outcome::Read && outcome != Outcome::TooLarge) {
        const Result<QByteArray> text = readTextFile(path, 1024);
        QVERIFY2(!text, "read what is no readable file");
        QCOMPARE(text.cause(),
                 outcome == Outcome::Missing ? Problem::Cause::Missing : file.cause());
    }
}

// A holiday file that is there but cannot be read is reported, loads nothing and is marked to be
// left alone; nothing in the folder changes.
void TestReliability::unreadableHolidayFileIsKept_data() {
    QTest::addColumn<Make>("make");
    QTest::addColumn<ReadCall>("read");
    QTest::addColumn<QString>("reason");
    const ReadCall system = nullptr;
    QTest::newRow("input/output error")
        << Make(makeFile) << ReadCall(failingRead) << "Input/output error";
    QTest::newRow("named pipe") << Make(makeNamedPipe) << system
                                << "it is a named pipe, not a file";
    QTest::newRow("link to /dev/zero")
        << Make(linkToZeros) << system << "it is a device, not a file";
    QTest::newRow("link to itself") << Make(linkToItself) << system << "round in a circle";
    QTest::newRow("link to nothing") << Make(linkToNothing) << system << "which does not exist";
    QTest::newRow("folder") << Make(makeFolder) << system << "it is a folder, not a file";
}

void TestReliability::unreadableHolidayFileIsKept() {
    QFETCH(Make, make);
    QFETCH(ReadCall, read);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("holidays.dat"));
    make(path);
    const QStringList before = entries(dir.path());
    setReadCall(read);
    const LoadedHolidays r = loadHolidayFile(path);
    QVERIFY(r.found);
    QVERIFY(r.keepFile);
    QVERIFY2(
        r.notice.startsWith(QStringLiteral("Cannot read the holidays from \"%1\": ").arg(path)),
        qPrintable(r.notice));
    QVERIFY2(r.notice.contains(reason + QStringLiteral(". No holidays were loaded.")),
             qPrintable(r.notice));
    QVERIFY2(r.notice.contains("The file is left as it is, so holidays entered now are not "
                               "saved"),
             qPrintable(r.notice));
    // Nothing loaded: what the windows held stays theirs.
    QVERIFY(!r.holidays);
    QCOMPARE(entries(dir.path()), before);
}

// Too large to be a holiday file, and too large to copy: renamed to the first free copy name,
// byte for byte, so that the holidays of this run can be saved.
void TestReliability::oversizedHolidayFileIsRenamedAside() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("holidays.dat"));
    QVERIFY(writeFileBytes(path + ".bak", "an older copy"));
    makeHuge(path);
    const LoadedHolidays r = loadHolidayFile(path);
    QVERIFY(r.found);
    QVERIFY(!r.keepFile);
    QCOMPARE(r.notice, QStringLiteral("The holiday file \"%1\" is damaged: it holds more than the "
                                      "4194304 bytes a holiday file can. No holidays were "
                                      "loaded; the damaged file was kept as \"%1.bak.2\".")
                           .arg(path));
    QVERIFY(!r.holidays);
    QCOMPARE(entries(dir.path()), QStringList({"holidays.dat.bak", "holidays.dat.bak.2"}));
    QCOMPARE(QFileInfo(path + ".bak.2").size(), kHolidayFileLimit + 1);
    QCOMPARE(fileBytes(path + ".bak"), QByteArray("an older copy"));
}

// What permissions stop, checked as a user they apply to: a file that may be written but not
// read is reported and kept; a file made read-only is not replaced.
void TestReliability::unreadableFilesAsAnOrdinaryUser() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("holidays.dat"));
    const QString readOnly = dir.filePath(QStringLiteral("memo1.txt"));
    makeUnreadable(path);
    QVERIFY(writeFileBytes(readOnly, "protected"));
    QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    const int result = asOrdinaryUser([&] {
        const LoadedHolidays r = loadHolidayFile(path);
        if (!r.keepFile || !r.notice.contains(QStringLiteral(": Permission denied. No holidays "
                                                             "were loaded."))) {
            std::fprintf(stderr, "load: %s\n", qPrintable(r.notice));
            return 1;
        }
        const QString saved = messageOf(saveHolidayFile(path, HolidayList{}));
        const QString written = messageOf(writeFileAtomically(readOnly, "replaced"));
        if (!written.contains(QStringLiteral("Permission denied"))) {
            std::fprintf(stderr, "write: %s / save: %s\n", qPrintable(written), qPrintable(saved));
            return 2;
        }
        return 0;
    });
    QCOMPARE(result, 0);
    QCOMPARE(fileBytes(readOnly), QByteArray("protected"));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(fileBytes(path), kSound);
}

void TestReliability::writeKeepsLinksAndPermissions() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("elsewhere"));
    const QString target = dir.filePath(QStringLiteral("elsewhere/holidays.dat"));
    const QString link = dir.filePath(QStringLiteral("holidays.dat"));
    QVERIFY(writeFileBytes(target, "old"));
    QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup));
    QVERIFY(QFile::link(QStringLiteral("elsewhere/holidays.dat"), link));

    QCOMPARE(messageOf(writeFileAtomically(link, "new")), QString());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(fileBytes(target), QByteArray("new"));
    QCOMPARE(QFile::permissions(target) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    QCOMPARE(entries(dir.path()), QStringList({"elsewhere/", "holidays.dat"}));
    QCOMPARE(entries(dir.filePath("elsewhere")), QStringList({"holidays.dat"}));
}

void TestReliability::writeRefusesWhatIsNoFile_data() {
    QTest::addColumn<Make>("make");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << Make(makeFolder) << "it is a folder, not a file";
    QTest::newRow("named pipe") << Make(makeNamedPipe) << "it is a named pipe, not a file";
    QTest::newRow("link to itself")
        << Make(linkToItself) << "it is a symbolic link that leads round in a circle";
}

void TestReliability::writeRefusesWhatIsNoFile() {
    QFETCH(Make, make);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("memo1.txt"));
    make(path);
    const QStringList before = entries(dir.path());
    QCOMPARE(messageOf(writeFileAtomically(path, "text")), reason);
    QCOMPARE(entries(dir.path()), before);
}

// A write killed before its rename leaves its text under the program's own name; the next write
// of that file goes through and leaves nothing else behind.
void TestReliability::writeReplacesAnUnfinishedWrite() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("holidays.dat"));
    const QString unfinished = dir.filePath(unfinishedWriteName(QStringLiteral("holidays.dat")));
    QCOMPARE(unfinished, dir.filePath(QStringLiteral(".holidays.dat.periodix-save")));
    QVERIFY(writeFileBytes(path, "old"));
    QVERIFY(writeFileBytes(unfinished, "half a"));
    QVERIFY(QFile::setPermissions(unfinished, QFileDevice::ReadOwner));
    QCOMPARE(messageOf(writeFileAtomically(path, "new")), QString());
    QCOMPARE(fileBytes(path), QByteArray("new"));
    QCOMPARE(entries(dir.path()), QStringList({"holidays.dat"}));
}

void TestReliability::unfinishedWritesAreRemovedAndNothingElse() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir folder(dir.path());
    const QStringList ours = {".holidays.dat.periodix-save", ".memo1.txt.periodix-save",
                              ".memo2.txt.periodix-save"};
    // Names like ours, files written by others, and what is no file.
    const QStringList others = {"holidays.dat",
                                "holidays.dat.backup",
                                "holidays.dat.Ab12Cd",
                                "holidays.dat.periodix-save",
                                ".holidays.dat.periodix-save.old",
                                ".holidays.dat.periodix-saved",
                                "memo1.txt"};
    for (const QString& name : ours + others)
        QVERIFY(writeFileBytes(folder.filePath(name), "x"));
    QVERIFY(folder.mkdir(".folder.periodix-save"));
    QVERIFY(QFile::link("memo1.txt", folder.filePath(".link.periodix-save")));
    const QString foreign = folder.filePath(".foreign.periodix-save");
    QVERIFY(writeFileBytes(foreign, "another user's"));
    const bool chowned =
        ::geteuid() == 0 && ::chown(QFile::encodeName(foreign).constData(), 65534, 65534) == 0;

    removeUnfinishedWrites(dir.path());

    QStringList expected = others;
    expected << ".folder.periodix-save/"
             << ".link.periodix-save";
    if (chowned)
        expected << ".foreign.periodix-save";
    expected.sort();
    QStringList found = entries(dir.path());
    found.sort();
    QCOMPARE(found, expected);
}

void TestReliability::secondLockOnAFolderFails() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FolderLock first(dir.path());
    QVERIFY(first.tryLock());
    FolderLock second(dir.path());
    const Result<void> refused = second.tryLock();
    QVERIFY(!refused);
    QCOMPARE(messageOf(refused),
             QStringLiteral("The holidays of %1 are open in another Periodix window.")
                 .arg(QDir::toNativeSeparators(dir.path())));
    first.unlock();
    const Result<void> taken = second.tryLock();
    QVERIFY(taken);
    QCOMPARE(messageOf(taken), QString());
}

// A copy of the program killed while it held the lock leaves the lock file behind; the next one
// takes it over instead of believing the folder is still in use.
void TestReliability::lockOfAKilledProcessIsTakenOver() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::fflush(nullptr);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        FolderLock lock(dir.path());
        if (lock.tryLock())
            ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QVERIFY(QFileInfo::exists(dir.filePath(QLatin1String(kFolderLockName))));

    FolderLock next(dir.path());
    const Result<void> taken = next.tryLock();
    QVERIFY2(taken, qPrintable(messageOf(taken)));
}

QTEST_GUILESS_MAIN(TestReliability)
#include "test_reliability.moc"
