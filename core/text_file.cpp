/*
 * Reads a whole file within a size limit, and separately brings line breaks to one form; reading
 * does not convert the breaks.
 */
#include "core/text_file.h"

#include "core/files.h"
#include <QCoreApplication>

namespace periodix {

QByteArray withCrLfBreaks(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size() + text.size() / 8);
    const char* const data = text.constData();
    const qsizetype size = text.size();
    qsizetype from = 0; // the start of the bytes not copied yet
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        // Copies the run before the break in one go.
        out.append(data + from, i - from);
        out.append("\r\n", 2);
        // Skips the LF of a CR LF pair, which would otherwise give a second break.
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        from = i + 1;
    }
    out.append(data + from, size - from);
    return out;
}

Result<QByteArray> readTextFile(const QString& fileName, qsizetype capacity) {
    Result<std::optional<QByteArray>> file = readWholeFile(fileName, capacity);
    if (!file)
        return file.problem();
    // The read succeeded but holds no value, which is reported as Missing.
    if (!*file)
        return Problem{Problem::Cause::Missing,
                       QCoreApplication::translate("TextFile", "there is no such file")};
    return std::move(**file);
}

} // namespace periodix
