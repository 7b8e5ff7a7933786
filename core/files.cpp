#include "core/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace periodix {

// Why something that is no regular file cannot be read or replaced as one.
QString notAFile(mode_t mode) {
    if (S_ISDIR(mode))
        return QCoreApplication::translate("Files", "it is a folder, not a file");
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("Files", "it is a named pipe, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("Files", "it is a device, not a file");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("Files", "it is a socket, not a file");
    return QCoreApplication::translate("Files", "it is not a regular file");
}

QString loopReason() {
    return QCoreApplication::translate("Files",
                                       "it is a symbolic link that leads round in a circle");
}

Descriptor::~Descriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool Descriptor::close() {
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0;
}

QString systemReason(int error) {
    // Qt words the commonest failures itself, always in English, and translates them in its own
    // catalogue (qt6-translations-l10n) under QIODevice; the others are the C library's, in the
    // locale's language where its translations are installed.
    const QByteArray words = qt_error_string(error).toUtf8();
    return QCoreApplication::translate("QIODevice", words.constData());
}

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

StandardStreams keepStandardStreamsOpen() {
    StandardStreams closed;
    bool* const flags[] = {&closed.input, &closed.output, &closed.error};
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        *flags[fd] = true;
        // Open the other way round: a read or write there then fails (EBADF) rather than going
        // anywhere.
        const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
    return closed;
}

} // namespace periodix
