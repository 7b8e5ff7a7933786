#include "app/private_socket.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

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
// More than any request.
constexpr int kLongestRequest = 64;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Whether the user at the other end of a connected socket is this process's user.
bool peerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::getuid();
}

// The address of `path`, or false when the path is too long for one.
bool socketAddress(const QString& path, sockaddr_un& address) {
    const QByteArray name = QFile::encodeName(path);
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    return true;
}

// Checks that `folder` is a folder (`follow`: or a link to one) of this user that no one else
// can enter or write in.
Result<void> checkPrivateFolder(const QString& folder, bool follow) {
    const QByteArray name = QFile::encodeName(folder);
    struct stat info {};
    if ((follow ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) != 0)
        return Problem{Problem::Cause::Missing,
                       QCoreApplication::translate("WindowService", "%1 cannot be used (%2)")
                           .arg(native(folder), systemError(errno))};
    if (!S_ISDIR(info.st_mode))
        return Problem{
            Problem::Cause::NotAFile,
            QCoreApplication::translate("WindowService", "%1 is not a folder").arg(native(folder))};
    if (info.st_uid != ::getuid())
        return Problem{Problem::Cause::Unreadable,
                       QCoreApplication::translate("WindowService", "%1 belongs to another user")
                           .arg(native(folder))};
    if (info.st_mode & (S_IRWXG | S_IRWXO))
        return Problem{
            Problem::Cause::Unreadable,
            QCoreApplication::translate(
                "WindowService", "other users can enter %1 (its permissions are %2, not 700)")
                .arg(native(folder))
                .arg(info.st_mode & 07777, 3, 8, QLatin1Char('0'))};
    return {};
}

// A connection of the open window with a later start, closed when it goes.
struct Caller : QObject {
    Caller(int socket, QObject* parent)
        : QObject(parent), fd(socket),
          reader(new QSocketNotifier(fd, QSocketNotifier::Read, this)) {}
    ~Caller() override {
        reader->setEnabled(false);
        ::close(fd);
    }
    void drop() {
        if (std::exchange(dropped, true))
            return;
        reader->setEnabled(false);
        deleteLater();
    }

    int fd;
    QSocketNotifier* reader;
    QByteArray request;
    bool dropped = false;
};

} // namespace

Result<QString> privateSocketPath(const QString& name, bool make) {
    QString folder;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        // The session's own folder: where it leads, it must be private.
        folder = runtime;
        if (Result<void> checked = checkPrivateFolder(folder, true); !checked)
            return checked.problem();
    } else {
        // A folder of this user's own under the shared temporary folder. Anyone may have made
        // something by that name first: a link is not followed, and nothing is taken unchecked.
        folder = QDir(QDir::tempPath()).filePath(QStringLiteral("periodix-%1").arg(::getuid()));
        if (make && ::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0 && errno != EEXIST)
            return Problem{Problem::Cause::Unwritable,
                           QCoreApplication::translate("WindowService", "%1 cannot be made (%2)")
                               .arg(native(folder), systemError(errno))};
        if (Result<void> checked = checkPrivateFolder(folder, false); !checked)
            return checked.problem();
    }
    const QString path = QDir(folder).filePath(name);
    sockaddr_un address{};
    if (!socketAddress(path, address))
        return Problem{
            Problem::Cause::TooLarge,
            QCoreApplication::translate("WindowService", "the path %1 is too long for a socket")
                .arg(native(path))};
    return path;
}

