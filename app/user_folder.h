#pragma once
// The folder the window works in, with the texts the program ships: the user's own data folder,
// where the command words find the same holidays.dat, or a folder of the user's choice.

#include <QString>
#include <QStringList>

namespace periodix {

// The texts the program ships; a new data folder gets a copy of each. Each is shipped as written
// (English) and translated beside it: memo1.txt, memo1_de.txt, memo1_ja.txt.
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

// Puts each shipped text into `folder` in `language` ("de", "ja"; empty for the texts as written,
// and as well for a language a text is not translated into), taken from the first of `sources`
// that holds the text. A text the folder lacks is copied in; a text it holds that is still
// exactly one of the shipped versions (in any language, line breaks aside) is replaced by the
// one in `language`, so the texts follow the windows' language. Any other text is the user's
// own and is kept, and so is anything that is no regular file or is a symbolic link. Returns
// one message per text that could not be put there.
QStringList copyShippedTexts(const QString& folder, const QStringList& sources,
                             const QString& language = {});

// Makes `folder` where it is missing and puts the shipped texts into it (copyShippedTexts). A
// text that cannot be copied is reported and the folder stays usable; a folder that cannot be
// made is not usable.
FolderSetup prepareDataFolder(const QString& folder, const QStringList& sources,
                              const QString& language = {});

// Makes `folder` (relative to the current folder), or the user's data folder when it is empty
// (QStandardPaths::AppDataLocation), where it is missing and makes it the working folder; the
// texts are copied in once the folder is locked (copyShippedTexts). Needs the application object
// with the program's name.
FolderSetup enterFolder(const QString& folder);

} // namespace periodix
