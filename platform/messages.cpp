#include "messages.h"

#include <QApplication>
#include <QMessageBox>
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
    if (!boxesAllowed || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}
} // namespace

void setMessageBoxesAllowed(bool allowed) {
    boxesAllowed = allowed;
}

void setMessageSink(MessageSink replacement) {
    sink() = std::move(replacement);
}

void showMessage(const QString& text) {
    if (sink()) {
        sink()(text);
        return;
    }
    if (!canShowBox()) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void guard(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        showMessage(e.message());
    } catch (const std::bad_alloc&) {
        showMessage(QStringLiteral("There is not enough memory to finish this."));
    } catch (const std::exception& e) {
        showMessage(QString::fromLocal8Bit(e.what()));
    }
}

} // namespace periodix