Result<void> raiseThroughPrivateSocket(const QString& path) {
    const auto notReached = [](const QString& why) { return Problem{Problem::Cause::InUse, why}; };
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return notReached(
            errno == ENOENT
                ? QCoreApplication::translate("WindowService", "no Periodix window listens at %1")
                      .arg(native(path))
                : QCoreApplication::translate("WindowService", "%1 cannot be used (%2)")
                      .arg(native(path), systemError(errno)));
    if (!S_ISSOCK(info.st_mode))
        return notReached(
            QCoreApplication::translate("WindowService", "%1 is not a socket").arg(native(path)));
    if (info.st_uid != ::getuid())
        return notReached(QCoreApplication::translate("WindowService", "%1 belongs to another user")
                              .arg(native(path)));

    sockaddr_un address{};
    if (!socketAddress(path, address))
        return notReached(
            QCoreApplication::translate("WindowService", "the path %1 is too long for a socket")
                .arg(native(path)));
    Descriptor socket{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (socket.fd < 0)
        return notReached(QCoreApplication::translate("WindowService", "%1 cannot be used (%2)")
                              .arg(native(path), systemError(errno)));
    const timeval wait{kAnswerWait / 1000, 0};
    ::setsockopt(socket.fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    ::setsockopt(socket.fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return notReached(
            errno == ECONNREFUSED
                ? QCoreApplication::translate("WindowService", "no Periodix window listens at %1")
                      .arg(native(path))
                : QCoreApplication::translate("WindowService", "%1 cannot be reached (%2)")
                      .arg(native(path), systemError(errno)));
    if (!peerIsThisUser(socket.fd))
        return notReached(QCoreApplication::translate(
                              "WindowService", "the program listening at %1 runs as another user")
                              .arg(native(path)));
    const std::size_t length = sizeof kRaise - 1;
    if (::send(socket.fd, kRaise, length, MSG_NOSIGNAL) != ssize_t(length))
        return notReached(QCoreApplication::translate("WindowService", "%1 cannot be reached (%2)")
                              .arg(native(path), systemError(errno)));
    QByteArray answer;
    char buffer[kLongestRequest];
    while (!answer.endsWith('\n') && answer.size() < kLongestRequest) {
        const ssize_t n = ::recv(socket.fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        answer.append(buffer, n);
    }
    if (answer != kRaised)
        return notReached(
            QCoreApplication::translate("WindowService", "the window at %1 did not answer")
                .arg(native(path)));
    return {};
}

PrivateSocketServer::PrivateSocketServer(std::function<void()> raise) : raise_(std::move(raise)) {}

PrivateSocketServer::~PrivateSocketServer() {
    if (fd_ < 0)
        return;
    delete notifier_;
    ::close(fd_);
    // Removed only while it is still the one this window made.
    struct stat info {};
    if (::lstat(QFile::encodeName(path_).constData(), &info) == 0 && info.st_ino == inode_)
        ::unlink(QFile::encodeName(path_).constData());
}

Result<void> PrivateSocketServer::listen(const QString& path) {
    const auto cannot = [](const QString& why) { return Problem{Problem::Cause::Unwritable, why}; };
    sockaddr_un address{};
    if (!socketAddress(path, address))
        return cannot(
            QCoreApplication::translate("WindowService", "the path %1 is too long for a socket")
                .arg(native(path)));
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode) || info.st_uid != ::getuid())
            return cannot(
                QCoreApplication::translate("WindowService", "something else is in the way at %1")
                    .arg(native(path)));
        ::unlink(name.constData());
    }
    Descriptor socket{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)};
    if (socket.fd < 0 ||
        ::bind(socket.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket.fd, 16) != 0 || ::lstat(name.constData(), &info) != 0)
        return cannot(
            QCoreApplication::translate("WindowService", "the socket %1 cannot be made (%2)")
                .arg(native(path), systemError(errno)));
    path_ = path;
    inode_ = info.st_ino;
    fd_ = std::exchange(socket.fd, -1);
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PrivateSocketServer::acceptCallers);
    return {};
}

void PrivateSocketServer::acceptCallers() {
    for (;;) {
        const int caller = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (caller < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        // Only this user's own programs may ask.
        if (!peerIsThisUser(caller)) {
            ::close(caller);
            continue;
        }
        answer(caller);
    }
}

// Reads the caller's request as it comes, from the event loop; a caller that says anything else,
// or nothing in time, is dropped.
void PrivateSocketServer::answer(int fd) {
    auto* caller = new Caller(fd, this);
    QTimer::singleShot(kRequestWait, caller, [caller] { caller->drop(); });
    connect(caller->reader, &QSocketNotifier::activated, caller, [this, caller] {
        char buffer[kLongestRequest];
        const ssize_t n = ::recv(caller->fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n > 0)
            caller->request.append(buffer, n);
        if (n > 0 && !caller->request.contains('\n') && caller->request.size() < kLongestRequest)
            return;
        if (caller->request == kRaise) {
            raise_();
            ::send(caller->fd, kRaised, sizeof kRaised - 1, MSG_NOSIGNAL);
        }
        caller->drop();
    });
}

} // namespace periodix
