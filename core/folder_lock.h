#pragma once
// The lock on a working folder: while one copy of the program (or a command that changes the
// holiday list) has a folder's holidays open, no other may, or the one that saves last would
// throw away what the other saved.

#include <QLockFile>
#include <QString>

namespace periodix {

class FolderLock {
public:
    // The lock file's name inside the folder.
    static inline const QString kFileName = QStringLiteral(".periodix.lock");

    explicit FolderLock(const QString& folder);

    // Takes the lock unless another living process holds it; a lock left behind by a process
    // that has ended is taken over. Never waits.
    bool tryLock();
    bool isLocked() const { return lock_.isLocked(); }
    void unlock() { lock_.unlock(); }
    // Why tryLock() failed, as a sentence for the user naming the folder.
    QString problem() const;

private:
    QString folder_;
    QLockFile lock_;
};

} // namespace periodix
