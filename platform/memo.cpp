#include "memo.h"

#include "exception.h"
#include "files.h"
#include "text_file.h"
#include <QScopedValueRollback>

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // Text put into the box as a string (the layout's initial text, or typing when the memo is
    // editable) becomes the memo's bytes.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_)
            text_ = periodix::withCrLfBreaks(periodix::fromDisplay(toPlainText()));
    });
}

void TMemo::setText(const AnsiString& text) {
    if (text.size() > kCapacity)
        periodix::throwExceedsCapacity();
    AnsiString normalised = periodix::withCrLfBreaks(text);
    if (normalised.size() > kCapacity)
        periodix::throwExceedsCapacity();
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
    setText(periodix::readTextFile(fileName, kCapacity));
}

void TMemo::SaveToFile(const QString& fileName) const {
    if (!periodix::writeFileAtomically(fileName, text_).isEmpty())
        throw periodix::Exception(QStringLiteral("Cannot create file %1").arg(fileName));
}
