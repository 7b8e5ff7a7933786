#include "messages.h"

#include <QApplication>
#include <QMessageBox>

namespace periodix {

namespace {
MessageSink& sink() {
    static MessageSink current;
    return current;
}
} // namespace

void setMessageSink(MessageSink replacement) {
    sink() = std::move(replacement);
}

void showMessage(const QString& text) {
    if (sink()) {
        sink()(text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Screen readers announce an alert by its name and description.
    box.setAccessibleName(QApplication::applicationName());
    box.setAccessibleDescription(text);
    box.exec();
}

void guard(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        showMessage(e.message());
    } catch (const std::exception& e) {
        showMessage(QString::fromLocal8Bit(e.what()));
    }
}

} // namespace periodix
