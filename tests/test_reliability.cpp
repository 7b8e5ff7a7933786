// The program's files when things go wrong: files that cannot be read, are no files, never end or
// are too large; writes interrupted or refused; what interrupted writes leave behind; and the lock
// that keeps a second copy of the program away from a folder's holidays.

#include "core/files.h"
#include "core/folder_lock.h"
#include "core/holiday_file.h"
#include "core/text_file.h"
#include "core_support.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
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
    void linksInSharedFolders_data();
    void linksInSharedFolders();
    void writesKeepOwnerAndMode();
    void rewritesKeepNoSetIdBit_data();
    void rewritesKeepNoSetIdBit();
    void exportsToStreams();
    void writesOfOneFileTakeTurns();
    void lockFollowsALinkedHolidayFile();
    void unreadableLockFileIsTakenOver_data();
    void unreadableLockFileIsTakenOver();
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

// The rule for links in folders other users can write to: another user's link there is neither
// read nor written through (the file it leads to stays as it is); the user's own link in the
// user's or the system's folder is followed, as everywhere else.
void TestReliability::linksInSharedFolders_data() {
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("othersFolder");
    QTest::addColumn<bool>("othersLink");
    QTest::addColumn<bool>("followed");
    QTest::newRow("own link, own folder") << 0700 << false << false << true;
    QTest::newRow("own link, own shared folder") << 01777 << false << false << true;
    QTest::newRow("another user's link, folder only its owner writes")
        << 0755 << false << true << true;
    QTest::newRow("another user's link, temporary folder") << 01777 << false << true << false;
    QTest::newRow("another user's link, folder the group writes") << 0775 << false << true << false;
    QTest::newRow("own link, another user's shared folder") << 01777 << true << false << false;
}

void TestReliability::linksInSharedFolders() {
    QFETCH(int, folderMode);
    QFETCH(bool, othersFolder);
    QFETCH(bool, othersLink);
    QFETCH(bool, followed);
    if (::geteuid() != 0 && (othersFolder || othersLink))
        QSKIP("giving a file to another user takes the superuser");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString shared = dir.filePath(QStringLiteral("shared"));
    const QString victim = dir.filePath(QStringLiteral("private.txt"));
    QVERIFY(QDir().mkdir(shared));
    QVERIFY(writeFileBytes(victim, "private"));
    QVERIFY(QFile::setPermissions(victim, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString link = shared + QStringLiteral("/out.csv");
    QVERIFY(QFile::link(victim, link));
    const QByteArray folderName = QFile::encodeName(shared);
    if (othersLink)
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), 65534, 65534), 0);
    if (othersFolder)
        QCOMPARE(::chown(folderName.constData(), 65534, 65534), 0);
    QCOMPARE(::chmod(folderName.constData(), mode_t(folderMode)), 0);

    const Result<std::optional<QByteArray>> read = periodix::readWholeFile(link, 1024);
    const Result<void> written = writeFileOrStream(link, "date,name\r\n");
    if (followed) {
        QVERIFY(read && *read && **read == "private");
        QCOMPARE(messageOf(written), QString());
        QCOMPARE(fileBytes(victim), QByteArray("date,name\r\n"));
        QVERIFY(QFileInfo(link).isSymLink());
        return;
    }
    const QString reason = QStringLiteral("it is a symbolic link in \"%1\", a folder other users "
                                          "can write to, and the link or the folder is not yours, "
                                          "so it is not followed")
                               .arg(shared);
    QCOMPARE(messageOf(read), reason);
    QCOMPARE(read.cause(), Problem::Cause::NotAFile);
    QCOMPARE(messageOf(written), reason);
    QCOMPARE(messageOf(writeFileAtomically(link, "x")), reason);
    QCOMPARE(fileBytes(victim), QByteArray("private"));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(entries(shared), QStringList{"out.csv"});
}

