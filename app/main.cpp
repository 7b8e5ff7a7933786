// periodix-window: creates the windows, runs the message loop and destroys the windows again.
// periodix (app/launcher.cpp) hands it every start that gives no command word; given one all the
// same, it runs it in the terminal as periodix does.

#include "about/About1.h"
#include "app/display_check.h"
#include "app/single_instance.h"
#include "app/start_options.h"
#include "app/translations.h"
#include "app/user_folder.h"
#include "cli/cli.h"
#include "core/data_folder.h"
#include "core/files.h"
#include "core/folder_lock.h"
#include "forms/forms_resources.h"
#include "holidays/Unit2.h"
#include "holidays/Unit3.h"
#include "main_window/Unit1.h"
#include "platform/application.h"
#include "platform/lazy_icon.h"
#include <QDir>
#include <QTimer>
#include <cstdio>

namespace {

// Works in the folder --folder names, or else the user's own data folder, making it where it is
// missing: wherever the program is started from, the window and the command words keep one
// holiday list. A problem is shown; false when the program cannot go on.
bool enterWorkingFolder(const periodix::StartOptions& options) {
    const periodix::FolderSetup setup = periodix::enterFolder(options.folder);
    for (const QString& problem : setup.problems)
        periodix::showMessage(problem);
    return setup.usable;
}

} // namespace

int main(int argc, char** argv) {
    // A command word works in the terminal, before any window or display is touched; a word
    // mistyped is answered there with the words meant.
    if (periodix::cli::givesCommandWord(argc, argv))
        return periodix::cli::run(argc, argv);

    // Before anything opens a file: a closed standard stream must not lend its number to one.
    periodix::keepStandardStreamsOpen();
    const periodix::StartRequest request = periodix::readStartOptions(argc, argv);
    if (request.exitStatus)
        return *request.exitStatus;

    if (!periodix::displayNamed(argc, argv))
        return 1;
    periodix::PlatformStartGuard platformStart;
    TApplication application(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(periodix::kApplicationName));
    platformStart.started();
    // The windows, their messages and Qt's dialogs in the user's language, from the first
    // message on.
    const periodix::Translations translations =
        periodix::installTranslations(periodix::messageLanguages(), periodix::translationFolders());
    // Read when a window system asks for it: X11 takes it with the first window, others never.
    application.setWindowIcon(periodix::lazyIcon(&periodix::programIcon));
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
        if (locked.cause() == periodix::Problem::Cause::HeldByOtherUser) {
            // Their window is on their desktop, not to be brought to the front here, and the
            // folder is theirs to write while they hold it.
            periodix::showMessage(locked.message());
            return 1;
        }
        if (locked.cause() != periodix::Problem::Cause::InUse) {
            periodix::showMessage(locked.message());
        } else {
            // A second start on the folder brings the window open on it to the front instead,
            // or says why it cannot.
            const periodix::Result<void> raised = periodix::raiseOpenWindow(QDir::currentPath());
            if (raised)
                return 0;
            periodix::showMessage(locked.message() + QLatin1Char(' ') +
                                  QCoreApplication::translate(
                                      "WindowService", "It cannot be brought to the front: %1.")
                                      .arg(raised.message()));
            return 1;
        }
    }
    // Later starts on the folder find this window; where they cannot, it says so once and
    // works on.
    const periodix::WindowService windowService(QDir::currentPath(),
                                                [&application] { application.BringToFront(); });
    if (!windowService.isReachable())
        std::fprintf(stderr, "periodix: %s\n", windowService.warning().toLocal8Bit().constData());
    if (lock.isLocked()) {
        periodix::removeUnfinishedWrites(QDir::currentPath());
        // The instruction and the conditions of use in the windows' language.
        for (const QString& problem : periodix::copyShippedTexts(
                 QDir::currentPath(), periodix::shippedTextFolders(), translations.language))
            periodix::showMessage(problem);
    }

    periodix::guard([&] {
        application.CreateForm(Form1);
        application.CreateForm(Form2);
        // The holiday entry dialog (Form3) is made by the list when first needed.
        application.CreateForm(AboutBox);
        if (request.options.quitAfterStart)
            QTimer::singleShot(0, Form1, &TForm1::Close);
        application.Run();
    });
    application.DestroyForms();
    return 0;
}
