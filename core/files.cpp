#include "core/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace periodix {

namespace {

ReadCall readCall = nullptr;

QString systemReason(int error) {
    return qt_error_string(error);
}

// Why something that is no regular file cannot be read or replaced as one.
QString notAFile(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder, not a file");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a named pipe, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a file");
    return QStringLiteral("it is not a regular file");
}

QString loopReason() {
    return QStringLiteral("it is a symbolic link that leads round in a circle");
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
                      QStringLiteral("it holds %1 bytes or more, more than the %2 bytes it may")
                          .arg(size)
                          .arg(limit));
}

Problem writeFailed(int error) {
    return {Problem::Cause::Unwritable, systemReason(error)};
}

// The file a write to `path` replaces: `path` itself, or the file at the end of the symbolic
// links there, which stay in place. Empty (with `error` set) for links that lead round in a
// circle.
QString writeTarget(const QString& path, QString& error) {
    constexpr int kMaxLinks = 40;
    QString current = QFileInfo(path).absoluteFilePath();
    for (int i = 0; i < kMaxLinks; ++i) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        current = info.symLinkTarget();
    }
    error = loopReason();
    return {};
}

} // namespace

void setReadCall(ReadCall call) {
    readCall = call;
}

Result<std::optional<QByteArray>> readWholeFile(const QString& path, qint64 limit) {
    using Cause = Problem::Cause;
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::optional<QByteArray>();
        return failedRead(Cause::Unreadable, systemReason(errno));
    }
    if (S_ISLNK(status.st_mode) && ::stat(name.constData(), &status) != 0) {
        const int error = errno;
        if (error == ELOOP)
            return failedRead(Cause::NotAFile, loopReason());
        if (error == ENOENT || error == ENOTDIR)
            return failedRead(Cause::NotAFile,
                              QStringLiteral("it is a link to \"%1\", which does not exist")
                                  .arg(QDir::toNativeSeparators(QFileInfo(path).symLinkTarget())));
        return failedRead(Cause::Unreadable, systemReason(error));
    }
    if (!S_ISREG(status.st_mode))
        return failedRead(Cause::NotAFile, notAFile(status.st_mode));
    if (status.st_size > limit)
        return tooLarge(status.st_size, limit);

    // Without waiting: should a named pipe have taken the file's place since the check above,
    // opening it must not wait for a writer. The check after opening then refuses it.
    Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return failedRead(errno == ELOOP ? Cause::NotAFile : Cause::Unreadable,
                          errno == ELOOP ? loopReason() : systemReason(errno));
    if (::fstat(file.get(), &status) != 0)
        return failedRead(Cause::Unreadable, systemReason(errno));
    if (!S_ISREG(status.st_mode))
        return failedRead(Cause::NotAFile, notAFile(status.st_mode));

    QByteArray bytes;
    try {
        // Whatever size the file claims, at most one byte beyond the limit is read.
        constexpr qint64 kChunk = 64 * 1024;
        bytes.reserve(std::min<qint64>(status.st_size, limit) + 1);
        for (;;) {
            const qint64 wanted = std::min<qint64>(kChunk, limit + 1 - bytes.size());
            if (wanted <= 0)
                return tooLarge(bytes.size(), limit);
            const qsizetype had = bytes.size();
            bytes.resize(had + wanted);
            const ssize_t n = (readCall ? readCall : ::read)(file.get(), bytes.data() + had,
                                                             static_cast<size_t>(wanted));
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
        return failedRead(Cause::Unreadable,
                          QStringLiteral("there is not enough memory to read it"));
    }
    return std::optional<QByteArray>(std::move(bytes));
}

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString unfinishedWriteName(const QString& fileName) {
    return QLatin1Char('.') + fileName + QStringLiteral(".periodix-save");
}

Result<void> writeFileAtomically(const QString& path, const QByteArray& bytes) {
    QString error;
    const QString target = writeTarget(path, error);
    if (target.isEmpty())
        return Problem{Problem::Cause::NotAFile, error};
    const QFileInfo info(target);
    const QByteArray finalName = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray temporary =
        QFile::encodeName(info.absoluteDir().filePath(unfinishedWriteName(info.fileName())));

    struct stat existing {};
    const bool exists = ::stat(finalName.constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return Problem{Problem::Cause::NotAFile, notAFile(existing.st_mode)};
    // A file the user made read-only stays as it is, as it would for any other program.
    if (exists && ::access(finalName.constData(), W_OK) != 0)
        return writeFailed(errno);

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
    if (exists)
        ::fchmod(file.get(), existing.st_mode & 07777);

    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(file.get(), bytes.constData() + written,
                                  static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : EIO);
        written += n;
    }
    if (::fsync(file.get()) != 0)
        return fail(errno);
    if (!file.close())
        return fail(errno);
    if (::rename(temporary.constData(), finalName.constData()) != 0)
        return fail(errno);
    // The rename itself reaches the disk with the folder.
    Descriptor directory(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0)
        ::fsync(directory.get());
    return {};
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
