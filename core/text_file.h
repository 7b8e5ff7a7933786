#pragma once
// Plain text files as the About window's texts keep them: the whole file as bytes in the system
// code page, every line break (CR, LF or CR LF) made CR LF.

#include "core/result.h"
#include <QByteArray>
#include <QString>

namespace periodix {

// CR, LF and CR LF all become CR LF; nothing else changes.
QByteArray withCrLfBreaks(const QByteArray& text);

// The whole file at `fileName`, read without ever holding more than `capacity` + 1 bytes. A
// problem when there is no such file (Missing), it cannot be opened or read or is no regular
// file (a named pipe is refused without being opened, so it cannot stop the program), or it
// holds more than `capacity` bytes (TooLarge).
Result<QByteArray> readTextFile(const QString& fileName, qsizetype capacity);

} // namespace periodix
