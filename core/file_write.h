#pragma once
// Writing files: the one write loop, the one way a new file is made to stand for another, and
// the whole-file writes built on them, which leave either the earlier file or the new one, never
// a mixture.

#include "core/result.h"
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <sys/stat.h>

namespace periodix {

// Writes all `size` bytes at `data` to the descriptor `fd`, going on where a signal cut a write
// short. Returns 0, or the error number (errno) of the write that failed; EIO for one that wrote
// nothing.
[[nodiscard]] int writeAll(int fd, const char* data, std::size_t size);

// Makes the file `name`, which must not exist yet (EEXIST when it does; a link there is not
// followed), writes `bytes` into it and flushes it to the disk. It is made like `like`, the file
// it is to replace or to be a copy of: with that file's permission bits (0777: no set-user-ID,
// set-group-ID or sticky bit is carried over to a rewritten data file) and its owner where the
// program may give it (running as root: its owner and group; else its group, where that is one
// of the user's). With no such file (nullptr) it is made with `mode`, less the umask, and a file
// that root makes in another user's folder is that user's. Returns 0, or the error number
// (errno) of what failed, having removed whatever it made.
[[nodiscard]] int writeNewFileLike(const QByteArray& name, const QByteArray& bytes,
                                   const struct stat* like, mode_t mode);

// Replaces the file at `path` with `bytes` atomically: a failed or interrupted write leaves any
// earlier file as it was. A symbolic link at `path` is kept and the file it leads to is replaced;
// a file the user made read-only is not replaced. The new file is made like the one it replaces
// (writeNewFileLike). A problem (Unwritable, NotAFile, Missing for an empty name) says why it
// failed.
//
// The new text goes to ".NAME.periodix-save" beside the file, is flushed to the disk and then
// renamed over the file; writes in one folder take turns. That name is the program's own: if
// the program is killed before the rename, the next write of the file, or removeUnfinishedWrites
// at the next start, removes it.
Result<void> writeFileAtomically(const QString& path, const QByteArray& bytes);

// The same for a file the user names to write to, such as an export. What is already there and
// is no regular file is written to as a stream, never replaced: a named pipe a program reads
// from, a terminal, /dev/null, or a descriptor named through /proc (/dev/stdout), added at the
// end of whatever file it is, as ">>" would. Folders, sockets, disks and other devices are
// refused (NotAFile).
Result<void> writeFileOrStream(const QString& path, const QByteArray& bytes);

// The name writeFileAtomically writes `fileName`'s new text under before renaming it.
QString unfinishedWriteName(const QString& fileName);

// Removes what writes killed before their rename left in `folder`: regular files of this user
// named as unfinishedWriteName names them, and nothing else. Call it only while holding the
// folder's lock, so that no other copy of the program is in the middle of a write there.
void removeUnfinishedWrites(const QString& folder);

} // namespace periodix
