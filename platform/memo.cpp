#include "memo.h"

#include "exception.h"
#include "files.h"
#include <QFile>
#include <QScopedValueRollback>
#include <algorithm>

namespace {

// CR, LF and CR LF all become CR LF.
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

[[noreturn]] void exceedsCapacity() {
    throw periodix::Exception(QStringLiteral("Text exceeds memo capacity"));
}

} // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // Text put into the box as a string (the layout's initial text, or typing when the memo is
    // editable) becomes the memo's bytes.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_)
            text_ = withCrLfBreaks(periodix::fromDisplay(toPlainText()));
    });
}

void TMemo::setText(const AnsiString& text) {
    if (text.size() > kCapacity)
        exceedsCapacity();
    AnsiString normalised = withCrLfBreaks(text);
    if (normalised.size() > kCapacity)
        exceedsCapacity();
    text_ = std::move(normalised);
    showText();
}

void TMemo::showText() {
    const QScopedValueRollback guard(showing_, true);
    QString shown = periodix::toDisplay(text_);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(shown);
}

void TMemo::LoadFromFile(const QString& fileName) {
    const auto cannotOpen = [&fileName] {
        return periodix::Exception(QStringLiteral("Cannot open file %1").arg(fileName));
    };
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw cannotOpen();
    if (!file.isSequential() && file.size() > kCapacity)
        exceedsCapacity();
    // Read one byte beyond the capacity at most, whatever size the file claims.
    AnsiString bytes;
    if (!file.isSequential())
        bytes.reserve(static_cast<qsizetype>(file.size()));
    char chunk[64 * 1024];
    while (bytes.size() <= kCapacity) {
        const qint64 wanted = std::min<qint64>(sizeof chunk, kCapacity + 1 - bytes.size());
        const qint64 n = file.read(chunk, wanted);
        if (n < 0)
            throw cannotOpen();
        if (n == 0)
            break;
        bytes.append(chunk, static_cast<qsizetype>(n));
    }
    if (bytes.size() > kCapacity)
        exceedsCapacity();
    setText(bytes);
}

void TMemo::SaveToFile(const QString& fileName) const {
    if (!periodix::writeFileAtomically(fileName, text_).isEmpty())
        throw periodix::Exception(QStringLiteral("Cannot create file %1").arg(fileName));
}
