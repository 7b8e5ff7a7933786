#pragma once
// The window base class. Every window is created once at start-up and lives until shutdown;
// secondary windows are shown modally and hidden again, so their controls keep their state.

#include "platform/messages.h"
#include <QDialog>

namespace periodix {
// Presses the first enabled Cancel button (TBitBtn) among the window's controls, as Esc does;
// false when it has none. Defined with the button, in bit_btn.cpp, which also closes the window
// a Cancel or OK button is in: the window base class itself knows nothing of its buttons.
bool pressCancelButton(QWidget* window);
} // namespace periodix

class TForm : public QDialog {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

    // Creation and destruction handlers, run by the application object.
    virtual void FormCreate() {}
    virtual void FormDestroy() {}
    // Writes what the window keeps in files, as its destruction at shutdown does, while it stays
    // open: run when the desktop session is about to end.
    virtual void CommitData() {}

    // Shows the window modally; returns when it closes.
    int ShowModal();
    bool isShownModally() const { return modal_; }
    void Close() { close(); }

    // A fixed-size tool window with minimise and maximise buttons only: no system menu, no
    // close box. The window manager's close request still closes it.
    void setToolWindowBorder();
    // The window's background: a colour of the colour scheme (its 3D light or shadow colour),
    // with a text colour that reads on it, following the scheme when it changes.
    void setBackgroundColorRole(QPalette::ColorRole role);

    // Connects a control's event to a handler of this window; an exception leaving the
    // handler is shown as a message.
    template <typename Sender, typename Signal, typename Form>
    void bind(Sender* sender, Signal signal, void (Form::*handler)()) {
        Form* form = static_cast<Form*>(this);
        connect(sender, signal, this,
                [form, handler] { periodix::guard([&] { (form->*handler)(); }); });
    }
    template <typename Sender, typename Signal, typename Form, typename Arg>
    void bind(Sender* sender, Signal signal, void (Form::*handler)(Arg)) {
        Form* form = static_cast<Form*>(this);
        connect(sender, signal, this,
                [form, handler](Arg arg) { periodix::guard([&] { (form->*handler)(arg); }); });
    }

signals:
    // The window was closed (by a button, Esc or the window manager).
    void Closed();
    void Activated();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Esc presses the window's Cancel button; Enter presses the default (OK) button.
    void reject() override;

private:
    void showBackground();

    bool modal_ = false;
    QPalette::ColorRole backgroundRole_ = QPalette::Window;
    bool showingBackground_ = false;
};
