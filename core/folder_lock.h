#pragma once
// The lock that says a program is working on the holiday list of a folder: the file
// .periodix.lock in that folder. The window holds it for as long as it is open, the command
// line while it changes the list, so the two never write over each other.
//
// A holiday file that is a symbolic link into another folder is guarded there too: the lock is
// taken in the folder of the file the link leads to as well, so that a command reaching the same
// file through a link in another folder meets the window's lock.

#include "core/holiday_file.h"
#include "core/result.h"
#include <QLockFile>
#include <QString>
#include <chrono>
#include <memory>
#include <vector>

namespace periodix {

inline constexpr auto kFolderLockName = ".periodix.lock";

// How long a refused lock is tried again before the refusal stands: a short command holds a
// folder for a few milliseconds, and fifty of them started at once must each have their turn.
inline constexpr std::chrono::milliseconds kLockPatience{2000};

class FolderLock {
public:
    // The lock of `folder`'s holidays: the folder's own lock and, when `fileName` in it leads to
    // a file in another folder, that folder's lock.
    explicit FolderLock(const QString& folder,
                        const QString& fileName = QString::fromLatin1(kHolidayFileName));
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the locks, trying again while short commands hold them, until one command has held
    // them for `patience` (a window's lock is refused at once). A lock left by a process that has
    // ended, or a lock file left empty or unreadable by a process killed as it made it, is taken
    // over; one held by a running process never is, however old. A problem says why in a sentence
    // naming the folder: InUse when a running program of this user holds the lock (which one: a
    // window, a command, a program on another computer), HeldByOtherUser when the lock is another
    // user's (only they or an administrator can lift it), else Unwritable with the reason (no
    // permission, a read-only file system, a full disk).
    Result<void> tryLock(std::chrono::milliseconds patience = kLockPatience);
    bool isLocked() const;
    void unlock();

private:
    struct Folder {
        QString path;
        std::unique_ptr<QLockFile> file;
    };
    std::vector<Folder> folders_; // in the order the locks are taken
};

// Marks this process as a short command of the command line, so that a refusal of a lock it
// holds says so ("in use by another Periodix command") rather than naming a window. The command
// line calls it first thing.
void markProcessAsCommand();

} // namespace periodix
