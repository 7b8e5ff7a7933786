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

// Symbolic links, for reading and writing alike: a link is followed to the file it leads to, and
// that file is read or replaced, the link kept. In a folder that other users can write to (by its
// group or by everyone, as the system's temporary folder or a shared project folder) a link is
// followed only when it belongs to the user and the folder belongs to the user or to the system
// (root): another user's link there is refused (NotAFile), as a file of the user's own could be
// read or written through it. A name in /proc (/dev/stdout and /dev/fd/N lead there) stands
// for a descriptor; the system follows it.

// Reads the regular file at `path`, or the one a symbolic link there leads to, holding no more
// than `limit` + 1 bytes at any time: its bytes, or nothing when there is nothing by that name.
// Anything else by that name is refused without being opened for reading, so a named pipe or a
// device can neither stop the program nor fill its memory. Problems (NotAFile, TooLarge,
// Unreadable) say why in words that follow "Cannot read FILE: ".
Result<std::optional<QByteArray>> readWholeFile(const QString& path, qint64 limit);

// Reads an open descriptor (standard input) to its end, holding no more than `limit` + 1 bytes.
// Problems: Missing ("it is closed"), NotAFile (a folder), TooLarge, Unreadable, in words that
// follow "Cannot read standard input: ".
Result<QByteArray> readWholeStream(int fd, qint64 limit);

// The system call that readWholeFile reads with. Tests put one in its place that fails as a
// failing disk would; nullptr puts the system's own back.
using ReadCall = ssize_t (*)(int fd, void* buffer, size_t size);
void setReadCall(ReadCall call);

// Replaces the file at `path` with `bytes` atomically: a failed or interrupted write leaves any
// earlier file as it was. A symbolic link at `path` is kept and the file it leads to is replaced;
// a file the user made read-only is not replaced. The new file keeps the owner (when the program
// runs as root; the group where the user may give it) and the permissions of the one it
// replaces. A problem (Unwritable, NotAFile, Missing for an empty name) says why it failed.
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

// The file that reading or writing `path` reaches once its links are followed (the path itself
// when they are not to be followed, or lead into /proc), absolute.
QString fileBehind(const QString& path);

// Both names reach one and the same file.
bool sameFile(const QString& first, const QString& second);

// Which of the standard streams were closed when the program started. Call it first thing: a
// closed one is given /dev/null, opened so that reading or writing it fails, before a file the
// program opens can take its number and receive what was meant for the terminal.
struct StandardStreams {
    bool input = false;
    bool output = false;
    bool error = false;
};
StandardStreams keepStandardStreamsOpen();

// A path as the user is shown it in messages: whole, with the system's separators.
QString shownPath(const QString& path);

// The system's words for an error number (errno), in the windows' language where it is known.
QString systemReason(int error);

// The name writeFileAtomically writes `fileName`'s new text under before renaming it.
QString unfinishedWriteName(const QString& fileName);

// Removes what writes killed before their rename left in `folder`: regular files of this user
// named as unfinishedWriteName names them, and nothing else. Call it only while holding the
// folder's lock, so that no other copy of the program is in the middle of a write there.
void removeUnfinishedWrites(const QString& folder);

} // namespace periodix
