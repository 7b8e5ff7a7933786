#include "app/single_instance.h"

#include "app/private_socket.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

namespace periodix {

namespace {

// The object the window shows on the bus, and its one method.
const QString kObjectPath =
    QStringLiteral("/") +
    QStringLiteral(PERIODIX_APP_ID).replace(QLatin1Char('.'), QLatin1Char('/'));
const QString kInterface = QStringLiteral(PERIODIX_APP_ID ".Window");
const QString kRaiseMethod = QStringLiteral("Raise");

// How long a second start waits for the answer. The open window answers from its event loop,
// which may be busy for a moment with a save.
constexpr int kAnswerWait = 5000;
// How long a second start looks for a window that holds the folder's lock but has not yet made
// itself known: the window does so right after it takes the lock.
constexpr int kSetUpWait = 1000;

// The first 24 hexadecimal digits of the SHA-256 of the folder's canonical path.
QString folderHash(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash(
        (canonical.isEmpty() ? QDir(folder).absolutePath() : canonical).toUtf8(),
        QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.toHex().left(24));
}

// The window's object on the bus. The bus delivers calls on a thread of its own; the window is
// raised on the main thread, and the caller answered once it has been.
class BusWindow : public QDBusVirtualObject {
public:
    BusWindow(QObject* window, std::function<void()> raise)
        : window_(window), raise_(std::move(raise)) {}

    QString introspect(const QString&) const override {
        return QStringLiteral("<interface name=\"%1\"><method name=\"%2\"/></interface>")
            .arg(kInterface, kRaiseMethod);
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage ||
            message.interface() != kInterface || message.member() != kRaiseMethod)
            return false;
        QMetaObject::invokeMethod(
            window_,
            [raise = raise_, connection, reply = message.createReply()] {
                raise();
                QDBusConnection(connection).send(reply);
            },
            Qt::QueuedConnection);
        return true;
    }

private:
    QObject* window_;
    std::function<void()> raise_;
};

// The session bus, where one runs: where its address is given, or where the session's runtime
// folder holds it. Otherwise none: asked for a bus with neither, libdbus would start one of its
// own for the X display (dbus-launch), which takes longer than the window's start and outlives
// the window; where no bus runs, the window takes the private socket instead.
QDBusConnection sessionBus() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat bus {};
    const bool runs =
        !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
        (!runtime.isEmpty() &&
         ::stat(QFile::encodeName(QDir(runtime).filePath(QStringLiteral("bus"))).constData(),
                &bus) == 0 &&
         S_ISSOCK(bus.st_mode) && bus.st_uid == ::getuid());
    return runs ? QDBusConnection::sessionBus() : QDBusConnection(QString());
}

} // namespace

QString windowSocketName(const QString& folder) {
    return QStringLiteral("periodix-%1.socket").arg(folderHash(folder));
}

QString windowBusName(const QString& folder) {
    return QStringLiteral(PERIODIX_APP_ID ".Folder_") + folderHash(folder);
}

Result<void> raiseOpenWindow(const QString& folder) {
    const auto notReached = [](const QString& why) { return Problem{Problem::Cause::InUse, why}; };
    const auto throughSocket = [&folder]() -> Result<void> {
        const Result<QString> path = privateSocketPath(windowSocketName(folder), false);
        if (!path)
            return path.problem();
        return raiseThroughPrivateSocket(*path);
    };
    QElapsedTimer waited;
    waited.start();
    QDBusConnection bus = sessionBus();
    if (!bus.isConnected()) {
        for (;;) {
            Result<void> raised = throughSocket();
            if (raised || waited.elapsed() >= kSetUpWait)
                return raised;
            QThread::msleep(50);
        }
    }
    const QString name = windowBusName(folder);
    QDBusMessage call = QDBusMessage::createMethodCall(name, kObjectPath, kInterface, kRaiseMethod);
    call.setAutoStartService(false);
    for (;;) {
        const QDBusMessage answer = bus.call(call, QDBus::Block, kAnswerWait);
        if (answer.type() == QDBusMessage::ReplyMessage)
            return {};
        const bool noOwner =
            answer.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
            answer.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
        if (!noOwner)
            return notReached(
                QCoreApplication::translate("WindowService",
                                            "the window that owns %1 on the session bus did not "
                                            "answer (%2)")
                    .arg(name, answer.errorMessage()));
        // The first window may have been started where no bus was to be had (its socket answers
        // then), or not yet have made itself known.
        if (const Result<QString> path = privateSocketPath(windowSocketName(folder), false);
            path && QFileInfo::exists(*path))
            return raiseThroughPrivateSocket(*path);
        if (waited.elapsed() >= kSetUpWait)
            return notReached(
                QCoreApplication::translate(
                    "WindowService", "no Periodix window owns the name %1 on the session bus")
                    .arg(name));
        QThread::msleep(50);
    }
}

struct WindowService::Listener {
    QDBusConnection bus{QString()};
    QString busName;
    std::unique_ptr<BusWindow> busWindow;
    std::unique_ptr<PrivateSocketServer> socket;

    ~Listener() {
        if (busWindow) {
            bus.unregisterService(busName);
            bus.unregisterObject(kObjectPath);
        }
    }
};

WindowService::WindowService(const QString& folder, std::function<void()> raise)
    : folder_(folder), listener_(std::make_unique<Listener>()) {
    QDBusConnection bus = sessionBus();
    if (bus.isConnected()) {
        listener_->bus = bus;
        listener_->busName = windowBusName(folder);
        listener_->busWindow = std::make_unique<BusWindow>(this, std::move(raise));
        if (!bus.registerVirtualObject(kObjectPath, listener_->busWindow.get())) {
            problem_ = QCoreApplication::translate("WindowService",
                                                   "the session bus refused the object %1 (%2)")
                           .arg(kObjectPath, bus.lastError().message());
            listener_->busWindow.reset();
            return;
        }
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> owned =
            bus.interface()->registerService(listener_->busName,
                                             QDBusConnectionInterface::DontQueueService,
                                             QDBusConnectionInterface::DontAllowReplacement);
        if (!owned.isValid() || owned.value() != QDBusConnectionInterface::ServiceRegistered) {
            const QDBusReply<uint> owner = bus.interface()->servicePid(listener_->busName);
            problem_ =
                owned.isValid()
                    ? QCoreApplication::translate(
                          "WindowService", "the name %1 on the session bus is held by process %2")
                          .arg(listener_->busName)
                          .arg(owner.isValid() ? owner.value() : 0)
                    : QCoreApplication::translate("WindowService",
                                                  "the session bus refused the name %1 (%2)")
                          .arg(listener_->busName, owned.error().message());
        }
        return;
    }

    // No session bus: the private socket.
    const Result<QString> path = privateSocketPath(windowSocketName(folder), true);
    if (!path) {
        problem_ = path.message();
        return;
    }
    listener_->socket = std::make_unique<PrivateSocketServer>(std::move(raise));
    if (const Result<void> listening = listener_->socket->listen(*path); !listening) {
        problem_ = listening.message();
        listener_->socket.reset();
    }
}

WindowService::~WindowService() = default;

QString WindowService::warning() const {
    if (isReachable())
        return {};
    return QCoreApplication::translate(
               "WindowService",
               "a later start in %1 cannot bring this window to the front: %2. The window "
               "works on.")
        .arg(QDir::toNativeSeparators(folder_), problem_);
}

} // namespace periodix
