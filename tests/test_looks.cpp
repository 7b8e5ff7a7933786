/*
 * Qt Test cases for how the program's windows look: their titles, the colours of particular
 * controls, the readability of text on a dark palette, and whether texts and captions fit the
 * space they get. The window tests each build their own WindowFixture, and all but the title test
 * fill it through showEveryWindow, so the controls hold real results when they are measured. Two
 * tests then walk windows() and visibleControls() and judge a control by its Qt type. The palette
 * and the default locale belong to the whole process, so the language is set once before the tests
 * and cleanup() puts the palette back after each one.
 */
#include "app/translations.h"
#include "core/holiday_file.h"
#include "platform/check_box.h"
#include "platform/colors.h"
#include "platform/date_picker.h"
#include "platform/edit.h"
#include "platform/group_box.h"
#include "platform/label.h"
#include "platform/string_grid.h"
#include "window_fixture.h"
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

using namespace periodix::test;

namespace {
// Reads the global pointers at the moment of the call, so a list must be taken after the fixture
// has started and not be kept for a later test.
QList<TForm*> windows() {
    return {Form1, Form2, Form3, AboutBox};
}

// The controls of a window a user sees, without the inner parts Qt builds them from.
QList<QWidget*> visibleControls(QWidget* window) {
    // isVisible() is false for a widget whose window is hidden, so the window must be shown first
    // or the result is empty.
    QList<QWidget*> controls;
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* widget : children) {
        // The whole parent chain up to the window is searched, because an inner part may have
        // children with ordinary names. For example, the line edit in a date picker is called
        // qt_spinbox_lineedit and is dropped, while the picker itself stays.
        bool inner = false;
        for (QWidget* w = widget; w && w != window; w = w->parentWidget())
            inner = inner || w->objectName().startsWith(QLatin1String("qt_"));
        if (!inner && widget->isVisible())
            controls << widget;
    }
    return controls;
}

// A dark colour scheme, as desktops offer one.
QPalette darkPalette() {
    QPalette dark;
    const std::pair<QPalette::ColorRole, QColor> colors[] = {
        {QPalette::Window, QColor(0x35, 0x35, 0x35)},
        {QPalette::WindowText, QColor(0xee, 0xee, 0xee)},
        {QPalette::Base, QColor(0x23, 0x23, 0x23)},
        {QPalette::AlternateBase, QColor(0x30, 0x30, 0x30)},
        {QPalette::Text, QColor(0xee, 0xee, 0xee)},
        {QPalette::Button, QColor(0x40, 0x40, 0x40)},
        {QPalette::ButtonText, QColor(0xee, 0xee, 0xee)},
        {QPalette::Light, QColor(0x60, 0x60, 0x60)},
        {QPalette::Midlight, QColor(0x4a, 0x4a, 0x4a)},
        {QPalette::Mid, QColor(0x2a, 0x2a, 0x2a)},
        {QPalette::Dark, QColor(0x20, 0x20, 0x20)},
        {QPalette::Shadow, QColor(0x10, 0x10, 0x10)},
        {QPalette::Highlight, QColor(0x2a, 0x82, 0xda)},
        {QPalette::HighlightedText, Qt::white},
        {QPalette::ToolTipBase, QColor(0x40, 0x40, 0x40)},
        {QPalette::ToolTipText, QColor(0xee, 0xee, 0xee)},
        {QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0)}};
    // setColor without a colour group sets the role for active, inactive and disabled alike, so
    // the result doesn't depend on which window has the focus.
    for (const auto& [role, color] : colors)
        dark.setColor(role, color);
    return dark;
}

