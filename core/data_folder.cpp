#include "core/data_folder.h"

#include "core/files.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace periodix {

namespace {

bool isAbsolute(const QByteArray& path) {
    return path.startsWith('/');
}

// The home folder the password database gives the user, when HOME gives none.
QByteArray homeOfUser() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(std::size_t(size > 0 ? size : 16384));
    struct passwd entry {};
    struct passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (std::size_t(1) << 20))
        buffer.resize(buffer.size() * 2);
    return found && found->pw_dir ? QByteArray(found->pw_dir) : QByteArray();
}

} // namespace

QString dataFolder() {
    // As the XDG rules say: a relative value counts as none, so that the folder never depends on
    // where the program is started from.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    if (isAbsolute(dataHome))
        return QDir::cleanPath(QFile::decodeName(dataHome) + QLatin1Char('/') +
                               QLatin1String(kApplicationName));
    QByteArray home = qgetenv("HOME");
    if (!isAbsolute(home))
        home = homeOfUser();
    if (!isAbsolute(home))
        return {};
    return QDir::cleanPath(QFile::decodeName(home) + QStringLiteral("/.local/share/") +
                           QLatin1String(kApplicationName));
}

Result<void> checkFolder(const QString& folder) {
    struct stat status {};
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0 || S_ISDIR(status.st_mode))
        return {};
    return Problem{Problem::Cause::NotAFile,
                   QStringLiteral("\"%1\" is not a folder").arg(shownPath(folder))};
}

Result<void> makeFolder(const QString& folder) {
    const auto failed = [](int error) {
        return Problem{Problem::Cause::Unwritable, QString::fromLocal8Bit(std::strerror(error))};
    };
    // The folders missing, innermost first, below the nearest one that is there.
    std::vector<QByteArray> missing;
    QByteArray path = QFile::encodeName(QDir::cleanPath(QDir(folder).absolutePath()));
    struct stat there {};
    while (::stat(path.constData(), &there) != 0) {
        if (errno != ENOENT)
            return failed(errno);
        missing.push_back(path);
        const qsizetype slash = path.lastIndexOf('/');
        path = slash > 0 ? path.left(slash) : QByteArray("/");
    }
    if (!S_ISDIR(there.st_mode))
        return failed(ENOTDIR);
    // Root making folders in another user's folder (sudo -E, with the user's HOME) makes them
    // that user's, as it would a file there: else the user could no longer write their own list.
    // Only inside that user's own folders, reached through descriptors: a link the user put in
    // the way must not lead root to give them a folder elsewhere.
    const uid_t owner = there.st_uid;
    const bool root = ::geteuid() == 0;
    int parent = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return failed(errno);
    for (auto made = missing.rbegin(); made != missing.rend(); ++made) {
        const QByteArray name = made->mid(made->lastIndexOf('/') + 1);
        int error = 0;
        const bool fresh = ::mkdirat(parent, name.constData(), 0777) == 0;
        if (!fresh && errno != EEXIST)
            error = errno;
        const int fd =
            error ? -1
                  : ::openat(parent, name.constData(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC | (fresh ? O_NOFOLLOW : 0));
        if (fd < 0 && !error)
            error = errno == ELOOP ? ENOTDIR : errno;
        struct stat above {};
        if (fd >= 0 && fresh && root && owner != 0 && ::fstat(parent, &above) == 0 &&
            above.st_uid == owner) {
            const int given = ::fchown(fd, owner, there.st_gid);
            static_cast<void>(given);
        }
        ::close(parent);
        if (error)
            return failed(error);
        parent = fd;
    }
    ::close(parent);
    return {};
}

Result<QString> takeFolderOptions(QStringList& arguments) {
    static const QString folderOption = QStringLiteral("--folder");
    static const QString userData = QStringLiteral("--user-data");
    QString folder;
    for (qsizetype i = 0; i < arguments.size();) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        if ((argument == folderOption || argument.startsWith(folderOption + QLatin1Char('='))) &&
            !folder.isEmpty())
            return Problem{Problem::Cause::Invalid,
                           QStringLiteral("--folder is given more than once; give it once")};
        if (argument == userData) {
            arguments.removeAt(i);
        } else if (argument == folderOption) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                return Problem{Problem::Cause::Invalid,
                               QStringLiteral("--folder: which folder? Give it as --folder DIR")};
            folder = arguments[i + 1];
            arguments.remove(i, 2);
        } else if (argument.startsWith(folderOption + QLatin1Char('='))) {
            folder = argument.mid(folderOption.size() + 1);
            if (folder.isEmpty())
                return Problem{Problem::Cause::Invalid,
                               QStringLiteral("--folder: which folder? Give it as --folder DIR")};
            arguments.removeAt(i);
        } else {
            ++i;
        }
    }
    return folder;
}

} // namespace periodix
