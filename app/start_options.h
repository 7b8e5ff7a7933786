#pragma once
// The options of a start with windows, read before any window system is needed, so that
// `periodix --help` and `--version` work without a display.

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <optional>

namespace periodix {

struct StartOptions {
    // The folder to work in, as --folder names it; empty for the user's data folder.
    QString folder;
    // Close the main window as soon as it is up, saving as at any other end: shows that an
    // installed copy starts and stops cleanly.
    bool quitAfterStart = false;
};

struct StartRequest {
    StartOptions options;
    // Set when the program ends here, without a window: after --help or --version (0), or after
    // a command line it cannot follow (2, with the reason on standard error).
    std::optional<int> exitStatus;
};

// What `periodix --help` says of a start with windows; the manual page is made of the same.
struct StartHelp {
    QString description; // what Periodix does
    QString folders;     // which folder it keeps its files in
    QList<QCommandLineOption> options;
};
StartHelp startHelp();

// Reads the command line. Qt's own window-system options (-platform, -style, ...) are accepted
// and left for the application object.
StartRequest readStartOptions(int& argc, char** argv);

} // namespace periodix
