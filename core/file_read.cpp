/*
 * Reads a file or an open descriptor whole, up to a byte limit, and turns each failure into a
 * problem with its reason. For a path, the links are resolved first, the name is checked, and the
 * file is then opened and checked again before its bytes are read. A descriptor goes through one
 * check only; both ways end in the same read loop, which enforces the limit itself.
 */
#include "core/file_read.h"

#include "core/files.h"
#include <QCoreApplication>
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

} // namespace

// The replacement is a plain global that stays in force until the next call, and it serves stream
// reads as well; set it while no other thread is reading.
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
        // The hint only saves regrowth. Capping it at the limit keeps a huge claimed size from
        // reserving huge memory.
        bytes.reserve(std::min<qint64>(sizeHint, limit) + 1);
        for (;;) {
            // The extra byte tells a full file from one too large. With a limit of 10, a 10-byte
            // file leaves room for 1 more and the next read returns 0; an 11-byte file leaves no
            // room and is refused.
            const qint64 wanted = std::min<qint64>(kChunk, limit + 1 - bytes.size());
            if (wanted <= 0)
                return tooLarge(bytes.size(), limit);
            const qsizetype had = bytes.size();
            bytes.resize(had + wanted);
            const ssize_t n =
                (readCall ? readCall : ::read)(fd, bytes.data() + had, static_cast<size_t>(wanted));
            if (n < 0) {
                // Takes back the room made for this read, so that a retry after a signal starts at
                // the same place.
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
        // A name that leads through a link to nothing is a problem, while a plain missing name
        // gives an empty optional, which the caller can take as "no file yet".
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
    // An early refusal only: the file may still grow, so readToEnd counts for itself.
    if (status.st_size > limit)
        return tooLarge(status.st_size, limit);

    // Without waiting: should a named pipe have taken the file's place since the check above,
    // opening it must not wait for a writer. The check after opening then refuses it; a link put
    // in its place is not followed.
    const int noFollow = resolved->descriptor ? 0 : O_NOFOLLOW;
    // The resolved path has no link left, so one met in its last part is new and fails with ELOOP.
    // Names in /proc are links by nature and need the flag left out.
    Descriptor file(
        ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow));
    if (file.get() < 0)
        return failedRead(errno == ELOOP ? Cause::NotAFile : Cause::Unreadable,
                          errno == ELOOP ? loopReason() : systemReason(errno));
    // Asks the open descriptor, not the name, so the type and the size used below belong to the
    // file actually read.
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
    // Pipes and terminals are welcome here, unlike in readWholeFile; only a folder is turned away.
    if (S_ISDIR(status.st_mode))
        return failedRead(Cause::NotAFile, notAFile(status.st_mode));
    // Only a regular file's size means anything as a hint. Reading starts at the descriptor's
    // current position, and `fd` stays open for the caller.
    return readToEnd(fd, limit, S_ISREG(status.st_mode) ? status.st_size : 0);
}

} // namespace periodix
