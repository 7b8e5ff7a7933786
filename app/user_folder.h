#pragma once
// The user's own data folder, where a start from the application menu keeps holidays.dat and the
// two texts together instead of scattering them into whatever folder the menu starts it in.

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

// Makes the user's data folder (QStandardPaths::AppDataLocation) where it is missing and makes it
// the working folder; the texts are copied in once the folder is locked (copyShippedTexts).
// Needs the application object.
FolderSetup enterUserDataFolder();

} // namespace periodix
