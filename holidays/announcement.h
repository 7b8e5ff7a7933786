#pragma once
// A short spoken note for screen readers: what an action just did where nothing on screen takes
// the focus to tell it ("\"Neujahr\" deleted"). Assistive technology meets it as a notification
// shown in the window, which screen readers read out as it appears; it has no place on screen.

#include <QObject>
#include <QString>

class QWidget;

class Announcement : public QObject {
    Q_OBJECT
public:
    // Speaks in `window`, whose child it becomes.
    explicit Announcement(QWidget* window);
    ~Announcement() override;

    // Tells assistive technology `text` now.
    void say(const QString& text);
    // The last text said.
    const QString& text() const { return text_; }

signals:
    // A text was said.
    void said(const QString& text);

private:
    class Accessible;
    QWidget* window_;
    QString text_;
};
