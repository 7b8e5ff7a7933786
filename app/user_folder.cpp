#include "app/user_folder.h"

#include "core/data_folder.h"
#include "core/files.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace periodix {

namespace {

// The shipped texts are small; anything this large is not one of them.
constexpr qint64 kLargestText = 16 * 1024 * 1024;

QString sameFolder(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Copies `name` from the first source holding it; returns the problem, if any.
QString copyText(const QString& name, const QString& folder, const QStringList& sources) {
    for (const QString& source : sources) {
        const QString path = QDir(source).filePath(name);
        const Result<std::optional<QByteArray>> file = readWholeFile(path, kLargestText);
        if (file && !*file)
            continue;
        if (!file)
            return QCoreApplication::translate("UserFolder", "Cannot read %1: %2")
                .arg(path, file.message());
        const QString target = QDir(folder).filePath(name);
        const Result<void> written = writeFileAtomically(target, **file);
        return written ? QString()
                       : QCoreApplication::translate("UserFolder", "Cannot create file %1: %2")
                             .arg(target, written.message());
    }
    return QCoreApplication::translate("UserFolder",
                                       "Cannot find %1 among the program's files in %2.")
        .arg(name, sources.join(QStringLiteral(", ")));
}

} // namespace

QStringList shippedTexts() {
    return {QStringLiteral("memo1.txt"), QStringLiteral("memo2.txt")};
}

QStringList shippedTextFolders() {
    const QString program = QCoreApplication::applicationDirPath();
    QStringList folders{sameFolder(program + QStringLiteral("/" PERIODIX_DATA_FROM_PROGRAM)),
                        sameFolder(program)};
    const QStringList system =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("periodix"),
                                  QStandardPaths::LocateDirectory);
    // The user's own folder shows up among them; it is the target, never a source.
    const QString own = sameFolder(dataFolder());
    for (const QString& folder : system) {
        const QString clean = sameFolder(folder);
        if (clean != own && !folders.contains(clean))
            folders << clean;
    }
    return folders;
}

QStringList copyShippedTexts(const QString& folder, const QStringList& sources) {
    QStringList problems;
    for (const QString& name : shippedTexts()) {
        if (QFileInfo::exists(QDir(folder).filePath(name)))
            continue;
        if (const QString problem = copyText(name, folder, sources); !problem.isEmpty())
            problems << problem;
    }
    return problems;
}

FolderSetup prepareDataFolder(const QString& folder, const QStringList& sources) {
    FolderSetup setup;
    if (const Result<void> made = makeFolder(folder); !made) {
        setup.problems << QCoreApplication::translate("UserFolder",
                                                      "Cannot create the folder %1: %2")
                              .arg(folder, made.message());
        return setup;
    }
    setup.usable = true;
    setup.problems = copyShippedTexts(folder, sources);
    return setup;
}

FolderSetup enterFolder(const QString& named) {
    const QString folder = named.isEmpty() ? dataFolder() : QDir(named).absolutePath();
    if (folder.isEmpty())
        return {false,
                {QCoreApplication::translate("UserFolder", "No folder for your data was found.")}};
    if (const Result<void> made = makeFolder(folder); !made)
        return {false,
                {QCoreApplication::translate("UserFolder", "Cannot create the folder %1: %2")
                     .arg(folder, made.message())}};
    if (!QDir::setCurrent(folder))
        return {false,
                {QCoreApplication::translate("UserFolder", "Cannot work in the folder %1.")
                     .arg(folder)}};
    return {true, {}};
}

} // namespace periodix