// The text colour and the background it is drawn on, for a control that shows text.
std::optional<std::pair<QColor, QColor>> textAndBackground(QWidget* widget) {
    // The colours are read from the widget's own palette, so a colour set on a single control
    // counts, not just the application's scheme. Nothing is returned for a control that shows no
    // text or whose type isn't listed, and the caller skips it.
    const QPalette& p = widget->palette();
    auto pair = [&p](QPalette::ColorRole text, QPalette::ColorRole background) {
        return std::make_optional(std::make_pair(p.color(text), p.color(background)));
    };
    // An empty label draws no text, so its colours can't make anything unreadable.
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text().isEmpty() ? std::nullopt
                                       : pair(QPalette::WindowText, QPalette::Window);
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QGroupBox*>(widget))
        return pair(QPalette::WindowText, QPalette::Window);
    if (qobject_cast<QPushButton*>(widget))
        return pair(QPalette::ButtonText, QPalette::Button);
    // QAbstractSpinBox covers the date pickers, since Qt's date editors derive from it.
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
        qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
        return pair(QPalette::Text, QPalette::Base);
    return std::nullopt;
}

// Both dates lie in 2001 while the tests set the pickers to 2026. The light scheme test still
// expects a count of 2, so the match must not depend on the year.
periodix::HolidayList holidays() {
    return holidayList({{day(2001, 12, 25), "Christmas"}, {day(2001, 12, 31), "New Year's Eve"}});
}

// Shows every window with results in it: the holidays of the last two weeks of the year met.
void showEveryWindow(WindowFixture& fixture) {
    // The file is written before start() so that it is in place when the program comes up. The
    // controls are looked up after start(), and the windows are shown last, with the results
    // already in them.
    fixture.write("holidays.dat", periodix::encodeHolidays(holidays()));
    fixture.start();
    control<TEdit>("Edit3")->setText(QStringLiteral("10"));
    control<TDateTimePicker>("DateTimePicker2")->setDate(QDate(2026, 12, 31));
    for (TForm* form : windows())
        form->show();
}
} // namespace

class TestLooks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void contrastRatios_data();
    void contrastRatios();
    void titlesAreTheCaptionsAlone();
    void namedColoursUnderALightScheme();
    void everyTextReadsUnderADarkScheme();
    void nothingClipped();

private:
    // Run in another language (PERIODIX_TEST_LANGUAGE=de), the windows show its translations.
    periodix::Translations translations_;
};

void TestLooks::initTestCase() {
    const QString language = qEnvironmentVariable("PERIODIX_TEST_LANGUAGE");
    if (language.isEmpty())
        return;
    // Widgets take the default locale when they are created, so this has to come before the first
    // fixture.
    QLocale::setDefault(QLocale(language));
    translations_ =
        periodix::installTranslations(QLocale(language), {QStringLiteral(PERIODIX_TRANSLATIONS)});
    // A failure here makes Qt Test skip all the test functions, so a missing translation can't
    // pass as a tested one.
    QCOMPARE(translations_.language, language);
}

// Runs after a failed test too. QVERIFY and QCOMPARE return from the test function at once, so
// restoring at the end of a test would be skipped and the dark palette would reach the next one.
void TestLooks::cleanup() {
    QApplication::setPalette(QApplication::style()->standardPalette());
    restoreWindowState();
}

void TestLooks::contrastRatios_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // The top of the scale: with relative luminances of 1 and 0, (1 + 0.05) / (0 + 0.05) = 21.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("the same") << QColor(Qt::red) << QColor(Qt::red) << 1.0;
    // The colours of Label1 and Label11. At 4.73 they lie just above the 4.5 that the dark scheme
    // test demands, so a slightly darker silver would fall below it.
    QTest::newRow("blue on silver") << QColor(Qt::blue) << QColor(192, 192, 192) << 4.73;
}

void TestLooks::contrastRatios() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // Checked in both orders: the ratio must not depend on which colour is the text and which the
    // background.
    QVERIFY(std::abs(periodix::contrastRatio(a, b) - ratio) < 0.01);
    QVERIFY(std::abs(periodix::contrastRatio(b, a) - ratio) < 0.01);
}

