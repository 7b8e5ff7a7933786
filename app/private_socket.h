#pragma once
// Where no session bus runs (an ssh session, a bare X server), the window open on a folder
// listens on a Unix socket in a folder only its user can enter: XDG_RUNTIME_DIR, or else a
// folder of the user's own, mode 0700, under the temporary folder. Neither side takes anything on
// trust: the folder's owner and mode are checked before it is used, the socket's owner before it
// is called, and the user at the other end of each connection (SO_PEERCRED) on both sides, so a
// socket or a caller of another user is never believed.

#include "core/result.h"
#include <QObject>
#include <QString>
#include <functional>
#include <sys/types.h>

class QSocketNotifier;

namespace periodix {

// The path of the socket `name` in the user's private folder; the folder under the temporary
// folder is made when `make` and missing. A problem says why the folder cannot be used: a folder
// of another user, one that others can enter, a link, a path too long for a socket.
Result<QString> privateSocketPath(const QString& name, bool make);

// Asks the window listening at `path` to come to the front. Done once it has said it did.
Result<void> raiseThroughPrivateSocket(const QString& path);

// The listening socket of the window; `raise` is called for each caller of the same user that
// asks for it. A socket left at the path by a copy that was killed is replaced (the caller holds
// the folder's lock, so no live copy can be listening there).
class PrivateSocketServer : public QObject {
public:
    explicit PrivateSocketServer(std::function<void()> raise);
    ~PrivateSocketServer() override;

    Result<void> listen(const QString& path);

private:
    void acceptCallers();
    void answer(int caller);

    std::function<void()> raise_;
    QString path_;
    int fd_ = -1;
    ino_t inode_ = 0;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace periodix
