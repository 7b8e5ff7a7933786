#pragma once
// One window per user and folder. The window open on a folder holds the folder's lock and, beside
// it, owns a name on the user's D-Bus session bus made from the folder; a second start on the
// same folder finds the name taken, asks its owner to bring the window to the front, and ends
// without touching a file. The bus knows who calls: each user has a bus of their own.
//
// Where no session bus runs (an ssh session, a bare X server) the window listens instead on a
// socket in a folder only the user can enter (app/private_socket.h).

#include "core/result.h"
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace periodix {

// The file name of the socket of the window open on `folder`, where no session bus runs.
QString windowSocketName(const QString& folder);

// The name on the session bus of the window open on `folder`, made from the folder's canonical
// path: every way of naming one folder gives one name.
QString windowBusName(const QString& folder);

// Asks the window open on `folder` to come to the front. Done once that copy of the program has
// said it did; otherwise why it could not be reached, as the end of a sentence.
Result<void> raiseOpenWindow(const QString& folder);

// Held by the copy whose window is open on `folder`, for as long as it holds the folder's lock:
// calls `raise` for each later start on the folder.
class WindowService : public QObject {
public:
    WindowService(const QString& folder, std::function<void()> raise);
    ~WindowService() override;

    // Whether later starts can reach this window; when they cannot, `problem` says why, as the
    // end of a sentence.
    bool isReachable() const { return problem_.isEmpty(); }
    const QString& problem() const { return problem_; }
    // The line the window says once on standard error when later starts cannot reach it.
    QString warning() const;

private:
    struct Listener;

    QString folder_;
    QString problem_;
    std::unique_ptr<Listener> listener_;
};

} // namespace periodix