// A file written over keeps its owner and its permissions, and so does the copy kept of a
// damaged holiday file: "sudo periodix holidays add" leaves the user's file the user's, and a
// private file is never copied to one anybody can read.
void TestReliability::writesKeepOwnerAndMode() {
    if (::geteuid() != 0)
        QSKIP("another user's file takes the superuser");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("holidays.dat"));
    const auto owner = [](const QString& name) {
        struct stat status {};
        ::stat(QFile::encodeName(name).constData(), &status);
        return QStringLiteral("%1:%2 %3")
            .arg(status.st_uid)
            .arg(status.st_gid)
            .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
    };
    QVERIFY(writeFileBytes(path, kSound));
    QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    QCOMPARE(messageOf(saveHolidayFile(path, HolidayList{})), QString());
    QCOMPARE(owner(path), QStringLiteral("65534:65534 0640"));

    // A new file in another user's folder is that user's.
    QCOMPARE(::chown(QFile::encodeName(dir.path()).constData(), 65534, 65534), 0);
    const QString fresh = dir.filePath(QStringLiteral("out.csv"));
    QCOMPARE(messageOf(writeFileOrStream(fresh, "date,name\r\n")), QString());
    QCOMPARE(owner(fresh).section(' ', 0, 0), QStringLiteral("65534:65534"));

    QVERIFY(writeFileBytes(path, kSound + "junk"));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    const LoadedHolidays loaded = loadHolidayFile(path);
    QVERIFY2(loaded.notice.contains(".bak"), qPrintable(loaded.notice));
    QCOMPARE(owner(path + ".bak"), QStringLiteral("65534:65534 0600"));
    QCOMPARE(fileBytes(path + ".bak"), kSound + "junk");
}

// A file written anew, and the copy kept of a damaged holiday file, take the permission bits of
// the file they stand for and nothing more: no set-user-ID, set-group-ID or sticky bit.
void TestReliability::rewritesKeepNoSetIdBit_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("set-user-ID") << 04755 << 0755;
    QTest::newRow("set-group-ID") << 02750 << 0750;
    QTest::newRow("sticky") << 01644 << 0644;
    QTest::newRow("all three") << 07700 << 0700;
    QTest::newRow("permission bits alone") << 0640 << 0640;
}

void TestReliability::rewritesKeepNoSetIdBit() {
    QFETCH(int, before);
    QFETCH(int, after);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("holidays.dat"));
    const auto mode = [](const QString& name) {
        struct stat status {};
        return ::stat(QFile::encodeName(name).constData(), &status) == 0
                   ? int(status.st_mode & 07777)
                   : -1;
    };
    // The system clears a set-group-ID bit an ordinary user sets on a file of another group.
    const auto setMode = [&] {
        return ::chmod(QFile::encodeName(path).constData(), mode_t(before)) == 0 &&
               mode(path) == before;
    };

    QVERIFY(writeFileBytes(path, kSound));
    if (!setMode())
        QSKIP("the bits to be dropped cannot be set here");
    QCOMPARE(messageOf(saveHolidayFile(path, HolidayList{})), QString());
    QCOMPARE(mode(path), after);

    QVERIFY(writeFileBytes(path, kSound + "junk"));
    QVERIFY(setMode());
    const LoadedHolidays loaded = loadHolidayFile(path);
    QVERIFY2(loaded.notice.contains(".bak"), qPrintable(loaded.notice));
    QCOMPARE(mode(path + ".bak"), after);
}

// What is already there and is no regular file takes an export as a stream: appended to the file
// behind a descriptor (a shell's ">>"), never renamed over; a named pipe no program reads and
// anything that keeps no text are refused.
void TestReliability::exportsToStreams() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString log = dir.filePath(QStringLiteral("log.txt"));
    QVERIFY(writeFileBytes(log, "earlier line\n"));
    const int fd = ::open(QFile::encodeName(log).constData(), O_WRONLY | O_APPEND);
    QVERIFY(fd >= 0);
    struct stat before {};
    QCOMPARE(::fstat(fd, &before), 0);
    const Result<void> appended =
        writeFileOrStream(QStringLiteral("/dev/fd/%1").arg(fd), "date,name\r\n");
    ::close(fd);
    QCOMPARE(messageOf(appended), QString());
    QCOMPARE(fileBytes(log), QByteArray("earlier line\ndate,name\r\n"));
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(log).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);

    QCOMPARE(messageOf(writeFileOrStream(QStringLiteral("/dev/null"), "x")), QString());
    const QString pipe = dir.filePath(QStringLiteral("pipe.csv"));
    makeNamedPipe(pipe);
    QCOMPARE(messageOf(writeFileOrStream(pipe, "x")),
             QStringLiteral("it is a named pipe that no program reads"));
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    QCOMPARE(messageOf(writeFileOrStream(pipe, "date,name\r\n")), QString());
    char got[32] = {};
    QCOMPARE(::read(reader, got, sizeof got), ssize_t(11));
    ::close(reader);
    QCOMPARE(QByteArray(got), QByteArray("date,name\r\n"));

    makeFolder(dir.filePath(QStringLiteral("folder.csv")));
    QCOMPARE(messageOf(writeFileOrStream(dir.filePath(QStringLiteral("folder.csv")), "x")),
             QStringLiteral("it is a folder, not a file"));
    QCOMPARE(messageOf(writeFileOrStream(QStringLiteral("/dev/random"), "x")),
             QStringLiteral("it is a device, not a file"));
    // The program's own files are never written as streams.
    QCOMPARE(messageOf(writeFileAtomically(QStringLiteral("/dev/fd/2"), "x")),
             QStringLiteral("it is not a regular file"));
}

