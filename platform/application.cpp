#include "application.h"

#include <QFont>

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
}

TApplication::~TApplication() {
    DestroyForms();
}

void TApplication::Run() {
    if (forms_.empty())
        return;
    TForm* main = forms_.front().form;
    connect(main, &TForm::Closed, this, &QCoreApplication::quit);
    main->show();
    exec();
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

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // Last line of defence: handlers are guarded themselves.
    bool handled = false;
    periodix::guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
