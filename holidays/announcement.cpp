#include "holidays/announcement.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

// The notification as assistive technology reads it: its role, and the text as its name. It is
// nobody's child in the accessibility tree, so reading the window never meets it.
class Announcement::Accessible : public QAccessibleInterface {
public:
    explicit Accessible(Announcement* note) : note_(note) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return note_; }
    QWindow* window() const override { return note_->window_->windowHandle(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Of the program, not of the window: a screen reader would read out the whole window (its
    // title, its notice) before each note.
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? note_->text_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    Announcement* note_;
};

Announcement::Announcement(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("Announcement"));
    // Qt's accessibility cache owns the interface and drops it when this object goes.
    QAccessible::registerAccessibleInterface(new Accessible(this));
}

Announcement::~Announcement() = default;

void Announcement::say(const QString& text) {
    text_ = text;
    // Shown again each time: a screen reader speaks a notification as it appears.
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(this)) {
        QAccessibleEvent shown(iface, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
    emit said(text);
}
