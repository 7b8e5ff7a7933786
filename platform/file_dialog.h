#pragma once
// Where the file dialogs open: in the documents folder at first, then in the folder the user
// last chose a file in, remembered from one start of the program to the next.

#include <QString>

namespace periodix {

// The folder the next file dialog opens in: the one the user last chose a file in, while it is
// still there; else the documents folder, else the home folder.
QString fileDialogFolder();
// Remembers the folder of `path`, a file the user chose, for the next file dialog.
void rememberFileDialogFolder(const QString& path);

} // namespace periodix
