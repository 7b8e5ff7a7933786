#include "core/folder_lock.h"

#include "core/files.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace periodix {

namespace {

// The name a command of the command line runs under (/proc/PID/comm, what "ps" shows), so that
// another copy of the program can tell it from a window. Qt's lock keeps the program file's
// name, which this does not change.
constexpr char kCommandName[] = "periodix-cmd";

enum class Holder { Window, Command, ElsewhereOrUnknown, Unreadable, Gone };

struct Holding {
    Holder holder = Holder::Unreadable;
    qint64 pid = 0;
    QString host;
};

Holding holdingOf(const QLockFile& file) {
    Holding holding;
    QString application;
    if (!file.getLockInfo(&holding.pid, &holding.host, &application))
        return holding;
    if (!holding.host.isEmpty() && holding.host != QSysInfo::machineHostName()) {
        holding.holder = Holder::ElsewhereOrUnknown;
        return holding;
    }
    QFile name(QStringLiteral("/proc/%1/comm").arg(holding.pid));
    if (!name.open(QIODevice::ReadOnly)) {
        // Ended since the lock was looked at: the next try takes the lock over.
        holding.holder = Holder::Gone;
        return holding;
    }
    holding.holder =
        name.readAll().trimmed() == QByteArray(kCommandName) ? Holder::Command : Holder::Window;
    return holding;
}

QString inUse(const QString& folder, const Holding& holding) {
    switch (holding.holder) {
    case Holder::Command:
        return QCoreApplication::translate(
                   "FolderLock", "The holidays of %1 are in use by another Periodix command "
                                 "(process %2).")
            .arg(folder)
            .arg(holding.pid);
    case Holder::ElsewhereOrUnknown:
        return QCoreApplication::translate("FolderLock",
                                           "The holidays of %1 are open in Periodix on %2.")
            .arg(folder, holding.host);
    case Holder::Window:
    case Holder::Unreadable:
    case Holder::Gone:
        break;
    }
    return QCoreApplication::translate("FolderLock",
                                       "The holidays of %1 are open in another Periodix window.")
        .arg(folder);
}

// The user who owns the lock file at `path`, when that is another user than this program's:
// their name, or their number where the system knows no name. Empty for this program's own
// lock, and for one that cannot be looked at.
QString otherOwner(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || status.st_uid == ::geteuid())
        return {};
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(std::size_t(size > 0 ? size : 16384));
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(status.st_uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name && found->pw_name[0])
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(status.st_uid);
}

// The lock file at `path`, just made by this program, readable by this user only: it holds the
// process number, the computer's name and the ids of the machine and its start, which are no
// other user's business. Qt makes it with the permissions the umask leaves.
void keepPrivate(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
        (status.st_mode & 077) != 0)
        ::fchmod(fd, status.st_mode & 0700);
    ::close(fd);
}

// Why no lock file can be made in `folder`, as far as the system tells.
QString whyNotLocked(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    struct statvfs system {};
    const bool known = ::statvfs(name.constData(), &system) == 0;
    if (known && (system.f_flag & ST_RDONLY))
        return QCoreApplication::translate("FolderLock",
                                           "the folder is on a read-only file system");
    if (::access(name.constData(), W_OK) != 0)
        return errno == EACCES || errno == EPERM
                   ? QCoreApplication::translate("FolderLock",
                                                 "there is no permission to create %1 there")
                         .arg(QLatin1String(kFolderLockName))
                   : systemReason(errno);
    if (known && (system.f_bavail == 0 || system.f_favail == 0))
        return QCoreApplication::translate("FolderLock", "the disk is full");
    return {};
}

// A lock file made more than a second ago (or whose time cannot be told).
bool leftOver(const QString& lockFile) {
    const QDateTime made = QFileInfo(lockFile).lastModified();
    return !made.isValid() || made.msecsTo(QDateTime::currentDateTime()) > 1000;
}

} // namespace

FolderLock::FolderLock(const QString& folder, const QString& fileName) {
    QStringList paths{QDir::cleanPath(QDir(folder).absolutePath())};
    const QString behind = QFileInfo(fileBehind(QDir(folder).filePath(fileName))).absolutePath();
    if (QFileInfo(behind).isDir() && QDir::cleanPath(behind) != paths.first())
        paths << QDir::cleanPath(behind);
    // Always in the same order, so that two programs never each hold the lock the other waits
    // for.
    std::sort(paths.begin(), paths.end());
    for (const QString& path : paths) {
        auto file =
            std::make_unique<QLockFile>(QDir(path).filePath(QLatin1String(kFolderLockName)));
        // Age says nothing: the window keeps its lock for as long as it is open.
        file->setStaleLockTime(0);
        folders_.push_back({path, std::move(file)});
    }
}

