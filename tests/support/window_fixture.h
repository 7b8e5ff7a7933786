#pragma once
// Runs the program's windows inside a test: a fresh working folder, a fixed today, messages
// collected instead of shown, and the windows created and destroyed as the program does. Also
// the ways the window suites read and drive the windows.

#include "about/About1.h"
#include "core_support.h"
#include "holidays/Unit2.h"
#include "holidays/Unit3.h"
#include "main_window/Unit1.h"
#include "platform/application.h"
#include "platform/messages.h"
#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

class TStringGrid;

namespace periodix::test {

// A window's control by its name; a test that asks for a control the window lacks stops there.
template <typename T = QWidget> T* control(QWidget* window, const QString& name) {
    T* widget = window->findChild<T*>(name);
    if (!widget)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return widget;
}

// A main window control by name.
template <typename T = QWidget> T* control(const char* name) {
    return control<T>(Form1, QString::fromLatin1(name));
}

// The counts beside the main window's boxes: Sunday to Saturday, then the holidays met.
QStringList countLabels();

// Holidays 1 .. HolidayCount of the main window's table as "yyyy-MM-dd|name".
QStringList holidays();

// A holiday table holding the list in slots 1, 2, ...
HolidayTable holidayTable(const HolidayList& list);

// A grid's rows as "column 0|column 1".
QStringList gridRows(const TStringGrid* grid);

// Opens a modal window with `open` and runs `act` on it from within its own loop, once it has
// come to the front. The window is closed afterwards whatever `act` did, so a failed check
// cannot leave the test waiting for it. Returns the window acted on, or null if `open` showed no
// modal window (or it never became the active window).
QPointer<QWidget> driveModal(const std::function<void()>& open,
                             const std::function<void(QWidget*)>& act);

// Clicks row `row` of a grid, which makes it the current row.
void clickRow(TStringGrid* grid, int row);

// Answers the next message box to come up, from the event loop, by pressing its button whose
// caption is `button` (shortcut marks aside), for as long as it stands. Made before the action
// that asks; says afterwards whether a box came up and what it said.
class BoxAnswer {
public:
    explicit BoxAnswer(const QString& button);
    BoxAnswer(const BoxAnswer&) = delete;
    BoxAnswer& operator=(const BoxAnswer&) = delete;

    bool shown() const { return shown_; }
    const QString& text() const { return text_; }

private:
    QTimer poll_;
    bool shown_ = false;
    QString text_;
};

// Puts back what a window test may change for the whole process: besides the core's state, the
// message sink and whether message boxes may open. Called from cleanup().
void restoreWindowState();

// Modal windows shown on the offscreen platform make it warn that it cannot raise them, which
// says nothing about the program: such warnings are dropped from the test's output.
void dropOffscreenRaiseWarnings();

class WindowFixture {
public:
    explicit WindowFixture(QDate today = QDate(2026, 12, 15));
    ~WindowFixture();
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    // Whether the holiday entry dialog is made at start with the other windows, for the tests
    // that look at it before they use it, or as the program makes it: by the list, when first
    // needed.
    enum class EntryDialog { AtStart, WhenNeeded };
    // Creates the windows as the program's start does and shows the main window.
    void start(EntryDialog entryDialog = EntryDialog::AtStart);
    // Destroys the windows as shutdown does.
    void stop();

    QString path(const QString& name) const { return dir_.filePath(name); }
    // The user's documents folder while the fixture stands; the user's settings lie beside it.
    QString documents() const { return home_.filePath(QStringLiteral("Documents")); }
    void write(const QString& name, const QByteArray& bytes) const;
    // The bytes of a regular file; empty for anything else or nothing.
    QByteArray read(const QString& name) const;

    // The messages shown, and how: kinds[i] is the kind of messages[i].
    QStringList messages;
    QList<MessageKind> kinds;
    void clearMessages() {
        messages.clear();
        kinds.clear();
    }

private:
    QString oldDir_;
    QTemporaryDir dir_;
    // Settings and documents of the user, apart from the working folder.
    QTemporaryDir home_;
    std::optional<QByteArray> oldConfigHome_;
};

} // namespace periodix::test

// A test main that runs on the program's own application object.
#define PERIODIX_WINDOW_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char** argv) {                                                              \
        TApplication app(argc, argv);                                                              \
        periodix::test::dropOffscreenRaiseWarnings();                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
