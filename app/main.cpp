// Periodix: creates the windows, runs the message loop and destroys the windows again.

#include "About1.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "application.h"
#include "files.h"
#include "folder_lock.h"
#include "forms_resources.h"
#include <QDir>

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.setWindowIcon(periodix::programIcon());
    application.handleTerminationSignals();

    // One copy of the program at a time on the working folder's holidays, or the copy that
    // saves last throws away what the other saved. Taken before any file is read, kept until
    // the last file is written.
    periodix::FolderLock lock(QDir::currentPath());
    if (!lock.tryLock()) {
        periodix::showMessage(lock.problem());
        return 1;
    }
    periodix::removeUnfinishedWrites(QDir::currentPath());

    periodix::guard([&] {
        application.CreateForm(Form1);
        application.CreateForm(Form2);
        application.CreateForm(Form3);
        application.CreateForm(AboutBox);
        application.Run();
    });
    application.DestroyForms();
    return 0;
}