FolderLock::~FolderLock() = default;

Result<void> FolderLock::tryLock(std::chrono::milliseconds patience) {
    using namespace std::chrono;
    // Patience runs anew each time the lock passes to another command: commands taking turns
    // are waited for, however many; one that keeps the lock for the whole time is not, and no
    // queue is waited for past ten times the patience.
    const auto start = steady_clock::now();
    auto until = start + patience;
    qint64 lastHolder = 0;
    qint64 windowSeen = 0;
    for (;;) {
        // Qt reads a lock file it cannot take as it finds it: a named pipe put in its place (in a
        // folder others may write to) would leave the program waiting for a writer.
        for (const Folder& folder : folders_)
            if (const Result<void> ordinary = checkOrdinaryFile(folder.file->fileName());
                !ordinary && ordinary.cause() == Problem::Cause::NotAFile)
                return Problem{Problem::Cause::Unwritable,
                               QCoreApplication::translate(
                                   "FolderLock", "The holidays of %1 cannot be locked: %2.")
                                   .arg(QDir::toNativeSeparators(folder.path),
                                        QLatin1String(kFolderLockName) + QStringLiteral(": ") +
                                            ordinary.message())};
        const auto refused =
            std::find_if(folders_.begin(), folders_.end(),
                         [](const Folder& folder) { return !folder.file->tryLock(0); });
        if (refused == folders_.end()) {
            for (const Folder& folder : folders_)
                keepPrivate(folder.file->fileName());
            return {};
        }
        // All or none.
        for (auto taken = folders_.begin(); taken != refused; ++taken)
            taken->file->unlock();

        const QString folder = QDir::toNativeSeparators(refused->path);
        if (refused->file->error() != QLockFile::LockFailedError) {
            const QString reason = whyNotLocked(refused->path);
            return Problem{Problem::Cause::Unwritable,
                           reason.isEmpty()
                               ? QCoreApplication::translate("FolderLock",
                                                             "The holidays of %1 cannot be locked.")
                                     .arg(folder)
                               : QCoreApplication::translate(
                                     "FolderLock", "The holidays of %1 cannot be locked: %2.")
                                     .arg(folder, reason)};
        }
        const Holding holding = holdingOf(*refused->file);
        // A lock file nobody can read: its maker was killed before it wrote a word, or is about
        // to write them. Its words follow within a moment; a file older than that is left over,
        // and Qt removes it only when no process holds it open.
        if (holding.holder == Holder::Unreadable && leftOver(refused->file->fileName()) &&
            refused->file->removeStaleLockFile())
            continue;
        const auto now = steady_clock::now();
        if (holding.pid != lastHolder && holding.holder == Holder::Command) {
            lastHolder = holding.pid;
            until = std::min(now + patience, start + 10 * patience);
        }
        // A holder is taken for a window only when the same process is seen holding the lock
        // twice: a lock file read while its maker writes it, or a command caught before it has
        // named itself, looks like a window for a moment.
        const bool window = holding.holder == Holder::Window && holding.pid == windowSeen;
        windowSeen = holding.holder == Holder::Window ? holding.pid : 0;
        if (window || now >= until) {
            // Another user's lock is theirs to lift, whatever holds it: their window, their
            // command, or nothing any more (their program killed, the lock left behind).
            if (const QString owner = otherOwner(refused->file->fileName()); !owner.isEmpty())
                return Problem{
                    Problem::Cause::HeldByOtherUser,
                    QCoreApplication::translate("FolderLock",
                                                "The holidays of %1 are held by user %2: the "
                                                "lock %3 is theirs, and only they or an "
                                                "administrator can remove it.")
                        .arg(folder, owner, QDir::toNativeSeparators(refused->file->fileName()))};
            return Problem{Problem::Cause::InUse, inUse(folder, holding)};
        }
        std::this_thread::sleep_for(milliseconds(5 + ::getpid() % 10));
    }
}

bool FolderLock::isLocked() const {
    return !folders_.empty() &&
           std::all_of(folders_.begin(), folders_.end(),
                       [](const Folder& folder) { return folder.file->isLocked(); });
}

void FolderLock::unlock() {
    for (Folder& folder : folders_)
        folder.file->unlock();
}

void markProcessAsCommand() {
    ::prctl(PR_SET_NAME, kCommandName);
}

} // namespace periodix
