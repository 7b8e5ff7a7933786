#include "core/file_write.h"

#include "core/files.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace periodix {

namespace {

Problem writeFailed(int error) {
    return {Problem::Cause::Unwritable, systemReason(error)};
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
    if (const int error = writeAll(stream.get(), bytes.constData(), std::size_t(bytes.size())))
        return writeFailed(error);
    if (S_ISREG(status.st_mode) && ::fsync(stream.get()) != 0)
        return writeFailed(errno);
    if (!stream.close())
        return writeFailed(errno);
    return {};
}

} // namespace

int writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        data += n;
        size -= std::size_t(n);
    }
    return 0;
}

int writeNewFileLike(const QByteArray& name, const QByteArray& bytes, const struct stat* like,
                     mode_t mode) {
    // Private until it has the permissions it is to have.
    Descriptor file(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           like ? 0600 : mode));
    if (file.get() < 0)
        return errno;
    // The file keeps the owner where the program may give it (running as root: after
    // "sudo periodix holidays add" the file must still be the user's); a new file that root
    // makes in another user's folder is that user's. Where the owner or group cannot be given
    // (a group the user is not in), the file is the user's, as any file the user writes.
    struct stat owner {};
    if (like)
        owner = *like;
    else if (::geteuid() == 0) {
        const qsizetype slash = name.lastIndexOf('/');
        const QByteArray folder = slash > 0 ? name.left(slash) : QByteArray(slash == 0 ? "/" : ".");
        if (::stat(folder.constData(), &owner) != 0)
            owner.st_uid = 0;
    }
    int given = 0;
    if (::geteuid() == 0 && (like || owner.st_uid != 0))
        given = ::fchown(file.get(), owner.st_uid, owner.st_gid);
    else if (like && like->st_gid != ::getegid())
        given = ::fchown(file.get(), uid_t(-1), like->st_gid); // for the user's own groups
    static_cast<void>(given);
    // The permission bits alone: a set-user-ID, set-group-ID or sticky bit has no place on a
    // data file the program writes anew.
    if (like)
        ::fchmod(file.get(), like->st_mode & 0777);

    int failure = writeAll(file.get(), bytes.constData(), std::size_t(bytes.size()));
    if (failure == 0 && ::fsync(file.get()) != 0)
        failure = errno;
    if (!file.close() && failure == 0)
        failure = errno;
    if (failure != 0)
        ::unlink(name.constData());
    return failure;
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
    if (const int error = writeNewFileLike(temporary, bytes, exists ? &existing : nullptr, 0666))
        return writeFailed(error);
    if (::rename(temporary.constData(), finalName.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return writeFailed(error);
    }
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

} // namespace periodix
