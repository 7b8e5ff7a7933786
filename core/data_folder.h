#pragma once
// The folder Periodix keeps its files in (holidays.dat, the About texts, the folder lock): the
// user's own data folder, wherever the program is started from, or the folder `--folder DIR`
// names. The window and every command word work in the same one, so they never disagree about
// the holidays.

#include "core/result.h"
#include <QString>
#include <QStringList>

namespace periodix {

// The program's name, as QStandardPaths needs it to find the data folder: set it on the
// application object before asking for dataFolder().
inline constexpr auto kApplicationName = "periodix";

// The user's data folder, ~/.local/share/periodix (under $XDG_DATA_HOME when that is set).
// Empty when the system names none.
QString dataFolder();

// Makes `folder` and the folders above it where they are missing. A problem (Unwritable) says
// why it cannot be made, in the system's words.
Result<void> makeFolder(const QString& folder);

// The folder options of the command line, taken out of `arguments` wherever they stand before a
// "--": "--folder DIR" (or "--folder=DIR"), and "--user-data", which names the data folder and is
// what happens without either. Returns the folder named, or an empty string for the data folder;
// a problem (Invalid) when --folder has no value or is given twice.
Result<QString> takeFolderOptions(QStringList& arguments);

} // namespace periodix
