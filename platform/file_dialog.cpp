#include "platform/file_dialog.h"

#include "core/data_folder.h"
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace periodix {

namespace {

const auto kLastFolder = QStringLiteral("FileDialogs/lastFolder");

// The user's settings, in ~/.config/periodix/periodix.conf ($XDG_CONFIG_HOME when set): not in
// the data folder, which the program may be told to leave for another with --folder.
QSettings userSettings() {
    return QSettings(QString::fromLatin1(kApplicationName), QString::fromLatin1(kApplicationName));
}

} // namespace

QString fileDialogFolder() {
    const QString last = userSettings().value(kLastFolder).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void rememberFileDialogFolder(const QString& path) {
    userSettings().setValue(kLastFolder, QFileInfo(path).absolutePath());
}

} // namespace periodix
