#include "platform/file_dialog.h"

#include "core/data_folder.h"
#include "core/file_read.h"
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace periodix {

namespace {

const auto kLastFolder = QStringLiteral("FileDialogs/lastFolder");

// The user's settings file, ~/.config/periodix/periodix.conf ($XDG_CONFIG_HOME when set): not
// in the data folder, which the program may be told to leave for another with --folder.
QString settingsFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QStringLiteral("%1/%1.conf").arg(QLatin1String(kApplicationName)));
}

// The user's settings, when their file may be read and written: Qt opens it as it finds it, and
// a named pipe there would leave the window waiting for a writer, a device fill its memory.
// Anything but a regular file (or none yet) is left alone, and the settings go unremembered.
std::unique_ptr<QSettings> userSettings() {
    const QString file = settingsFile();
    if (file.isEmpty() || !checkOrdinaryFile(file))
        return nullptr;
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

} // namespace

QString fileDialogFolder() {
    const std::unique_ptr<QSettings> settings = userSettings();
    const QString last = settings ? settings->value(kLastFolder).toString() : QString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void rememberFileDialogFolder(const QString& path) {
    if (const std::unique_ptr<QSettings> settings = userSettings())
        settings->setValue(kLastFolder, QFileInfo(path).absolutePath());
}

} // namespace periodix