// Two writes of one file at the same time (two exports take no lock) both finish, and the file
// is one of the two texts whole.
void TestReliability::writesOfOneFileTakeTurns() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    const QByteArray first(1 << 20, 'a');
    const QByteArray second(1 << 20, 'b');
    std::vector<std::thread> writers;
    std::array<QString, 6> problems;
    for (std::size_t i = 0; i < problems.size(); ++i)
        writers.emplace_back(
            [&, i] { problems[i] = messageOf(writeFileOrStream(path, i % 2 ? first : second)); });
    for (std::thread& writer : writers)
        writer.join();
    for (const QString& problem : problems)
        QCOMPARE(problem, QString());
    const QByteArray written = fileBytes(path);
    QVERIFY(written == first || written == second);
    QCOMPARE(entries(dir.path()), QStringList{"out.csv"});
}

// A holiday file that is a link into another folder is locked there too: a window on either
// folder keeps a change through the other away.
void TestReliability::lockFollowsALinkedHolidayFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a"));
    const QString b = dir.filePath(QStringLiteral("b"));
    QVERIFY(QDir().mkdir(a) && QDir().mkdir(b));
    QVERIFY(writeFileBytes(a + QStringLiteral("/holidays.dat"), kSound));
    QVERIFY(QFile::link(QStringLiteral("../a/holidays.dat"), b + QStringLiteral("/holidays.dat")));
    const QString inUse = QStringLiteral("The holidays of %1 are open in another Periodix window.");
    {
        FolderLock window(a);
        QVERIFY(window.tryLock());
        FolderLock command(b);
        QCOMPARE(messageOf(command.tryLock(std::chrono::milliseconds(0))), inUse.arg(a));
    }
    {
        FolderLock window(b);
        QVERIFY(window.tryLock());
        FolderLock command(a);
        QCOMPARE(messageOf(command.tryLock(std::chrono::milliseconds(0))), inUse.arg(a));
        FolderLock other(b, QStringLiteral("other.dat"));
        QCOMPARE(messageOf(other.tryLock(std::chrono::milliseconds(0))), inUse.arg(b));
    }
    FolderLock free(b);
    QVERIFY(free.tryLock());
    QVERIFY(free.isLocked());
}

// A lock file a killed program left without its words, or with words that are none, locks no
// one out once it is older than the moment its maker takes to write them; one a running program
// holds is never taken over, whatever it holds.
void TestReliability::unreadableLockFileIsTakenOver_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a line break alone") << QByteArray("\n");
    QTest::newRow("no process number") << QByteArray("abc\nperiodix\nhost\n");
    QTest::newRow("not text") << QByteArray("\0\xff\0\xff", 4);
}

void TestReliability::unreadableLockFileIsTakenOver() {
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString lockFile = dir.filePath(QLatin1String(kFolderLockName));
    const auto leftBehind = [&] {
        QVERIFY(writeFileBytes(lockFile, contents));
        QFile file(lockFile);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-10),
                                 QFileDevice::FileModificationTime));
    };
    // Just made: its maker may be writing it now.
    QVERIFY(writeFileBytes(lockFile, contents));
    FolderLock early(dir.path());
    QCOMPARE(early.tryLock(std::chrono::milliseconds(0)).cause(), Problem::Cause::InUse);

    leftBehind();
    FolderLock lock(dir.path());
    const Result<void> taken = lock.tryLock(std::chrono::milliseconds(0));
    QVERIFY2(taken, qPrintable(messageOf(taken)));
    lock.unlock();

    // Held open (and locked) by a running program that has not written its words yet.
    leftBehind();
    const int held = ::open(QFile::encodeName(lockFile).constData(), O_RDWR);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
    FolderLock refused(dir.path());
    QCOMPARE(refused.tryLock(std::chrono::milliseconds(0)).cause(), Problem::Cause::InUse);
    ::close(held);
}

QTEST_GUILESS_MAIN(TestReliability)
#include "test_reliability.moc"
