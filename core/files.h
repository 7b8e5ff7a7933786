#pragma once
// Reading and writing a whole file in one step, the way the program's files are kept: a reader
// that opens nothing but a regular file and never reads more than it can use, and a writer that
// leaves either the earlier file or the new one, never a mixture.

#include "core/result.h"
#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace periodix {

// Reads the regular file at `path`, or the one a symbolic link there leads to, holding no more
// than `limit` + 1 bytes at any time: its bytes, or nothing when there is nothing by that name.
// Anything else by that name is refused without being opened for reading, so a named pipe or a
// device can neither stop the program nor fill its memory. Problems (NotAFile, TooLarge,
// Unreadable) say why in words that follow "Cannot read FILE: ".
Result<std::optional<QByteArray>> readWholeFile(const QString& path, qint64 limit);

// The system call that readWholeFile reads with. Tests put one in its place that fails as a
// failing disk would; nullptr puts the system's own back.
using ReadCall = ssize_t (*)(int fd, void* buffer, size_t size);
void setReadCall(ReadCall call);

// Replaces the file at `path` with `bytes` atomically: a failed or interrupted write leaves any
// earlier file as it was. A symbolic link at `path` is kept and the file it leads to is replaced;
// a file the user made read-only is not replaced. A problem (Unwritable, NotAFile) says why it
// failed.
//
// The new text goes to ".NAME.periodix-save" beside the file, is flushed to the disk and then
// renamed over the file. That name is the program's own: if the program is killed before the
// rename, the next write of the file, or removeUnfinishedWrites at the next start, removes it.
Result<void> writeFileAtomically(const QString& path, const QByteArray& bytes);

// A path as the user is shown it in messages: whole, with the system's separators.
QString shownPath(const QString& path);

// The name writeFileAtomically writes `fileName`'s new text under before renaming it.
QString unfinishedWriteName(const QString& fileName);

// Removes what writes killed before their rename left in `folder`: regular files of this user
// named as unfinishedWriteName names them, and nothing else. Call it only while holding the
// folder's lock, so that no other copy of the program is in the middle of a write there.
void removeUnfinishedWrites(const QString& folder);

} // namespace periodix
