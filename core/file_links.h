#pragma once
// Where a name leads once its symbolic links are followed, by the rule the program's reads and
// writes share.
//
// Symbolic links, for reading and writing alike: a link is followed to the file it leads to, and
// that file is read or replaced, the link kept. In a folder that other users can write to (by its
// group or by everyone, as the system's temporary folder or a shared project folder) a link is
// followed only when it belongs to the user and the folder belongs to the user or to the system
// (root): another user's link there is refused (NotAFile), as a file of the user's own could be
// read or written through it. A name in /proc (/dev/stdout and /dev/fd/N lead there) stands
// for a descriptor; the system follows it.

#include "core/result.h"
#include <QByteArray>
#include <QString>

namespace periodix {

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

// Follows the links of `path` (made absolute). Problems: NotAFile (another user's link in a
// shared folder, links that lead round in a circle), Unreadable (a link that cannot be read).
Result<Resolved> resolve(const QString& path);

// The file that reading or writing `path` reaches once its links are followed (the path itself
// when they are not to be followed, or lead into /proc), absolute.
QString fileBehind(const QString& path);

// Both names reach one and the same file.
bool sameFile(const QString& first, const QString& second);

} // namespace periodix
