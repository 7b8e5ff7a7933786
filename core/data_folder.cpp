/*
 * Locates the data folder, creates folders, and strips the folder options from a command line. The
 * functions share no state. A failure comes back as a Problem, Unwritable from the file system or
 * Invalid from the arguments; an empty folder from the options means none was named.
 */
#include "core/data_folder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

namespace periodix {

QString dataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

Result<void> makeFolder(const QString& folder) {
    std::error_code error;
    const std::filesystem::path path(QFile::encodeName(folder).toStdString());
    std::filesystem::create_directories(path, error);
    // A path that exists as something else may raise no error above, so what is there is checked
    // too.
    if (!error && !std::filesystem::is_directory(path, error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        return Problem{Problem::Cause::Unwritable, QString::fromLocal8Bit(error.message())};
    return {};
}

Result<QString> takeFolderOptions(QStringList& arguments) {
    static const QString folderOption = QStringLiteral("--folder");
    static const QString userData = QStringLiteral("--user-data");
    QString folder;
    // Only the last branch advances i, since a removal moves the next argument into place: taking
    // --folder x at 1 leaves its successor at 1.
    for (qsizetype i = 0; i < arguments.size();) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        // A non-empty folder marks the option as seen, which works because both forms refuse an
        // empty value.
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
            // Copied out before removeAt, as argument refers into the list.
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
