#pragma once
// The application object: creates the windows in order, runs the message loop, destroys the
// windows in reverse order, and shows the message of any exception that leaves a handler. It
// also ends the run in order when the system asks the program to end, and lets the windows save
// when the desktop session ends.

#include "platform/forms.h"
#include "platform/messages.h"
#include <QApplication>
#include <functional>
#include <vector>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The program's application object.
    static TApplication* instance() {
        return static_cast<TApplication*>(QCoreApplication::instance());
    }

    // Creates a window, binds it to `reference` and then runs its creation handler, so the
    // handler may already use the reference. The first window created is the main window.
    template <typename Form> void CreateForm(Form*& reference) {
        reference = new Form();
        TForm* form = reference;
        forms_.push_back({form, [&reference] { reference = nullptr; }});
        periodix::guard([form] { form->FormCreate(); });
    }

    // Shows the main window and runs the message loop until it closes; then destroys every
    // window, the last created first.
    void Run();
    // Destroys the windows in reverse order of creation, running each destruction handler.
    void DestroyForms();
    // Brings the program to the front, as for a second start: the main window out of the task
    // bar, then the window the user has to answer first (a dialog, a message box) on top and
    // active.
    void BringToFront();

    bool notify(QObject* receiver, QEvent* event) override;

    // Ends the run as closing the main window does, whatever else is open: pop-ups and modal
    // windows are closed first, the topmost first, so that each returns from its own loop, and
    // then the main window. Shutdown then goes its usual way: the windows are destroyed in
    // reverse order and write their files. Messages from then on go to standard error, as no one
    // may be there to answer a message box.
    void requestShutdown();
    // SIGTERM, SIGINT and SIGHUP (logout, system shutdown, kill, Ctrl+C, a closed terminal)
    // request the shutdown above, from the event loop: the signal handler only wakes it. SIGXFSZ
    // is ignored, so that a write beyond the file size limit fails and is reported like any other
    // failed write instead of ending the program.
    void handleTerminationSignals();
    // The desktop session is about to end: every window writes its files (CommitData), the last
    // created first, as at shutdown. The program stays open, since the session manager may
    // still cancel the logout; if it does end the session, the program is asked to end next.
    void CommitData();

private:
    bool shutdownRequested_ = false;
    struct Created {
        TForm* form;
        std::function<void()> unbind;
    };
    std::vector<Created> forms_;
};
