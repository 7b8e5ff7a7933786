/*
 * Walks a path part by part, replacing each symbolic link it may follow with the parts of its
 * target, until the path ends, a part is missing or is no folder, or /proc is reached. The parts
 * still to visit wait on a reversed stack, while the link-free path grows beside it. The other
 * functions either reduce that result to a name or compare what two names reach.
 */
#include "core/file_links.h"

#include "core/files.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace periodix {

namespace {

QString sharedFolderLink(const QByteArray& folder) {
    return QCoreApplication::translate(
               "Files", "it is a symbolic link in \"%1\", a folder other users can write to, "
                        "and the link or the folder is not yours, so it is not followed")
        .arg(QDir::toNativeSeparators(QFile::decodeName(folder)));
}

// `folder` is the link-free path of the folder holding the link, empty for the root. A folder that
// cannot be examined counts as one whose links are not followed.
bool mayFollow(const struct stat& link, const QByteArray& folder) {
    struct stat status {};
    if (::stat(folder.isEmpty() ? "/" : folder.constData(), &status) != 0)
        return false;
    if (!(status.st_mode & (S_IWGRP | S_IWOTH)))
        return true;
    const uid_t me = ::geteuid();
    return link.st_uid == me && (status.st_uid == me || status.st_uid == 0);
}

} // namespace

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
            // `done` holds no link, so cutting its last part gives the true parent. At the root
            // lastIndexOf gives -1, and the clamp to 0 keeps it there.
            done.truncate(std::max<qsizetype>(done.lastIndexOf('/'), 0));
            continue;
        }
        const QByteArray next = done + '/' + part;
        struct stat status {};
        if (::lstat(next.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            // Missing, or no link: whatever follows is left to the call that uses the path.
            done = next;
            // After a failed lstat the status is still zeroed, so a missing part also ends the
            // walk here.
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
        // One byte more than the reported size, so a target that fills the buffer is known to be
        // possibly cut short and is refused.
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
        // A relative target goes on from the link's own folder: /a/l leading to ../b leaves "/a"
        // in `done`, then ".." and "b" make /b.
        if (target.startsWith('/'))
            done.clear();
    }
    // Parts left over after an early stop are added unexamined, in their original order.
    while (!rest.isEmpty())
        done += '/' + rest.takeLast();
    resolved.path = done.isEmpty() ? QByteArray("/") : done;
    return resolved;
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

} // namespace periodix
