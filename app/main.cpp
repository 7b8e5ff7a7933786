// Periodix: creates the windows, runs the message loop and destroys the windows again; or, given
// a command word, runs it in the terminal.

#include "about/About1.h"
#include "app/start_options.h"
#include "app/user_folder.h"
#include "cli/cli.h"
#include "core/files.h"
#include "core/folder_lock.h"
#include "forms/forms_resources.h"
#include "holidays/Unit2.h"
#include "holidays/Unit3.h"
#include "main_window/Unit1.h"
#include "platform/application.h"
#include <QDir>
#include <QTimer>

namespace {

// Chooses the folder the program works in: the current one, or the user's own data folder when
// the command line asks for it. A problem is shown; false when the program cannot go on.
bool enterWorkingFolder(const periodix::StartOptions& options) {
    if (!options.userData)
        return true;
    const periodix::FolderSetup setup = periodix::enterUserDataFolder();
    for (const QString& problem : setup.problems)
        periodix::showMessage(problem);
    return setup.usable;
}

} // namespace

int main(int argc, char** argv) {
    // A command word works in the terminal, before any window or display is touched.
    if (argc > 1 && periodix::cli::isCommandWord(argv[1]))
        return periodix::cli::run(argc, argv);

    // Before anything opens a file: a closed standard stream must not lend its number to one.
    periodix::keepStandardStreamsOpen();
    const periodix::StartRequest request = periodix::readStartOptions(argc, argv);
    if (request.exitStatus)
        return *request.exitStatus;

    TApplication application(argc, argv);
    application.setWindowIcon(periodix::programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(PERIODIX_APP_ID));
    application.handleTerminationSignals();
    // Without a screen no one could answer a message box: messages go to standard error.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        periodix::setMessageBoxesAllowed(false);
    if (!enterWorkingFolder(request.options))
        return 1;

    // One copy of the program at a time on the working folder's holidays, or the copy that
    // saves last throws away what the other saved. Taken before any file is read or written,
    // kept until the last file is written. A folder no lock can be made in (read-only) is no
    // folder anyone writes in: the window counts there all the same, having said why.
    periodix::FolderLock lock(QDir::currentPath());
    if (const periodix::Result<void> locked = lock.tryLock(); !locked) {
        periodix::showMessage(locked.message());
        if (locked.cause() == periodix::Problem::Cause::InUse)
            return 1;
    }
    if (lock.isLocked())
        periodix::removeUnfinishedWrites(QDir::currentPath());
    if (request.options.userData) {
        const QStringList problems =
            periodix::copyShippedTexts(QDir::currentPath(), periodix::shippedTextFolders());
        for (const QString& problem : problems)
            periodix::showMessage(problem);
    }

    periodix::guard([&] {
        application.CreateForm(Form1);
        application.CreateForm(Form2);
        application.CreateForm(Form3);
        application.CreateForm(AboutBox);
        if (request.options.quitAfterStart)
            QTimer::singleShot(0, Form1, &TForm1::Close);
        application.Run();
    });
    application.DestroyForms();
    return 0;
}
