#pragma once
// One window per folder. The window open on a folder holds the folder's lock and, beside it,
// listens on a local socket named after the folder; a second start on the same folder asks
// through that socket for the open window to come to the front, and ends without touching a
// file.

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

namespace periodix {

// The socket of the window open on `folder`: in the user's runtime folder (XDG_RUNTIME_DIR),
// else in the temporary folder under the user's id, named after the folder's canonical path.
QString windowSocketName(const QString& folder);

// Asks the window open on `folder` to come to the front. True once that copy of the program has
// said it did; false when there is no such copy to reach or it does not answer in time.
bool raiseOpenWindow(const QString& folder);

// Held by the copy whose window is open on `folder`, for as long as it holds the folder's lock:
// calls `raise` for each later start on the folder. A socket left by a copy that was killed is
// replaced; a socket that cannot be made leaves later starts with the message they always had.
class WindowSocket : public QObject {
public:
    WindowSocket(const QString& folder, std::function<void()> raise);
    ~WindowSocket() override;

    bool isListening() const;

private:
    void answer();

    QLocalServer* server_;
    std::function<void()> raise_;
};

} // namespace periodix