void TestLooks::titlesAreTheCaptionsAlone() {
    WindowFixture fixture;
    fixture.start();
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Periodix 1.1"));
    QCOMPARE(Form2->windowTitle(), QStringLiteral("Holidays"));
    QCOMPARE(Form3->windowTitle(), QStringLiteral("Point holiday and date"));
    QCOMPARE(AboutBox->windowTitle(), QStringLiteral("About"));
    // Qt adds an application display name, once one is set, to every title the window system
    // shows; without one, the display name follows the application name.
    const QString name = QCoreApplication::applicationName();
    // The name is changed, the display name read and the old name put back before the comparison,
    // because a failing QCOMPARE returns at once and would leave "probe" set for the later tests.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    const QString displayName = QGuiApplication::applicationDisplayName();
    QCoreApplication::setApplicationName(name);
    QCOMPARE(displayName, QStringLiteral("probe"));
}

void TestLooks::namedColoursUnderALightScheme() {
    WindowFixture fixture;
    showEveryWindow(fixture);
    for (const char* name : {"Label1", "Label11"}) {
        auto* label = control<TLabel>(name);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(label->palette().color(QPalette::Window), QColor(192, 192, 192));
        // Qt doesn't paint a child label's Window colour unless it fills its background, so
        // without this flag the silver would exist in the palette alone.
        QVERIFY(label->autoFillBackground());
    }
    for (const char* name : {"Label10", "Label12"})
        QCOMPARE(control<TLabel>(name)->palette().color(QPalette::WindowText), QColor(Qt::blue));
    auto* label9 = control<TLabel>("Label9");
    // The count is checked before its colour, so that red is known to belong to two holidays met
    // and not to some other state.
    QCOMPARE(label9->text(), QStringLiteral("2"));
    QCOMPARE(label9->palette().color(QPalette::WindowText), QColor(Qt::red));
    for (const char* name : {"DateTimePicker1", "DateTimePicker2", "DateTimePicker3"}) {
        auto* picker = control<TDateTimePicker>(name);
        QCOMPARE(picker->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(picker->palette().color(QPalette::Text), QColor(Qt::black));
    }
}

void TestLooks::everyTextReadsUnderADarkScheme() {
    // Before the windows exist: a test runs no event loop, and Qt hands a new scheme on to
    // existing windows only from within one.
    QApplication::setPalette(darkPalette());
    WindowFixture fixture;
    showEveryWindow(fixture);
    // Both colours of the holiday count: with holidays met and without.
    for (const bool met : {true, false}) {
        // click() toggles the box and nothing toggles it back, so the pass with holidays must come
        // first.
        if (!met)
            control<TCheckBox>("CheckBox10")->click();
        control<TDateTimePicker>("DateTimePicker1")->setDate(QDate(2026, met ? 12 : 1, 1));
        for (TForm* form : windows()) {
            int checked = 0;
            for (QWidget* widget : visibleControls(form)) {
                const auto colors = textAndBackground(widget);
                if (!colors)
                    continue;
                ++checked;
                // 4.5 is the WCAG AA minimum for normal text. The palette's #eeeeee on #353535
                // gives about 10.6, but plain blue on #353535 only about 1.4, so a label without a
                // background of its own can't keep the blue of the light scheme.
                const double ratio = periodix::contrastRatio(colors->first, colors->second);
                QVERIFY2(ratio >= 4.5,
                         qPrintable(QStringLiteral("%1.%2: %3 on %4, %5")
                                        .arg(form->objectName(), widget->objectName(),
                                             colors->first.name(), colors->second.name())
                                        .arg(ratio)));
            }
            // Guards against an empty pass: if the controls were hidden or of unlisted types, the
            // loop would compare nothing and still succeed.
            QVERIFY(checked >= 3);
        }
    }
    // The pickers keep their white, with dark text on it.
    QCOMPARE(control<TDateTimePicker>("DateTimePicker1")->palette().color(QPalette::Base),
             QColor(Qt::white));
    QCOMPARE(control<TLabel>("Label1")->palette().color(QPalette::Window), QColor(192, 192, 192));
}

// Works out, by type of control, the size its content needs from font metrics and style measures,
// and compares it with the size it has. Branches that make their own comparison end in continue;
// the others set needed for the check at the end of the loop.
void TestLooks::nothingClipped() {
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    WindowFixture fixture;
    showEveryWindow(fixture);
    for (TForm* form : windows()) {
        // The window drawn at the scale it is shown at.
        const QPixmap image = form->grab();
        // A grabbed pixmap is counted in device pixels, a form in logical ones: at a scale of 1.5,
        // a form of 400x300 must give 600x450. The checks below compare logical sizes with each
        // other, so the scale doesn't enter them.
        QCOMPARE(image.devicePixelRatio(), scale);
        QCOMPARE(image.size(), form->size() * scale);

        for (QWidget* widget : visibleControls(form)) {
            const QString what = form->objectName() + '.' + widget->objectName();
            const QFontMetrics metrics = widget->fontMetrics();
            const int frame = widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            QSize needed;
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                if (label->text().isEmpty())
                    continue;
                const QRect room = label->contentsRect();
                // A wrapped label is given its own width, so just its height can fail. An
                // unwrapped one must hold its text in one line.
                needed = label->wordWrap()
                             ? QSize(room.width(), label->heightForWidth(label->width()))
                             : QSize(metrics.horizontalAdvance(label->text()), metrics.height());
                // Adds what frame and contents margins take away, since the final check uses the
                // outer size. A label 100 wide with 96 inside gets 4 added to its text width.
                needed += QSize(label->width() - room.width(), label->height() - room.height());
            } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
                needed = QSize(box->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                                   box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) +
                                   metrics.horizontalAdvance(box->text()),
                               metrics.height());
            } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
                const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin);
                const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
                needed = QSize(metrics.horizontalAdvance(button->text()) + icon + 2 * margin,
                               metrics.height() + 2 * frame);
            } else if (qobject_cast<QGroupBox*>(widget)) {
                auto* group = qobject_cast<TGroupBox*>(widget);
                QVERIFY2(group, qPrintable(what + " draws its frame as Qt's style places it"));
                needed = group->captionRect().size();
                // No control under the caption or across the frame's line.
                const QRect inside = group->frameRect().adjusted(1, 1, -1, -1);
                // Direct children only, because geometry() is relative to the parent: those share
                // the group's coordinates with its caption and frame, and deeper ones don't. With
                // inside shrunk by 1 on each side, a child that touches the frame's line already
                // fails. Hidden children are checked as well.
                for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    QVERIFY2(!child->geometry().intersects(group->captionRect()),
                             qPrintable(what + " caption over " + child->objectName()));
                    QVERIFY2(inside.contains(child->geometry()),
                             qPrintable(what + " frame through " + child->objectName()));
                }
            } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                needed = QSize(metrics.horizontalAdvance(edit->text()) + 2 * frame + 4,
                               metrics.height() + 2 * frame);
            } else if (auto* picker = qobject_cast<TDateTimePicker*>(widget)) {
                // The text is measured against the inner line edit, as the picker's full width
                // also includes its button. The check at the end of the loop would let through a
                // text that runs under it, hence the continue.
                auto* text = picker->findChild<QLineEdit*>();
                needed = QSize(metrics.horizontalAdvance(picker->text()) + 4, metrics.height());
                QVERIFY2(needed.width() <= text->width() && needed.height() <= text->height(),
                         qPrintable(what));
                continue;
            } else if (auto* grid = qobject_cast<TStringGrid*>(widget)) {
                // The dates the program writes fit their column; names are the user's own.
                for (int row = 0; row < grid->rowCount(); ++row) {
                    // Allows 3 pixels on either side of the text, so a date 60 wide needs a column
                    // of at least 66.
                    const int width = metrics.horizontalAdvance(grid->cell(0, row)) + 2 * 3;
                    QVERIFY2(width <= grid->columnWidth(0),
                             qPrintable(what + ": " + grid->cell(0, row)));
                }
                continue;
            } else {
                continue;
            }
            QVERIFY2(needed.width() <= widget->width() && needed.height() <= widget->height(),
                     qPrintable(QStringLiteral("%1 needs %2x%3, has %4x%5")
                                    .arg(what)
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(widget->width())
                                    .arg(widget->height())));
        }
    }
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it,
// or its meta-object code is missing when linking.
PERIODIX_WINDOW_TEST_MAIN(TestLooks)
#include "test_looks.moc"
