#pragma once
// The program's files: reading and writing a whole file in one step (file_read.h,
// file_write.h), by one rule for the symbolic links on the way (file_links.h), and the words and
// pieces those share.

#include "core/file_links.h"
#include "core/file_read.h"
#include "core/file_write.h"
#include <QString>
#include <sys/types.h>
#include <utility>

namespace periodix {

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

// Why something that is no regular file (its st_mode) cannot be read or replaced as one.
QString notAFile(mode_t mode);

// Why links that lead round in a circle are not followed.
QString loopReason();

// Closes a descriptor when it goes out of scope, unless it was closed (and checked) already.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes now; false (errno set) when the system reports a failure, as some file systems only
    // do at the close.
    bool close();

private:
    int fd_;
};

} // namespace periodix
