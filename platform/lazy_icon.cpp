/*
 * Puts off making an icon until it is drawn or measured. The engine behind the QIcon runs the
 * stored function on the first such request, keeps the result and passes requests on to it.
 * standardIcon() builds on this with a table holding one lazy icon for each standard picture asked
 * for.
 */
#include "platform/lazy_icon.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <memory>

namespace periodix {

namespace {

class LazyIconEngine : public QIconEngine {
public:
    // Shared by an engine and its clones, so an icon made through one copy is there for the others
    // too.
    struct Made {
        std::function<QIcon()> make;
        QIcon icon;
        bool made = false;
    };

    explicit LazyIconEngine(std::shared_ptr<Made> made) : made_(std::move(made)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("periodix-lazy"); }
    QIconEngine* clone() const override { return new LazyIconEngine(made_); }
    // Known without making it: a button asks while it is laid out.
    bool isNull() override { return false; }

private:
    const QIcon& icon() {
        // A flag, not a test for a null icon: a function that gives a null icon is still run just
        // once. It is set after the call, so one that throws is tried again.
        if (!made_->made) {
            made_->icon = made_->make();
            made_->made = true;
        }
        return made_->icon;
    }

    std::shared_ptr<Made> made_;
};

} // namespace

QIcon lazyIcon(std::function<QIcon()> make) {
    return QIcon(new LazyIconEngine(
        std::make_shared<LazyIconEngine::Made>(LazyIconEngine::Made{std::move(make), {}, false})));
}

QIcon standardIcon(QStyle::StandardPixmap which) {
    // Let go with the application, whose style drew them, not after it.
    static QHash<int, QIcon> icons;
    // True on the first call, and again after the table was cleared, so the clean-up is registered
    // before an icon goes in.
    if (icons.isEmpty())
        qAddPostRoutine([] { icons.clear(); });
    auto known = icons.constFind(int(which));
    if (known != icons.constEnd())
        return *known;
    // The style is looked up when the icon is first drawn, not here.
    const QIcon icon = lazyIcon([which] { return QApplication::style()->standardIcon(which); });
    icons.insert(int(which), icon);
    return icon;
}

} // namespace periodix
