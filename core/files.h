#pragma once
// Reading and writing a whole file in one step, the way the program's files are kept: a reader
// that opens nothing but a regular file and never reads more than it can use, and a writer that
// leaves either the earlier file or the new one, never a mixture.

#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace periodix {

// What reading a whole file found.
struct WholeFile {
    enum class Outcome {
        Read,     // `bytes` holds the whole file
        Missing,  // nothing by that name
        NotAFile, // a folder, named pipe, device or socket, or a link that leads nowhere
        TooLarge, // more than the limit; `size` is how much at least
        Failed,   // there, but it could not be read (permission, an input/output error)
    };
    Outcome outcome = Outcome::Missing;
    QByteArray bytes;
    qint64 size = 0;
    // NotAFile, TooLarge, Failed: why, in words that follow "Cannot read FILE: ".
    QString reason;
};

// Reads the regular file at `path`, or the one a symbolic link there leads to, holding no more
// than `limit` + 1 bytes at any time. Anything else by that name is refused without being opened
// for reading, so a named pipe or a device can neither stop the program nor fill its memory.
WholeFile readWholeFile(const QString& path, qint64 limit);

// The system call that readWholeFile reads with. Tests put one in its place that fails as a
// failing disk would; nullptr puts the system's own back.
using ReadCall = ssize_t (*)(int fd, void* buffer, size_t size);
void setReadCall(ReadCall call);

// Replaces the file at `path` with `bytes` atomically: a failed or interrupted write leaves any
// earlier file as it was. A symbolic link at `path` is kept and the file it leads to is replaced;
// a file the user made read-only is not replaced. Returns an empty string on success, else the
// reason it failed.
//
// The new text goes to ".NAME.periodix-save" beside the file, is flushed to the disk and then
// renamed over the file. That name is the program's own: if the program is killed before the
// rename, the next write of the file, or removeUnfinishedWrites at the next start, removes it.
QString writeFileAtomically(const QString& path, const QByteArray& bytes);

// A path as the user is shown it in messages: whole, with the system's separators.
QString shownPath(const QString& path);

// The name writeFileAtomically writes `fileName`'s new text under before renaming it.
QString unfinishedWriteName(const QString& fileName);

// Removes what writes killed before their rename left in `folder`: regular files of this user
// named as unfinishedWriteName names them, and nothing else. Call it only while holding the
// folder's lock, so that no other copy of the program is in the middle of a write there.
void removeUnfinishedWrites(const QString& folder);

} // namespace periodix
