#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <unistd.h>

namespace periodix {

namespace {

// What a second start says, and what the open window answers once it has come to the front.
constexpr char kRaise[] = "raise\n";
constexpr char kRaised[] = "raised\n";
// How long a second start waits for the answer. The open window answers from its event loop,
// which may be busy for a moment with a save.
constexpr int kAnswerWait = 5000;
// How long the open window waits for a caller to say what it wants.
constexpr int kRequestWait = 2000;

} // namespace

QString windowSocketName(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash(
        (canonical.isEmpty() ? QDir(folder).absolutePath() : canonical).toUtf8(),
        QCryptographicHash::Sha256);
    const QString name =
        QStringLiteral("periodix-%1.socket").arg(QLatin1String(hash.toHex().left(24)));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(name);
    return QDir(QDir::tempPath()).filePath(QStringLiteral("periodix-%1-").arg(::getuid()) + name);
}

bool raiseOpenWindow(const QString& folder) {
    QLocalSocket socket;
    socket.connectToServer(windowSocketName(folder));
    if (!socket.waitForConnected(kAnswerWait))
        return false;
    socket.write(kRaise);
    if (!socket.waitForBytesWritten(kAnswerWait))
        return false;
    QByteArray answer;
    while (!answer.endsWith('\n') && answer.size() < 64) {
        if (!socket.waitForReadyRead(kAnswerWait))
            return false;
        answer += socket.readAll();
    }
    return answer == kRaised;
}

WindowSocket::WindowSocket(const QString& folder, std::function<void()> raise)
    : server_(new QLocalServer(this)), raise_(std::move(raise)) {
    // Only the user's own programs may ask.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = windowSocketName(folder);
    // The folder's lock is held, so a socket already there was left by a copy that was killed.
    if (!server_->listen(name) && server_->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(name);
        server_->listen(name);
    }
    connect(server_, &QLocalServer::newConnection, this, &WindowSocket::answer);
}

WindowSocket::~WindowSocket() {
    server_->close();
}

bool WindowSocket::isListening() const {
    return server_->isListening();
}

void WindowSocket::answer() {
    while (QLocalSocket* caller = server_->nextPendingConnection()) {
        connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
        // A caller that says nothing in time is dropped.
        QTimer::singleShot(kRequestWait, caller, [caller] { caller->abort(); });
        connect(caller, &QLocalSocket::readyRead, this, [this, caller] {
            if (!caller->canReadLine()) {
                if (caller->bytesAvailable() > 64)
                    caller->abort();
                return;
            }
            if (caller->readLine(64) != kRaise) {
                caller->abort();
                return;
            }
            raise_();
            caller->write(kRaised);
            caller->disconnectFromServer();
        });
    }
}

} // namespace periodix
