#include "text_file.h"

#include "exception.h"
#include <QFile>
#include <algorithm>

namespace periodix {

AnsiString withCrLfBreaks(const AnsiString& text) {
    AnsiString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\r') {
            out.append("\r\n", 2);
            if (i + 1 < text.size() && text.at(i + 1) == '\n')
                ++i;
        } else if (c == '\n') {
            out.append("\r\n", 2);
        } else {
            out.append(c);
        }
    }
    return out;
}

void throwExceedsCapacity() {
    throw Exception(QStringLiteral("Text exceeds memo capacity"));
}

AnsiString readTextFile(const QString& fileName, qsizetype capacity) {
    const auto cannotOpen = [&fileName] {
        return Exception(QStringLiteral("Cannot open file %1").arg(fileName));
    };
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw cannotOpen();
    if (!file.isSequential() && file.size() > capacity)
        throwExceedsCapacity();
    // Read one byte beyond the capacity at most, whatever size the file claims.
    AnsiString bytes;
    if (!file.isSequential())
        bytes.reserve(static_cast<qsizetype>(file.size()));
    char chunk[64 * 1024];
    while (bytes.size() <= capacity) {
        const qint64 wanted = std::min<qint64>(sizeof chunk, capacity + 1 - bytes.size());
        const qint64 n = file.read(chunk, wanted);
        if (n < 0)
            throw cannotOpen();
        if (n == 0)
            break;
        bytes.append(chunk, static_cast<qsizetype>(n));
    }
    if (bytes.size() > capacity)
        throwExceedsCapacity();
    return bytes;
}

} // namespace periodix
