#pragma once
// Reading a whole file or stream in one step: a reader that opens nothing but a regular file and
// never reads more than it can use.

#include "core/result.h"
#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace periodix {

// Reads the regular file at `path`, or the one a symbolic link there leads to, holding no more
// than `limit` + 1 bytes at any time: its bytes, or nothing when there is nothing by that name.
// Anything else by that name is refused without being opened for reading, so a named pipe or a
// device can neither stop the program nor fill its memory. Problems (NotAFile, TooLarge,
// Unreadable) say why in words that follow "Cannot read FILE: ".
Result<std::optional<QByteArray>> readWholeFile(const QString& path, qint64 limit);

// Reads an open descriptor (standard input) to its end, holding no more than `limit` + 1 bytes.
// Problems: Missing ("it is closed"), NotAFile (a folder), TooLarge, Unreadable, in words that
// follow "Cannot read standard input: ".
Result<QByteArray> readWholeStream(int fd, qint64 limit);

// The system call that readWholeFile reads with. Tests put one in its place that fails as a
// failing disk would; nullptr puts the system's own back.
using ReadCall = ssize_t (*)(int fd, void* buffer, size_t size);
void setReadCall(ReadCall call);

} // namespace periodix
