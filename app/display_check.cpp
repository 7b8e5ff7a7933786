/*
 * Decides before Qt starts whether a display is named for it, then watches over the start itself.
 * The first check reads only the arguments and the environment and connects to nothing, so a
 * display that is named but dead is left to the guard. The guard swaps in its own message handler,
 * which queues what Qt says and ends the process on a fatal message. Queue and previous handler
 * are file-wide, so only one guard may exist at a time.
 */
#include "app/display_check.h"

#include <QByteArray>
#include <QList>
#include <QMessageLogContext>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace periodix {

namespace {

constexpr auto kCommandWordsWork = "; the command words work without one (see \"periodix help\")";

// The platforms Qt is asked for, each without its options ("xcb:option" is xcb); empty when
// Qt is to choose.
QList<QByteArray> requestedPlatforms(int argc, char** argv) {
    QByteArray requested = qgetenv("QT_QPA_PLATFORM");
    // The last option given wins over earlier ones and over the environment; one with no value
    // after it is ignored.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            requested = argv[i + 1];
    QList<QByteArray> platforms;
    // "wayland;xcb:option" gives wayland and xcb, in that order; an empty value leaves the list
    // empty.
    for (const QByteArray& platform : requested.split(';'))
        if (!platform.isEmpty())
            platforms << platform.split(':').constFirst();
    return platforms;
}

bool displayArgument(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0)
            return true;
    return false;
}

// DISPLAY=:0, WAYLAND_DISPLAY unset: what the window systems were told.
QByteArray displaysNamed() {
    QList<QByteArray> named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (qEnvironmentVariableIsSet(variable))
            named << QByteArray(variable) + '=' + qgetenv(variable);
        else if (std::strcmp(variable, "QT_QPA_PLATFORM") != 0)
            named << QByteArray(variable) + " unset";
    }
    return named.join(", ");
}

// A message Qt gave while the application object was being made.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Both are set only while a guard is active; a null list means nothing is being held.
QtMessageHandler previousHandler = nullptr;
QList<HeldMessage>* heldMessages = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt would abort once this returns: end here, before any file is touched.
        std::fprintf(
            stderr,
            "periodix: cannot open the window: its window system could not be started (%s)%s.\n",
            displaysNamed().constData(), kCommandWordsWork);
        // _Exit runs no destructors or exit handlers and need not flush streams, hence the flush
        // first.
        std::fflush(stderr);
        std::_Exit(1);
    }
    // The category is copied because the context's pointer may not outlive this call.
    heldMessages->append({type, QByteArray(context.category), text});
}

} // namespace

bool displayNamed(int argc, char** argv) {
    QList<QByteArray> platforms = requestedPlatforms(argc, argv);
    const bool chosenByQt = platforms.isEmpty();
    if (chosenByQt)
        platforms = {"wayland", "xcb"};
    const bool x11 = qEnvironmentVariableIsSet("DISPLAY") || displayArgument(argc, argv);
    const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    // One usable platform is enough: with "xcb;wayland" and only WAYLAND_DISPLAY set, xcb fails
    // and wayland passes.
    for (const QByteArray& platform : platforms) {
        if (platform == "xcb" ? x11 : platform.startsWith("wayland") ? wayland : true)
            return true;
    }
    std::fprintf(stderr, "periodix: there is no display to open the window on (%s)%s.\n",
                 displaysNamed().constData(), kCommandWordsWork);
    return false;
}

PlatformStartGuard::PlatformStartGuard() {
    // The list must exist before the handler that appends to it is installed.
    heldMessages = new QList<HeldMessage>;
    previousHandler = qInstallMessageHandler(holdMessage);
}

PlatformStartGuard::~PlatformStartGuard() {
    started();
}

void PlatformStartGuard::started() {
    // Makes a second call harmless, as when the destructor follows an explicit one.
    if (!heldMessages)
        return;
    // Restored before the list goes, so no new message reaches a deleted list and the replay below
    // isn't queued again.
    qInstallMessageHandler(previousHandler);
    const QList<HeldMessage> held = std::move(*heldMessages);
    delete heldMessages;
    heldMessages = nullptr;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace periodix
