#include "text_file.h"

#include "exception.h"
#include "files.h"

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
