#pragma once
// The folder the window works in, with the texts the program ships: the user's own data folder,
// where the command words find the same holidays.dat, or a folder of the user's choice.

#include <QString>
#include <QStringList>

namespace periodix {

// The texts the program ships; a new data folder gets a copy of each.
QStringList shippedTexts();

// Folders that may hold the shipped texts, best first: the program's own installation
// (share/periodix beside its bin folder), the program's folder (a build), then the system's
// data folders.
QStringList shippedTextFolders();

struct FolderSetup {
    // The program can work in the folder.
    bool usable = false;
    // One message for the user per problem met.
    QStringList problems;
};

// Copies into `folder` each shipped text it lacks, from the first of `sources` that holds it. A
// file already there is never replaced. Returns one message per text that could not be copied.
QStringList copyShippedTexts(const QString& folder, const QStringList& sources);

// Makes `folder` where it is missing and copies the shipped texts into it. A text that cannot be
// copied is reported and the folder stays usable; a folder that cannot be made is not usable.
FolderSetup prepareDataFolder(const QString& folder, const QStringList& sources);

// Makes `folder` (relative to the current folder), or the user's data folder when it is empty
// (QStandardPaths::AppDataLocation), where it is missing and makes it the working folder; the
// texts are copied in once the folder is locked (copyShippedTexts). Needs the application object
// with the program's name.
FolderSetup enterFolder(const QString& folder);

} // namespace periodix
