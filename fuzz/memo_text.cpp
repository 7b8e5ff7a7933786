// The About texts' line-break rule and their file reading. Every CR, LF and CR LF becomes CR LF and
// nothing else changes, checked against the rule spelt out with plain replacements; a file is read
// back whole within its capacity and refused beyond it, as too large.
#include "core/files.h"
#include "core/text_file.h"
#include "fuzz_check.h"
#include <QTemporaryDir>
#include <cstdint>

namespace {

// For a text that lacks one of the bytes 0 and 1: that byte stands for a break while the others
// are replaced.
QByteArray crLfPlainly(QByteArray text) {
    const char mark = text.contains('\0') ? '\x01' : '\0';
    text.replace("\r\n", QByteArray(1, mark));
    text.replace('\r', mark);
    text.replace('\n', mark);
    text.replace(QByteArray(1, mark), "\r\n");
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray converted = periodix::withCrLfBreaks(text);
    if (!(text.contains('\0') && text.contains('\x01')))
        PERIODIX_FUZZ_CHECK(converted == crLfPlainly(text));
    PERIODIX_FUZZ_CHECK(periodix::withCrLfBreaks(converted) == converted);
    PERIODIX_FUZZ_CHECK(converted.count("\r\n") == converted.count('\r'));
    PERIODIX_FUZZ_CHECK(converted.count("\r\n") == converted.count('\n'));

    static QTemporaryDir folder;
    PERIODIX_FUZZ_CHECK(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("memo1.txt"));
    PERIODIX_FUZZ_CHECK(periodix::writeFileAtomically(path, text).ok());
    const periodix::Result<QByteArray> whole = periodix::readTextFile(path, text.size());
    PERIODIX_FUZZ_CHECK(whole && *whole == text);
    if (!text.isEmpty()) {
        // (The memo says "Text exceeds memo capacity" for this cause.)
        const periodix::Result<QByteArray> refused = periodix::readTextFile(path, text.size() - 1);
        PERIODIX_FUZZ_CHECK(!refused && refused.cause() == periodix::Problem::Cause::TooLarge);
    }
    return 0;
}
