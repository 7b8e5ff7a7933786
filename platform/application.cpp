#include "platform/application.h"

#include <QFont>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The signal handler's only work: a byte into this pipe, which the event loop watches.
int signalPipe[2] = {-1, -1};

void wakeEventLoop(int signal) {
    const int savedErrno = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Names the user's data folder, ~/.local/share/periodix. No display name: the window system
    // would add it to every window's title, and the titles are the windows' captions alone.
    setApplicationName(QStringLiteral("periodix"));
    // Windows of the tool kind do not count for this; the main window ends the run itself.
    setQuitOnLastWindowClosed(false);
    // The windows are laid out for a narrow sans serif; the usual fallback is much wider.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("Nimbus Sans"), QStringLiteral("Arial"),
                                QStringLiteral("Helvetica")});
    connect(
        this, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { CommitData(); },
        Qt::DirectConnection);
}

TApplication::~TApplication() {
    DestroyForms();
}

void TApplication::Run() {
    if (forms_.empty())
        return;
    TForm* main = forms_.front().form;
    connect(main, &TForm::Closed, this, &QCoreApplication::quit);
    // Asked to end while the windows were still being created: there is no loop to end yet.
    if (!shutdownRequested_) {
        main->show();
        exec();
    }
    DestroyForms();
}

void TApplication::DestroyForms() {
    while (!forms_.empty()) {
        Created created = forms_.back();
        forms_.pop_back();
        periodix::guard([&] { created.form->FormDestroy(); });
        delete created.form;
        created.unbind();
    }
}

void TApplication::BringToFront() {
    if (forms_.empty())
        return;
    QWidget* main = forms_.front().form;
    if (main->isMinimized())
        main->setWindowState((main->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    QWidget* top = activeModalWidget();
    if (!top)
        top = main;
    top->raise();
    top->activateWindow();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // Last line of defence: handlers are guarded themselves.
    bool handled = false;
    periodix::guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void TApplication::requestShutdown() {
    shutdownRequested_ = true;
    periodix::setMessageBoxesAllowed(false);
    QWidget* top = activePopupWidget();
    if (!top)
        top = activeModalWidget();
    if (top) {
        if (auto* form = qobject_cast<TForm*>(top))
            form->Close();
        else if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->done(QDialog::Rejected);
        else
            top->close();
        // The next window down once this one's loop has returned.
        QTimer::singleShot(0, this, &TApplication::requestShutdown);
        return;
    }
    if (!forms_.empty())
        forms_.front().form->Close();
}

void TApplication::handleTerminationSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);

    if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        requestShutdown();
    });
    struct sigaction wake {};
    wake.sa_handler = wakeEventLoop;
    sigemptyset(&wake.sa_mask);
    wake.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &wake, nullptr);
}

void TApplication::CommitData() {
    for (auto created = forms_.rbegin(); created != forms_.rend(); ++created) {
        TForm* form = created->form;
        periodix::guard([form] { form->CommitData(); });
    }
}
