#pragma once
// Writing a whole file in one step.

#include <QByteArray>
#include <QString>

namespace periodix {

// Replaces the file at `path` with `bytes` atomically: a failed or interrupted write leaves any
// earlier file as it was. Returns an empty string on success, else the reason it failed.
QString writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace periodix
