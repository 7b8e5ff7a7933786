/*
 * Sets up and tears down the surroundings in which the window tests run the real forms, and drives
 * those forms from inside their own event loops. The constructor redirects the working folder,
 * configuration folder, date and messages; start() then creates the forms, stop() destroys them,
 * and the destructor undoes the rest. Modal windows block the caller, so driveModal and BoxAnswer
 * act from timers that fire while the blocking call runs. The forms are process-wide pointers, so
 * one fixture at a time can stand.
 */
#include "window_fixture.h"

#include "core/clock.h"
#include "core/text.h"
#include "platform/messages.h"
#include "platform/string_grid.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace periodix::test {

namespace {
TApplication* testApp() {
    // Valid only because PERIODIX_WINDOW_TEST_MAIN makes the application object a TApplication.
    return static_cast<TApplication*>(qApp);
}

QtMessageHandler previousHandler = nullptr;

void dropRaiseWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text == QLatin1String("This plugin does not support raise()"))
        return;
    previousHandler(type, context, text);
}
} // namespace

void dropOffscreenRaiseWarnings() {
    // To be called once: a second call would store the filter as its own predecessor, and
    // forwarding would never end.
    previousHandler = qInstallMessageHandler(dropRaiseWarnings);
}

QStringList countLabels() {
    QStringList texts;
    // The order of the names is the order of the result: Label8 gives the first text, Label9 the
    // last.
    for (const char* name :
         {"Label8", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label9"})
        texts << control<QLabel>(name)->text();
    return texts;
}

QStringList holidays() {
    QStringList list;
    const HolidayTable& table = Form1->Holidays;
    for (int i = 1; i <= table.HolidayCount; ++i)
        list << qDateOf(table.HolidayDates[i]).toString(Qt::ISODate) + QLatin1Char('|') +
                    toDisplay(table.HolidayNames[i]);
    return list;
}

HolidayTable holidayTable(const HolidayList& list) {
    HolidayTable table;
    table.assign(list);
    return table;
}

QStringList gridRows(const TStringGrid* grid) {
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows << grid->cell(0, r) + QLatin1Char('|') + grid->cell(1, r);
    return rows;
}

QPointer<QWidget> driveModal(const std::function<void()>& open,
                             const std::function<void(QWidget*)>& act) {
    QPointer<QWidget> seen;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // As for the user: the window has come to the front and taken the keyboard.
        if (QTest::qWaitForWindowActive(modal)) {
            // A QPointer, so the caller gets null rather than a dangling pointer if the window is
            // destroyed before the return.
            seen = modal;
            act(modal);
        }
        if (modal->isVisible())
            modal->close();
    });
    // Started before open(), which blocks while a modal window stands; the timer fires in that
    // window's loop. If open() returns without running a loop, the timer dies here unfired and
    // null is returned.
    timer.start(0);
    open();
    return seen;
}

void clickRow(TStringGrid* grid, int row) {
    // visualRect counts from the viewport's corner, so the click goes to the viewport and not to
    // the grid.
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

BoxAnswer::BoxAnswer(const QString& button) {
    QObject::connect(&poll_, &QTimer::timeout, [this, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped before the click, so one BoxAnswer answers one box. The text is taken now
        // because the box may be gone after the click.
        poll_.stop();
        shown_ = true;
        text_ = box->text();
        const auto buttons = box->buttons();
        for (QAbstractButton* candidate : buttons) {
            if (candidate->text().remove(QLatin1Char('&')) == button) {
                candidate->click();
                return;
            }
        }
        // No button has the caption: the box is closed all the same, or the code that opened it
        // would wait for ever.
        box->close();
    });
    poll_.start(10);
}

void restoreWindowState() {
    restoreCoreState();
    setMessageSink({});
    setMessageBoxesAllowed(true);
}

WindowFixture::WindowFixture(QDate today) : oldDir_(QDir::currentPath()) {
    // Kept as an optional, so that a variable that was unset is unset again rather than left
    // empty.
    if (qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
        oldConfigHome_ = qgetenv("XDG_CONFIG_HOME");
    QDir::setCurrent(dir_.path());
    // The program's settings and the documents folder the file dialogs start in are the
    // fixture's: a test never reads or changes the user's.
    const QString config = home_.filePath(QStringLiteral("config"));
    QDir().mkpath(config);
    QDir().mkpath(documents());
    QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
    if (dirs.open(QIODevice::WriteOnly))
        dirs.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(documents()) + "\"\n");
    dirs.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    setTodayProvider([today] { return today; });
    setMessageSink([this](const QString& text, MessageKind kind) {
        messages.append(text);
        kinds.append(kind);
    });
}

WindowFixture::~WindowFixture() {
    // First, while the folder, the settings path and the message sink are still the fixture's:
    // destroying the forms saves files and may report errors.
    stop();
    setMessageSink({});
    setTodayProvider({});
    QDir::setCurrent(oldDir_);
    if (oldConfigHome_)
        qputenv("XDG_CONFIG_HOME", *oldConfigHome_);
    else
        qunsetenv("XDG_CONFIG_HOME");
    // After the variable is restored, since GenericConfigLocation is worked out from
    // XDG_CONFIG_HOME.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

void WindowFixture::start(EntryDialog entryDialog) {
    testApp()->CreateForm(Form1);
    testApp()->CreateForm(Form2);
    if (entryDialog == EntryDialog::AtStart)
        testApp()->CreateForm(Form3);
    testApp()->CreateForm(AboutBox);
    Form1->show();
}

void WindowFixture::stop() {
    testApp()->DestroyForms();
}

void WindowFixture::write(const QString& name, const QByteArray& bytes) const {
    QFile file(path(name));
    // A failed check leaves only this function: the test is marked failed, but the caller runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray WindowFixture::read(const QString& name) const {
    // Only a regular file: opening a named pipe would wait for a writer.
    if (!QFileInfo(path(name)).isFile())
        return {};
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace periodix::test
