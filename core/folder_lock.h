#pragma once
// The lock that says a program is working on the holiday list of a folder: the file
// .periodix.lock in that folder. The window holds it for as long as it is open, the command
// line while it changes the list, so the two never write over each other.

#include "core/result.h"
#include <QLockFile>
#include <QString>
#include <memory>

namespace periodix {

inline constexpr auto kFolderLockName = ".periodix.lock";

class FolderLock {
public:
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock at once or not at all. A lock left by a process that has ended is taken
    // over; one held by a running process never is, however old. A problem says why in a
    // sentence naming the folder: InUse when a running program holds the lock, else
    // Unwritable.
    Result<void> tryLock();
    bool isLocked() const;
    void unlock();

private:
    QString folder_;
    std::unique_ptr<QLockFile> file_;
};

} // namespace periodix
