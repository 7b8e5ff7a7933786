#include "platform/messages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <cstdio>
#include <new>

namespace periodix {

namespace {
MessageSink& sink() {
    static MessageSink current;
    return current;
}

bool boxesAllowed = true;

bool canShowBox() {
    return boxesAllowed && qobject_cast<QApplication*>(QCoreApplication::instance());
}
} // namespace

QString withLongWordsShortened(const QString& text, const QFontMetrics& metrics) {
    const int widest = 50 * metrics.averageCharWidth();
    // Between the places a line may break, as the dialog's label breaks it (spaces; in Japanese
    // between most characters).
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    QString shortened;
    qsizetype from = 0;
    for (qsizetype to = breaks.toNextBoundary(); to > 0; to = breaks.toNextBoundary()) {
        const QString piece = text.mid(from, to - from);
        shortened += metrics.horizontalAdvance(piece) > widest
                         ? metrics.elidedText(piece, Qt::ElideMiddle, widest)
                         : piece;
        from = to;
    }
    return shortened + text.mid(from);
}

void setMessageBoxesAllowed(bool allowed) {
    boxesAllowed = allowed;
}

void setMessageSink(MessageSink replacement) {
    sink() = std::move(replacement);
}

void showMessage(const QString& text, MessageKind kind) {
    if (sink()) {
        sink()(text, kind);
        return;
    }
    if (!canShowBox()) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
        return;
    }
    const QPointer<QWidget> window = QApplication::activeWindow();
    QMessageBox box(kind == MessageKind::Information ? QMessageBox::Information
                                                     : QMessageBox::Warning,
                    QStringLiteral("Periodix"), QString(), QMessageBox::Ok, window);
    // A message quotes names and lines from files: shown as rich text, a name could draw a
    // heading or a link that opens an address; a long one would push the button off the screen.
    box.setTextFormat(Qt::PlainText);
    box.setText(withLongWordsShortened(text, box.fontMetrics()));
    box.exec();
    // The keyboard goes back to the window the message interrupted, also where no window manager
    // hands it back.
    if (window && window->isVisible())
        window->activateWindow();
}

void guard(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        showMessage(e.message());
    } catch (const std::bad_alloc&) {
        showMessage(
            QCoreApplication::translate("Messages", "There is not enough memory to finish this."));
    } catch (const std::exception& e) {
        showMessage(QString::fromLocal8Bit(e.what()));
    }
}

} // namespace periodix
