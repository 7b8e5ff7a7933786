#pragma once
// The application object: creates the windows in order, runs the message loop, destroys the
// windows in reverse order, and shows the message of any exception that leaves a handler.

#include "forms.h"
#include "messages.h"
#include <QApplication>
#include <functional>
#include <vector>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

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

    bool notify(QObject* receiver, QEvent* event) override;

private:
    struct Created {
        TForm* form;
        std::function<void()> unbind;
    };
    std::vector<Created> forms_;
};
