#include "platform/edit.h"

#include "core/text.h"
#include "platform/accessibility.h"
#include "platform/runtime.h"
#include <QKeyEvent>
#include <QTextBoundaryFinder>
#include <QValidator>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    periodix::installAccessibleControls();
    connect(this, &QLineEdit::textChanged, this, &TEdit::Change);
    // A result shown in a read-only field is read from its start, by eye (a long text shows its
    // beginning) and by a screen reader, which reads the line at the cursor.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (isReadOnly() && !hasFocus())
            setCursorPosition(0);
    });
}

void TEdit::setInt(long long value) {
    setText(IntToStr(value));
}

namespace {
// Holds a text within a number of bytes in the system code page. An edit hands over the text as
// it would be after a change, with the cursor just after the characters typed, pasted or set;
// what does not fit is cut from those characters, from their end, at character boundaries.
class ByteLimit : public QValidator {
public:
    ByteLimit(int maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}

    State validate(QString& input, int& pos) const override {
        if (bytes(input) <= maxBytes_)
            return Acceptable;
        QString head = input.left(pos);
        QString tail = input.mid(pos);
        qsizetype room = maxBytes_ - bytes(tail);
        if (room < 0) {
            // Only when the text after the cursor is too long on its own: keep the beginning.
            head = input;
            tail.clear();
            room = maxBytes_;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, head);
        qsizetype kept = 0;
        for (qsizetype next = characters.toNextBoundary(); next > 0;
             next = characters.toNextBoundary()) {
            const qsizetype size = bytes(head.mid(kept, next - kept));
            if (size > room)
                break;
            room -= size;
            kept = next;
        }
        input = head.left(kept) + tail;
        pos = static_cast<int>(kept);
        return Acceptable;
    }

private:
    static qsizetype bytes(const QString& text) { return periodix::fromDisplay(text).size(); }

    int maxBytes_;
};
} // namespace

void TEdit::setMaxBytes(int bytes) {
    const QValidator* old = validator();
    setValidator(new ByteLimit(bytes, this));
    if (dynamic_cast<const ByteLimit*>(old))
        delete old;
    // The text already there is held to the limit as well.
    if (!text().isEmpty())
        setText(text());
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    const bool command =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool backspace = event->key() == Qt::Key_Backspace;
    const QString text = event->text();
    const bool character = !command && text.size() == 1 && (text.at(0).isPrint() || backspace);
    if (!character && !backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar key = backspace ? QChar(8) : text.at(0);
    emit KeyPress(key);
    if (key.isNull()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
        reason != Qt::ShortcutFocusReason) {
        QLineEdit::focusInEvent(event);
        return;
    }
    // A screen reader takes the first news about a field as the focus arriving: the selection
    // of the whole text that Tab brings must follow the focus news, not come before it, or the
    // field's name and role go unsaid. A read-only field is only read: it is not selected.
    QFocusEvent plain(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&plain);
    if (isReadOnly())
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus() && !hasSelectedText())
                selectAll();
        },
        Qt::QueuedConnection);
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    // Likewise the selection drops once the focus is elsewhere: dropped before, it would be
    // announced as news of this field instead of the next one's name.
    QFocusEvent plain(event->type(), Qt::ActiveWindowFocusReason);
    QLineEdit::focusOutEvent(&plain);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!hasFocus())
                deselect();
        },
        Qt::QueuedConnection);
}
