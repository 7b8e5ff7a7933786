#include "core/text_file.h"

#include "core/exception.h"
#include "core/files.h"

namespace periodix {

AnsiString withCrLfBreaks(const AnsiString& text) {
    AnsiString out;
    out.reserve(text.size() + text.size() / 8);
    const char* const data = text.constData();
    const qsizetype size = text.size();
    qsizetype from = 0; // the start of the bytes not copied yet
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        out.append(data + from, i - from);
        out.append("\r\n", 2);
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        from = i + 1;
    }
    out.append(data + from, size - from);
    return out;
}

void throwExceedsCapacity() {
    throw Exception(QStringLiteral("Text exceeds memo capacity"));
}

AnsiString readTextFile(const QString& fileName, qsizetype capacity) {
    WholeFile file = readWholeFile(fileName, capacity);
    switch (file.outcome) {
    case WholeFile::Outcome::Read:
        return std::move(file.bytes);
    case WholeFile::Outcome::TooLarge:
        throwExceedsCapacity();
    case WholeFile::Outcome::Missing:
    case WholeFile::Outcome::NotAFile:
    case WholeFile::Outcome::Failed:
        break;
    }
    throw Exception(QStringLiteral("Cannot open file %1").arg(fileName));
}

} // namespace periodix
