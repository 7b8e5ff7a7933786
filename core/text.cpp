#include "core/text.h"

#include "core/exception.h"
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {
unsigned code(char c) {
    return static_cast<unsigned char>(c);
}
unsigned code(QChar c) {
    return c.unicode();
}

template <typename String> String trimmed(const String& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && code(text.at(first)) <= 32)
        ++first;
    while (last > first && code(text.at(last - 1)) <= 32)
        --last;
    return text.mid(first, last - first);
}
} // namespace

AnsiString Trim(const AnsiString& text) {
    return trimmed(text);
}

QString Trim(const QString& text) {
    return trimmed(text);
}

int StrToInt(const QString& text) {
    bool ok = false;
    // Plain decimal digits only: no group separators, no local digit forms.
    const int value = Trim(text).toInt(&ok, 10);
    if (!ok)
        throw periodix::Exception(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

QString IntToStr(long long value) {
    return QString::number(value);
}

QString DateToStr(TDateTime serial) {
    return QLocale().toString(periodix::toQDate(serial), periodix::shortDateFormat());
}

namespace periodix {

QString shortDateFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Two-digit years read back as the wrong century: always show all four.
    static const QRegularExpression shortYear(QStringLiteral("(?<!y)y{1,3}(?!y)"));
    format.replace(shortYear, QStringLiteral("yyyy"));
    return format;
}

QString toDisplay(const AnsiString& text) {
    return QString::fromLocal8Bit(text);
}

AnsiString fromDisplay(const QString& text) {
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
