#include "platform/memo.h"

#include "core/files.h"
#include "core/text.h"
#include "core/text_file.h"
#include "platform/exception.h"
#include <QElapsedTimer>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTimer>

namespace {

// A read-only box shows a line longer than this broken, after a blank where there is one, into
// lines no longer: the box lays a line out as one piece, in a time that grows with the square of
// the length of a run without blanks, so a single long line would stop the window for minutes.
constexpr qsizetype kLongestShownLine = 2000;

// A memo's text as its box shows it: LF breaks, and in a read-only box no line longer than
// kLongestShownLine.
QString shownText(const AnsiString& text, bool breakLongLines) {
    // Every CR of the text starts a CR LF break. (QString::replace of "\r\n" would take a time
    // that grows with the square of the number of lines.)
    QString shown = periodix::toDisplay(text);
    shown.remove(QLatin1Char('\r'));
    if (!breakLongLines)
        return shown;
    const QStringView all(shown);
    QString broken;
    broken.reserve(shown.size() + shown.size() / kLongestShownLine + 1);
    qsizetype from = 0;
    while (from < all.size()) {
        const qsizetype lineBreak = all.indexOf(QLatin1Char('\n'), from);
        const qsizetype lineEnd = lineBreak < 0 ? all.size() : lineBreak;
        while (lineEnd - from > kLongestShownLine) {
            qsizetype cut = from + kLongestShownLine;
            if (all.at(cut - 1).isHighSurrogate())
                --cut;
            // Within this piece only: a search back through the whole line would take a time
            // that grows with the square of its length.
            const qsizetype blank = all.mid(from, cut - from).lastIndexOf(QLatin1Char(' '));
            if (blank > 0)
                cut = from + blank + 1;
            broken.append(all.mid(from, cut - from));
            broken.append(QLatin1Char('\n'));
            from = cut;
        }
        broken.append(all.mid(from, lineEnd - from));
        if (lineBreak < 0)
            break;
        broken.append(QLatin1Char('\n'));
        from = lineBreak + 1;
    }
    return broken;
}

// Where the piece of `text` from `from` should end: after the last line break within `most`
// characters, so that pieces join up line by line. A line longer than that goes in whole (the
// box lays out a line as one, and would lay it out again for every piece of it), unless
// `cutLines`: then the piece ends within the line, between two characters.
qsizetype pieceEnd(const QString& text, qsizetype from, qsizetype most, bool cutLines) {
    if (text.size() - from <= most)
        return text.size();
    const qsizetype lastBreak = text.lastIndexOf(QLatin1Char('\n'), from + most - 1);
    if (lastBreak >= from)
        return lastBreak + 1;
    if (cutLines)
        return text.at(from + most - 1).isHighSurrogate() ? from + most - 1 : from + most;
    const qsizetype nextBreak = text.indexOf(QLatin1Char('\n'), from + most);
    return nextBreak < 0 ? text.size() : nextBreak + 1;
}

[[noreturn]] void throwExceedsCapacity() {
    throw periodix::Exception(TMemo::tr("Text exceeds memo capacity"));
}

} // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent), filler_(new QTimer(this)) {
    filler_->setInterval(0);
    connect(filler_, &QTimer::timeout, this, &TMemo::showMore);
    // Text put into the box as a string (the layout's initial text, or typing when the memo is
    // editable) becomes the memo's bytes.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_)
            text_ = periodix::withCrLfBreaks(periodix::fromDisplay(toPlainText()));
    });
}

void TMemo::setText(const AnsiString& text) {
    if (text.size() > kCapacity)
        throwExceedsCapacity();
    AnsiString normalised = periodix::withCrLfBreaks(text);
    if (normalised.size() > kCapacity)
        throwExceedsCapacity();
    text_ = std::move(normalised);
    showText();
}

void TMemo::showText() {
    const QScopedValueRollback guard(showing_, true);
    if (!showsWholeText())
        setReadOnly(readOnlyBefore_);
    filler_->stop();
    pending_ = shownText(text_, isReadOnly());
    pendingAt_ = pieceEnd(pending_, 0, kShownAtOnce, true);
    setPlainText(pending_.left(pendingAt_));
    if (showsWholeText()) {
        pending_.clear();
        pendingAt_ = 0;
        return;
    }
    readOnlyBefore_ = isReadOnly();
    setReadOnly(true);
    if (isVisible())
        filler_->start();
}

void TMemo::showMore() {
    if (!isVisible() || showsWholeText()) {
        filler_->stop();
        return;
    }
    const QScopedValueRollback guard(showing_, true);
    // Pieces of a few thousand lines keep the window answering between them.
    constexpr qsizetype kPiece = 16 * 1024;
    constexpr qint64 kTimeSliceMs = 20;
    QElapsedTimer slice;
    slice.start();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    const bool undo = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    while (!showsWholeText() && slice.elapsed() < kTimeSliceMs) {
        const qsizetype to = pieceEnd(pending_, pendingAt_, kPiece, false);
        end.insertText(pending_.mid(pendingAt_, to - pendingAt_));
        pendingAt_ = to;
    }
    document()->setUndoRedoEnabled(undo);
    if (showsWholeText()) {
        filler_->stop();
        pending_.clear();
        pendingAt_ = 0;
        setReadOnly(readOnlyBefore_);
    }
}

void TMemo::showEvent(QShowEvent* event) {
    QPlainTextEdit::showEvent(event);
    if (!showsWholeText())
        filler_->start();
}

void TMemo::LoadFromFile(const QString& fileName) {
    const periodix::Result<QByteArray> text = periodix::readTextFile(fileName, kCapacity);
    if (text)
        setText(*text);
    else if (text.cause() == periodix::Problem::Cause::TooLarge)
        throwExceedsCapacity();
    else
        throw periodix::Exception(TMemo::tr("Cannot open file %1").arg(fileName));
}

void TMemo::SaveToFile(const QString& fileName) const {
    if (!periodix::writeFileAtomically(fileName, text_))
        throw periodix::Exception(TMemo::tr("Cannot create file %1").arg(fileName));
}
