#include "core/text.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

namespace periodix {

namespace {
unsigned code(char c) {
    return static_cast<unsigned char>(c);
}
unsigned code(QChar c) {
    return c.unicode();
}

template <typename String> String trimmedText(const String& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && code(text.at(first)) <= 32)
        ++first;
    while (last > first && code(text.at(last - 1)) <= 32)
        --last;
    return text.mid(first, last - first);
}
} // namespace

QByteArray trimmed(const QByteArray& text) {
    return trimmedText(text);
}

QString trimmed(const QString& text) {
    return trimmedText(text);
}

QString shortDateFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    static const QRegularExpression shortYear(QStringLiteral("(?<!y)y{1,3}(?!y)"));
    format.replace(shortYear, QStringLiteral("yyyy"));
    return format;
}

QString toDisplay(const QByteArray& text) {
    return QString::fromLocal8Bit(text);
}

QByteArray fromDisplay(const QString& text) {
    return text.toLocal8Bit();
}

std::optional<QString> strictUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace periodix
