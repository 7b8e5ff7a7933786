#include "folder_lock.h"

#include <QDir>

namespace periodix {

FolderLock::FolderLock(const QString& folder)
    : folder_(QDir::toNativeSeparators(QDir(folder).absolutePath())),
      lock_(QDir(folder).filePath(kFileName)) {
    // A lock is stale only when its process has ended: the window may hold it for days.
    lock_.setStaleLockTime(0);
}

bool FolderLock::tryLock() {
    return lock_.tryLock(0);
}

QString FolderLock::problem() const {
    switch (lock_.error()) {
    case QLockFile::NoError:
        return {};
    case QLockFile::LockFailedError:
        return QStringLiteral("The holidays of %1 are open in another Periodix window.")
            .arg(folder_);
    case QLockFile::PermissionError:
        return QStringLiteral("The holidays of %1 cannot be locked: the folder cannot be "
                              "written to.")
            .arg(folder_);
    case QLockFile::UnknownError:
        break;
    }
    return QStringLiteral("The holidays of %1 cannot be locked.").arg(folder_);
}

} // namespace periodix
