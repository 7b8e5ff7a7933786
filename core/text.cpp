/*
 * Trims, decodes and classifies texts, and makes them printable on a terminal. The functions keep
 * no state between calls and mostly stand alone; isHeaderLine builds on trimmed, and printable
 * asks actsOnTerminal about each character.
 */
#include "core/text.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

namespace periodix {

namespace {
// The two overloads let trimmedText treat bytes and QChars alike. The cast keeps bytes above 0x7F
// at 128 to 255 where char is signed.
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
    // Stopping at first leaves an empty result for a text of blanks alone.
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
    // The lookarounds match only a whole run of one to three y: "dd/MM/yy" becomes "dd/MM/yyyy",
    // while "yyyy" is left alone.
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
    // Storing the result as a QString is what runs the decoding, so hasError() means something
    // only afterwards. Stateless makes a sequence cut off at the end an error instead of keeping
    // it for a next call.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool isHeaderLine(std::initializer_list<QByteArrayView> fields) {
    for (const QByteArrayView field : fields) {
        const QString text = trimmed(QString::fromUtf8(field));
        if (text.isEmpty() || text.compare(QLatin1String("today"), Qt::CaseInsensitive) == 0)
            return false;
        // Whole code points are needed to see digits beyond the 16-bit range.
        for (const char32_t c : text.toUcs4())
            if (QChar::isDigit(c))
                return false;
    }
    return fields.size() > 0;
}

TextEncoding textEncoding(QByteArrayView bytes) {
    // This comes before the UTF-8 check because a NUL byte is valid UTF-8: ASCII written as UTF-16
    // without a mark would pass there.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.contains('\0'))
        return TextEncoding::Utf16;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return decoder.hasError() ? TextEncoding::NotUtf8 : TextEncoding::Utf8;
}

bool actsOnTerminal(char16_t c) {
    switch (c) {
    case 0x061C: // Arabic letter mark
    case 0x200E: // left-to-right and right-to-left marks
    case 0x200F:
    case 0x2028: // line and paragraph separators
    case 0x2029:
    case 0xFEFF: // byte order mark, zero-width no-break space
        return true;
    default:
        break;
    }
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

QString printable(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!actsOnTerminal(c)) {
            out += QChar(c);
            continue;
        }
        const int digits = c < 0x100 ? 2 : 4;
        out += (c < 0x100 ? QStringLiteral("\\x") : QStringLiteral("\\u")) +
               QString::number(unsigned(c), 16).toUpper().rightJustified(digits, QLatin1Char('0'));
    }
    return out;
}

} // namespace periodix
