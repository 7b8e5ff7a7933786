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

// Makes `folder` where it is missing and copies into it each shipped text it lacks, from the
// first of `sources` that holds it. A file already there is never replaced. A text that cannot
// be copied is reported and the folder stays usable; a folder that cannot be made is not usable.
FolderSetup prepareDataFolder(const QString& folder, const QStringList& sources);

// Prepares the user's data folder (QStandardPaths::AppDataLocation) and makes it the working
// folder. Needs the application object.
FolderSetup enterUserDataFolder();

} // namespace periodix
