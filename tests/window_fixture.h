#pragma once
// Runs the program's windows inside a test: a fresh working folder, a fixed today, messages
// collected instead of shown, and the windows created and destroyed as the program does.

#include "About1.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "application.h"
#include "clock.h"
#include "messages.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

inline TApplication* testApp() {
    return static_cast<TApplication*>(qApp);
}

// A window's control by its name; a test that asks for a control the window lacks stops there.
template <typename T = QWidget> T* control(QWidget* window, const QString& name) {
    T* widget = window->findChild<T*>(name);
    if (!widget)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return widget;
}

// A main window control by name.
template <typename T = QWidget> T* control(const char* name) {
    return control<T>(Form1, QString::fromLatin1(name));
}

// The counts beside the boxes: Sunday to Saturday, then the holidays met.
inline QStringList countLabels() {
    QStringList texts;
    for (const char* name :
         {"Label8", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label9"})
        texts << control<QLabel>(name)->text();
    return texts;
}

class WindowFixture {
public:
    explicit WindowFixture(QDate today = QDate(2026, 12, 15)) : oldDir_(QDir::currentPath()) {
        QDir::setCurrent(dir_.path());
        periodix::setTodayProvider([today] { return today; });
        periodix::setMessageSink([this](const QString& text) { messages.append(text); });
    }
    ~WindowFixture() {
        stop();
        periodix::setMessageSink({});
        periodix::setTodayProvider({});
        QDir::setCurrent(oldDir_);
    }
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    void start() {
        testApp()->CreateForm(Form1);
        testApp()->CreateForm(Form2);
        testApp()->CreateForm(Form3);
        testApp()->CreateForm(AboutBox);
        Form1->show();
    }
    // Destroys the windows as shutdown does.
    void stop() { testApp()->DestroyForms(); }

    QString path(const QString& name) const { return dir_.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList messages;

private:
    QString oldDir_;
    QTemporaryDir dir_;
};

// A test main that runs on the program's own application object.
#define PERIODIX_WINDOW_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char** argv) {                                                              \
        TApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
