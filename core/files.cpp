#include "core/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace periodix {

namespace {

ReadCall readCall = nullptr;

// Why something that is no regular file cannot be read or replaced as one.
QString notAFile(mode_t mode) {
    if (S_ISDIR(mode))
        return QCoreApplication::translate("Files", "it is a folder, not a file");
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("Files", "it is a named pipe, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("Files", "it is a device, not a file");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("Files", "it is a socket, not a file");
    return QCoreApplication::translate("Files", "it is not a regular file");
}

QString loopReason() {
    return QCoreApplication::translate("Files",
                                       "it is a symbolic link that leads round in a circle");
}

// Closes a descriptor when it goes out of scope, unless it was closed (and checked) already.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes now; false (errno set) when the system reports a failure, as some file systems only
    // do at the close.
    bool close() {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

Problem failedRead(Problem::Cause cause, QString reason) {
    return {cause, std::move(reason)};
}

Problem tooLarge(qint64 size, qint64 limit) {
    return failedRead(Problem::Cause::TooLarge,
                      QCoreApplication::translate(
                          "Files", "it holds %1 bytes or more, more than the %2 bytes it may")
                          .arg(size)
                          .arg(limit));
}

Problem writeFailed(int error) {
    return {Problem::Cause::Unwritable, systemReason(error)};
}

// Where a path leads once every symbolic link on the way is followed, by the rule the README
// gives for links: in a folder that other users can write to, a link is followed only when it
// is the user's own and the folder is the user's or the system's, as the kernel's
// protected_symlinks rule has it for the system's temporary folder. Anything else there may have
// been put in place by another user to make the program read or write a file of that user's
// choice.
struct Resolved {
    QByteArray path;     // the end of the links; the rest as given where something is missing
    bool linked = false; // a link was followed on the way
    // The path leads into /proc, where a link is no name but a descriptor (/dev/stdout is one):
    // `path` is then the name to open, left for the system to follow.
    bool descriptor = false;
};

QString sharedFolderLink(const QByteArray& folder) {
    return QCoreApplication::translate(
               "Files", "it is a symbolic link in \"%1\", a folder other users can write to, "
                        "and the link or the folder is not yours, so it is not followed")
        .arg(QDir::toNativeSeparators(QFile::decodeName(folder)));
}

bool mayFollow(const struct stat& link, const QByteArray& folder) {
    struct stat status {};
    if (::stat(folder.isEmpty() ? "/" : folder.constData(), &status) != 0)
        return false;
    if (!(status.st_mode & (S_IWGRP | S_IWOTH)))
        return true;
    const uid_t me = ::geteuid();
    return link.st_uid == me && (status.st_uid == me || status.st_uid == 0);
}

Result<Resolved> resolve(const QString& path) {
    constexpr int kMaxLinks = 40;
    Resolved resolved;
    QByteArrayList rest = QFile::encodeName(QFileInfo(path).absoluteFilePath()).split('/');
    std::reverse(rest.begin(), rest.end()); // the next part last
    QByteArray done;                        // resolved so far, no link in it; "" is the root
    int links = 0;
    while (!rest.isEmpty()) {
        const QByteArray part = rest.takeLast();
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            done.truncate(std::max<qsizetype>(done.lastIndexOf('/'), 0));
            continue;
        }
        const QByteArray next = done + '/' + part;
        struct stat status {};
        if (::lstat(next.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            // Missing, or no link: whatever follows is left to the call that uses the path.
            done = next;
            if (!S_ISDIR(status.st_mode))
                break;
            continue;
        }
        if (next.startsWith("/proc/")) {
            resolved.descriptor = true;
            done = next;
            break;
        }
        if (!mayFollow(status, done))
            return Problem{Problem::Cause::NotAFile, sharedFolderLink(done.isEmpty() ? "/" : done)};
        if (++links > kMaxLinks)
            return Problem{Problem::Cause::NotAFile, loopReason()};
        QByteArray target(qsizetype(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(next.constData(), target.data(), size_t(target.size()));
        if (length < 0 || length >= target.size())
            return Problem{Problem::Cause::Unreadable,
                           systemReason(length < 0 ? errno : ENAMETOOLONG)};
        target.truncate(length);
        resolved.linked = true;
        QByteArrayList parts = target.split('/');
        std::reverse(parts.begin(), parts.end());
        rest += parts;
        if (target.startsWith('/'))
            done.clear();
    }
    while (!rest.isEmpty())
        done += '/' + rest.takeLast();
    resolved.path = done.isEmpty() ? QByteArray("/") : done;
    return resolved;
}

// Holds the folder of a file being replaced for this program's writes alone, for the moment the
// write takes: two writes of one file (two exports, which take no lock) must not take each
// other's unfinished text for a left-over one. Where the folder cannot be locked this way (no
// permission to read it, a network file system) the write goes on without.
class FolderWrites {
public:
    explicit FolderWrites(const QByteArray& folder)
        : fd_(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~FolderWrites() {
        if (fd_ >= 0)
            ::close(fd_); // which lets go of the lock
    }
    FolderWrites(const FolderWrites&) = delete;
    FolderWrites& operator=(const FolderWrites&) = delete;

    // False when another write holds the folder for longer than any write takes.
    bool lock() {
        if (fd_ < 0)
            return true;
        using namespace std::chrono;
        const auto until = steady_clock::now() + seconds(10);
        for (;;) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
                return true;
            if (errno != EWOULDBLOCK && errno != EINTR)
                return true;
            if (steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(milliseconds(5));
        }
    }
    // Makes a rename in the folder reach the disk.
    void sync() const {
        if (fd_ >= 0)
            ::fsync(fd_);
    }

private:
    int fd_;
};

// The devices that take a stream of text and keep nothing: terminals and the memory devices
// /dev/null, /dev/zero and /dev/full. A disk or any other device is never written to.
bool takesText(int fd, const struct stat& status) {
    if (S_ISFIFO(status.st_mode))
        return true;
    if (!S_ISCHR(status.st_mode))
        return false;
    if (::isatty(fd))
        return true;
    const unsigned minor = ::minor(status.st_rdev);
    return ::major(status.st_rdev) == 1 && (minor == 3 || minor == 5 || minor == 7);
}

Result<void> writeAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return writeFailed(n < 0 ? errno : EIO);
        written += n;
    }
    return {};
}

// Writes into what is already there: a named pipe, a terminal, or a descriptor of this process
// named through /proc (/dev/stdout), which may be a file the shell opened for it: added at its
// end, as ">>" does, never truncated nor replaced.
Result<void> writeStream(const QByteArray& name, const QByteArray& bytes) {
    // Without waiting: a named pipe no program reads from is refused, not waited on.
    Descriptor stream(
        ::open(name.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (stream.get() < 0)
        return errno == ENXIO ? Problem{Problem::Cause::Unwritable,
                                        QCoreApplication::translate(
                                            "Files", "it is a named pipe that no program reads")}
                              : writeFailed(errno);
    struct stat status {};
    if (::fstat(stream.get(), &status) != 0)
        return writeFailed(errno);
    if (!S_ISREG(status.st_mode) && !takesText(stream.get(), status))
        return Problem{Problem::Cause::NotAFile, notAFile(status.st_mode)};
    const int flags = ::fcntl(stream.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(stream.get(), F_SETFL, flags & ~O_NONBLOCK);
    if (Result<void> written = writeAll(stream.get(), bytes); !written)
        return written;
    if (S_ISREG(status.st_mode) && ::fsync(stream.get()) != 0)
        return writeFailed(errno);
    if (!stream.close())
        return writeFailed(errno);
    return {};
}

} // namespace

void setReadCall(ReadCall call) {
    readCall = call;
}

namespace {

// Reads what `fd` holds to its end, never holding more than `limit` + 1 bytes.
Result<QByteArray> readToEnd(int fd, qint64 limit, qint64 sizeHint) {
    using Cause = Problem::Cause;
    QByteArray bytes;
    try {
        // Whatever size the file claims, at most one byte beyond the limit is read.
        constexpr qint64 kChunk = 64 * 1024;
        bytes.reserve(std::min<qint64>(sizeHint, limit) + 1);
        for (;;) {
            const qint64 wanted = std::min<qint64>(kChunk, limit + 1 - bytes.size());
            if (wanted <= 0)
                return tooLarge(bytes.size(), limit);
            const qsizetype had = bytes.size();
            bytes.resize(had + wanted);
            const ssize_t n =
                (readCall ? readCall : ::read)(fd, bytes.data() + had, static_cast<size_t>(wanted));
            if (n < 0) {
                bytes.resize(had);
                if (errno == EINTR)
                    continue;
                return failedRead(Cause::Unreadable, systemReason(errno));
            }
            bytes.resize(had + n);
            if (n == 0)
                break;
        }
    } catch (const std::bad_alloc&) {
        return failedRead(Cause::Unreadable, QCoreApplication::translate(
                                                 "Files", "there is not enough memory to read it"));
    }
    return bytes;
}

} // namespace

Result<std::optional<QByteArray>> readWholeFile(const QString& path, qint64 limit) {
    using Cause = Problem::Cause;
    if (path.isEmpty())
        return std::optional<QByteArray>();
    const Result<Resolved> resolved = resolve(path);
    if (!resolved)
        return resolved.problem();
    const QByteArray& name = resolved->path;
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        const int error = errno;
        if (error == ELOOP)
            return failedRead(Cause::NotAFile, loopReason());
        if ((error == ENOENT || error == ENOTDIR) && resolved->linked)
            return failedRead(
                Cause::NotAFile,
                QCoreApplication::translate("Files", "it is a link to \"%1\", which does not exist")
                    .arg(QDir::toNativeSeparators(QFile::decodeName(name))));
        if (error == ENOENT || error == ENOTDIR)
            return std::optional<QByteArray>();
        return failedRead(Cause::Unreadable, systemReason(error));
    }
    if (!S_ISREG(status.st_mode))
        return failedRead(Cause::NotAFile, notAFile(status.st_mode));
    if (status.st_size > limit)
        return tooLarge(status.st_size, limit);

    // Without waiting: should a named pipe have taken the file's place since the check above,
    // opening it must not wait for a writer. The check after opening then refuses it; a link put
    // in its place is not followed.
    const int noFollow = resolved->descriptor ? 0 : O_NOFOLLOW;
    Descriptor file(
        ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow));
    if (file.get() < 0)
        return failedRead(errno == ELOOP ? Cause::NotAFile : Cause::Unreadable,
                          errno == ELOOP ? loopReason() : systemReason(errno));
    if (::fstat(file.get(), &status) != 0)
        return failedRead(Cause::Unreadable, systemReason(errno));
    if (!S_ISREG(status.st_mode))
        return failedRead(Cause::NotAFile, notAFile(status.st_mode));
    Result<QByteArray> bytes = readToEnd(file.get(), limit, status.st_size);
    if (!bytes)
        return bytes.problem();
    return std::optional<QByteArray>(std::move(*bytes));
}

Result<QByteArray> readWholeStream(int fd, qint64 limit) {
    using Cause = Problem::Cause;
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return failedRead(errno == EBADF ? Cause::Missing : Cause::Unreadable,
                          errno == EBADF ? QCoreApplication::translate("Files", "it is closed")
                                         : systemReason(errno));
    if (S_ISDIR(status.st_mode))
        return failedRead(Cause::NotAFile, notAFile(status.st_mode));
    return readToEnd(fd, limit, S_ISREG(status.st_mode) ? status.st_size : 0);
}

QString systemReason(int error) {
    // Qt words the commonest failures itself, always in English, and translates them in its own
    // catalogue (qt6-translations-l10n) under QIODevice; the others are the C library's, in the
    // locale's language where its translations are installed.
    const QByteArray words = qt_error_string(error).toUtf8();
    return QCoreApplication::translate("QIODevice", words.constData());
}

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString unfinishedWriteName(const QString& fileName) {
    return QLatin1Char('.') + fileName + QStringLiteral(".periodix-save");
}

namespace {

enum class Streams { Refused, Written };

Result<void> writeFile(const QString& path, const QByteArray& bytes, Streams streams) {
    using Cause = Problem::Cause;
    if (path.isEmpty())
        return Problem{Cause::Missing,
                       QCoreApplication::translate("Files", "no file name was given")};
    const Result<Resolved> resolved = resolve(path);
    if (!resolved)
        return resolved.problem();
    if (resolved->descriptor)
        return streams == Streams::Written
                   ? writeStream(resolved->path, bytes)
                   : Problem{Cause::NotAFile,
                             QCoreApplication::translate("Files", "it is not a regular file")};
    const QByteArray& finalName = resolved->path;
    const qsizetype slash = finalName.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? finalName.left(slash) : QByteArray("/");
    const QByteArray temporary =
        folder + '/' +
        QFile::encodeName(unfinishedWriteName(QFile::decodeName(finalName.mid(slash + 1))));

    struct stat existing {};
    const bool exists = ::stat(finalName.constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        if (streams == Streams::Written && !S_ISDIR(existing.st_mode) &&
            !S_ISSOCK(existing.st_mode) && !S_ISBLK(existing.st_mode))
            return writeStream(finalName, bytes);
        return Problem{Cause::NotAFile, notAFile(existing.st_mode)};
    }
    if (!exists && errno == ELOOP)
        return Problem{Cause::NotAFile, loopReason()};
    // A file the user made read-only stays as it is, as it would for any other program.
    if (exists && ::access(finalName.constData(), W_OK) != 0)
        return writeFailed(errno);

    FolderWrites writes(folder);
    if (!writes.lock())
        return Problem{Cause::Unwritable,
                       QCoreApplication::translate("Files", "another write in its folder does not "
                                                            "finish")};
    // What an earlier write killed before its rename left behind is the program's own.
    if (::unlink(temporary.constData()) != 0 && errno != ENOENT)
        return writeFailed(errno);
    Descriptor file(
        ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.get() < 0)
        return writeFailed(errno);
    const auto fail = [&](int errorNumber) {
        ::unlink(temporary.constData());
        return writeFailed(errorNumber);
    };
    // The replaced file keeps its owner where the program may give it (running as root: after
    // "sudo periodix holidays add" the file must still be the user's) and its permissions; a
    // new file that root makes in another user's folder is that user's.
    struct stat owner = existing;
    if (!exists && ::geteuid() == 0 && ::stat(folder.constData(), &owner) != 0)
        owner.st_uid = 0;
    // Where the owner or group cannot be given (a group the user is not in), the file is the
    // user's, as any file the user writes.
    int given = 0;
    if (::geteuid() == 0 && (exists || owner.st_uid != 0))
        given = ::fchown(file.get(), owner.st_uid, owner.st_gid);
    else if (exists && existing.st_gid != ::getegid())
        given = ::fchown(file.get(), uid_t(-1), existing.st_gid); // for the user's own groups
    static_cast<void>(given);
    if (exists)
        ::fchmod(file.get(), existing.st_mode & 07777);

    if (const Result<void> written = writeAll(file.get(), bytes); !written) {
        ::unlink(temporary.constData());
        return written;
    }
    if (::fsync(file.get()) != 0)
        return fail(errno);
    if (!file.close())
        return fail(errno);
    if (::rename(temporary.constData(), finalName.constData()) != 0)
        return fail(errno);
    // The rename itself reaches the disk with the folder.
    writes.sync();
    return {};
}

} // namespace

Result<void> writeFileAtomically(const QString& path, const QByteArray& bytes) {
    return writeFile(path, bytes, Streams::Refused);
}

Result<void> writeFileOrStream(const QString& path, const QByteArray& bytes) {
    return writeFile(path, bytes, Streams::Written);
}

void removeUnfinishedWrites(const QString& folder) {
    const QDir dir(folder);
    const QStringList names = dir.entryList({unfinishedWriteName(QStringLiteral("*"))},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat status {};
        if (::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid())
            ::unlink(path.constData());
    }
}

QString fileBehind(const QString& path) {
    const Result<Resolved> resolved = resolve(path);
    return resolved && !resolved->descriptor ? QFile::decodeName(resolved->path)
                                             : QFileInfo(path).absoluteFilePath();
}

bool sameFile(const QString& first, const QString& second) {
    struct stat a {
    }, b{};
    return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

StandardStreams keepStandardStreamsOpen() {
    StandardStreams closed;
    bool* const flags[] = {&closed.input, &closed.output, &closed.error};
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        *flags[fd] = true;
        // Open the other way round: a read or write there then fails (EBADF) rather than going
        // anywhere.
        const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
    return closed;
}

} // namespace periodix
