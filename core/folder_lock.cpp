#include "core/folder_lock.h"

#include <QDir>

namespace periodix {

FolderLock::FolderLock(const QString& folder)
    : folder_(QDir(folder).absolutePath()),
      file_(std::make_unique<QLockFile>(QDir(folder_).filePath(QLatin1String(kFolderLockName)))) {
    // Age says nothing: the window keeps its lock for as long as it is open.
    file_->setStaleLockTime(0);
}

FolderLock::~FolderLock() = default;

Result<void> FolderLock::tryLock() {
    if (file_->tryLock(0))
        return {};
    const QString folder = QDir::toNativeSeparators(folder_);
    switch (file_->error()) {
    case QLockFile::LockFailedError:
        return Problem{
            Problem::Cause::InUse,
            QStringLiteral("The holidays of %1 are open in another Periodix window.").arg(folder)};
    case QLockFile::PermissionError:
        return Problem{Problem::Cause::Unwritable,
                       QStringLiteral("The holidays of %1 cannot be locked: no permission to "
                                      "create %2 there.")
                           .arg(folder, QLatin1String(kFolderLockName))};
    case QLockFile::NoError:
    case QLockFile::UnknownError:
        break;
    }
    return Problem{Problem::Cause::Unwritable,
                   QStringLiteral("The holidays of %1 cannot be locked.").arg(folder)};
}

bool FolderLock::isLocked() const {
    return file_->isLocked();
}

void FolderLock::unlock() {
    file_->unlock();
}

} // namespace periodix
