/*
 * Adapts Qt's widgets to the program's forms and describes them to assistive technology. The first
 * text field or pair of arrows created installs one factory, through which Qt obtains the
 * accessible wrappers; these keep no copy of the state but ask the widget each time. The number of
 * the arrows lives in two places, the text of the associated field and a stored position, and the
 * text wins while it is a number. Labels likewise keep the colours they were given apart from
 * those shown, which are worked out again when the palette changes. The grid passes its calls to a
 * model that keeps the cells as rows of texts.
 */
#include "platform/controls.h"

#include "core/text.h"
#include "platform/forms.h"
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>
#include <cmath>
#include <qdrawutil.h>

// ---------------------------------------------------------------------------------------------

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent) {
    // toggled, unlike clicked, also follows the program's own changes of the tick.
    connect(this, &QCheckBox::toggled, this, &TCheckBox::Click);
}

// ---------------------------------------------------------------------------------------------

namespace {
// A one-line text as assistive technology reads it. Qt's own reading gives screen readers no
// run of text attributes covering the text, so some of them (Orca) say nothing of what the field
// holds when it takes the focus.
class AccessibleEdit : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    // The role stays editable text for a read-only field too; state() tells the two apart.
    explicit AccessibleEdit(TEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // The caller turns the void pointer straight back into the interface it asked for. With
    // several base classes each lies at its own address, so the cast to the exact interface has to
    // come before the conversion to void*.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        // With an echo mode other than normal, only what the field displays is handed out, not the
        // text behind it.
        if (t == QAccessible::Value)
            return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : edit()->displayText();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        // A read-only field ignores a new value from assistive technology, though the program
        // itself may still set one.
        if (!edit()->isReadOnly())
            edit()->setText(text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = edit()->isReadOnly();
        state.editable = !edit()->isReadOnly();
        state.selectableText = true;
        // Any echo mode but the normal one counts as a password field, the same test that text()
        // uses to choose what it hands out.
        state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        return state;
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // A text field has at most one selection, so any index but 0 gets the empty range set
        // above.
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { edit()->deselect(); }
    void setSelection(int, int start, int end) override {
        // The interface gives an end just past the last character, the edit wants a length: 3 to 7
        // becomes start 3, length 4.
        edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        // An end before the start gives an empty text; a negative length would make mid() return
        // all the rest.
        return shown().mid(start, std::max(0, end - start));
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    // Finds a character's place on the screen by going back from the cursor to the start of the
    // text and forward again to the offset. With the cursor at x = 50, 30 pixels of text before it
    // and 10 before the offset, the character starts at 50 - 30 + 10 = 30. Going by the cursor
    // takes in the scrolling of a long text as well.
    QRect characterRect(int offset) const override {
        // Measured from the cursor, the one place in the text Qt tells.
        const QString text = shown();
        const QFontMetrics metrics = edit()->fontMetrics();
        const QRect cursor = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = cursor.center().x() -
                      metrics.horizontalAdvance(text.left(edit()->cursorPosition())) +
                      metrics.horizontalAdvance(text.left(offset));
        // The place just past the last character is a valid offset for a cursor, so it gets a
        // rectangle of no width but full height.
        const int width =
            offset >= 0 && offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 0;
        return QRect(edit()->mapToGlobal(QPoint(x, cursor.top())), QSize(width, cursor.height()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int) override { edit()->setCursorPosition(start); }
    // One run of plain text from the start to the end.
    QString attributes(int offset, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        // An offset equal to the length is accepted, since the cursor may stand there; beyond that
        // the run is empty.
        if (offset < 0 || offset > *end)
            *start = *end = 0;
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override {
        // This and the two edits below rebuild the whole text and set it anew. That raises Change
        // like any other change of the text but sends no KeyPress, and it leaves the cursor at the
        // end and the undo history empty.
        edit()->setText(edit()->text().remove(start, end - start));
    }
    void insertText(int offset, const QString& text) override {
        edit()->setText(edit()->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString& text) override {
        edit()->setText(edit()->text().replace(start, end - start, text));
    }

private:
    // The cast holds because the constructor accepts nothing but a TEdit.
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    // Lengths, offsets and widths are all taken from the displayed text, so they agree with each
    // other when the characters are masked.
    QString shown() const { return edit()->displayText(); }
};
} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // Cheap to call for each field: the factory is installed on the first call only.
    periodix::installAccessibleControls();
    connect(this, &QLineEdit::textChanged, this, &TEdit::Change);
    // A result shown in a read-only field is read from its start, by eye (a long text shows its
    // beginning) and by a screen reader, which reads the line at the cursor.
    connect(this, &QLineEdit::textChanged, this, [this] {
        // While the field has the focus the cursor is left alone, as the user may be moving
        // through the text.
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
    // The parent owns the validator; setMaxBytes passes the edit, so the limit lasts no longer
    // than the field.
    ByteLimit(int maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}

    // Never refuses a text but shortens it in place, so a paste that is too long goes in as far as
    // it fits. With a limit of 10 and one byte per character, pasting 3 characters into a text of
    // 9, with 4 of the old ones after the cursor, gives a head of 8 and a tail of 4. The tail
    // leaves room for 6, so the last two pasted characters are dropped and the cursor ends at 6.
    State validate(QString& input, int& pos) const override {
        if (bytes(input) <= maxBytes_)
            return Acceptable;
        QString head = input.left(pos);
        QString tail = input.mid(pos);
        // The text after the cursor was there before the change, so it is given its room first.
        qsizetype room = maxBytes_ - bytes(tail);
        if (room < 0) {
            // Only when the text after the cursor is too long on its own: keep the beginning.
            head = input;
            tail.clear();
            room = maxBytes_;
        }
        // Grapheme boundaries keep a letter together with its combining marks; the cut never falls
        // between them.
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, head);
        qsizetype kept = 0;
        // toNextBoundary() returns -1 past the end, which ends the loop. An empty head never
        // enters it with a positive boundary and keeps 0 characters.
        for (qsizetype next = characters.toNextBoundary(); next > 0;
             next = characters.toNextBoundary()) {
            // Each character is measured by itself, since its size in bytes depends on the code
            // page and need not be its number of UTF-16 units.
            const qsizetype size = bytes(head.mid(kept, next - kept));
            if (size > room)
                break;
            room -= size;
            kept = next;
        }
        input = head.left(kept) + tail;
        // The cursor goes behind the last character kept; its old position could lie inside the
        // tail or past the end.
        pos = static_cast<int>(kept);
        return Acceptable;
    }

private:
    // The limit is on the converted text, so the count is taken after the conversion and not from
    // the QString's length.
    static qsizetype bytes(const QString& text) { return periodix::fromDisplay(text).size(); }

    int maxBytes_;
};
} // namespace

// Replaces an earlier limit instead of adding to it.
void TEdit::setMaxBytes(int bytes) {
    const QValidator* old = validator();
    setValidator(new ByteLimit(bytes, this));
    // Deleted only after the new validator is in place, so the edit never points to a deleted one.
    // A validator of another class is left alone, since it may belong to someone else.
    if (dynamic_cast<const ByteLimit*>(old))
        delete old;
    // The text already there is held to the limit as well.
    if (!text().isEmpty())
        setText(text());
}

// Offers typed characters and Backspace to the KeyPress handler before the edit acts on them.
// Other keys, such as the arrows, Delete and most shortcuts, go straight to the edit.
void TEdit::keyPressEvent(QKeyEvent* event) {
    const bool command =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool backspace = event->key() == Qt::Key_Backspace;
    const QString text = event->text();
    // A key that yields more than one UTF-16 unit does not fit in a QChar, so it bypasses
    // KeyPress.
    const bool character = !command && text.size() == 1 && (text.at(0).isPrint() || backspace);
    if (!character && !backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Backspace is always handed over as character 8, whatever text the event carries, so
    // Ctrl+Backspace, too, reaches the handler in this form.
    QChar key = backspace ? QChar(8) : text.at(0);
    emit KeyPress(key);
    // A handler refuses the key by setting it to null. The event is accepted all the same, or it
    // would travel on to the parent. With any other value the original event goes on to the edit.
    if (key.isNull()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // Tab, Shift+Tab and a label's shortcut are the reasons for which the field selects its text;
    // for a mouse click and the rest Qt's handling is left as it is.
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
    // Queued, so it runs from the event loop after the focus news has gone out.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // By the time this runs the focus may have moved on, or a handler may have selected a
            // part of the text; neither is to be overridden.
            if (hasFocus() && !hasSelectedText())
                selectAll();
        },
        Qt::QueuedConnection);
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    // When only the window loses the focus or a menu pops up, the user comes back to this field,
    // so its selection stays.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    // Likewise the selection drops once the focus is elsewhere: dropped before, it would be
    // announced as news of this field instead of the next one's name.
    QFocusEvent plain(event->type(), Qt::ActiveWindowFocusReason);
    // Given this reason, the edit does the rest of its work for a lost focus but keeps the
    // selection, which the queued call then drops.
    QLineEdit::focusOutEvent(&plain);
    QMetaObject::invokeMethod(
        this,
        [this] {
            // If the focus has come back in the meantime, the selection belongs to the new visit
            // and stays.
            if (!hasFocus())
                deselect();
        },
        Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------------------------

namespace {
// Relative luminance, from 0 for black to 1 for white. Each channel is first turned from its sRGB
// value into linear light; the weights add up to 1 and green counts most.
double luminance(const QColor& color) {
    auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}
} // namespace

// The order of the colours does not matter, as the lighter one always goes on top. Black and white
// give (1 + 0.05) / (0 + 0.05) = 21, and the added 0.05 also keeps the divisor from being zero.
double periodix::contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor periodix::shownTextColor(const QColor& named, const QColor& background,
                                const QColor& readable) {
    constexpr double kReads = 4.5;
    // A background is light when black stands out on it at least as well as white does. The two
    // are equal at a luminance of about 0.18, well below one half, so many middling greys count as
    // light.
    const bool lightBackground =
        contrastRatio(background, Qt::black) >= contrastRatio(background, Qt::white);
    if (lightBackground || contrastRatio(named, background) >= kReads)
        return named;
    // On any background below that point white has a contrast of about 4.58 or more, so one of the
    // two targets always reads.
    const QColor target =
        contrastRatio(readable, background) >= kReads ? readable : QColor(Qt::white);
    // Goes from the named colour towards the target in twentieths and stops at the first mix that
    // reads, which keeps as much of the original hue as it can. Step 20 is the target itself.
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor mixed = QColor::fromRgbF(
            static_cast<float>(named.redF() + (target.redF() - named.redF()) * t),
            static_cast<float>(named.greenF() + (target.greenF() - named.greenF()) * t),
            static_cast<float>(named.blueF() + (target.blueF() - named.blueF()) * t));
        if (contrastRatio(mixed, background) >= kReads)
            return mixed;
    }
    return target;
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

void TLabel::setInt(long long value) {
    setText(IntToStr(value));
}

// The colour is kept as named and only its shown form goes into the palette, so a later change to
// another colour scheme starts from the original again.
void TLabel::setFontColor(const QColor& color) {
    fontColor_ = color;
    showColors();
}

void TLabel::setColor(const QColor& color) {
    color_ = color;
    // Without a valid colour the label fills nothing and lets its parent show through.
    setAutoFillBackground(color.isValid());
    showColors();
}

// A new parent or palette can mean another background, for which the shown colours have to be
// worked out again.
void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        showColors();
}

void TLabel::showColors() {
    // Setting the palette raises another palette change.
    if (showingColors_ || (!fontColor_.isValid() && !color_.isValid()))
        return;
    // Reset when the function is left, whichever way, so that the palette change raised by
    // setPalette() below returns at once instead of recursing.
    const QScopedValueRollback guard(showingColors_, true);
    QPalette shown = palette();
    // What shows behind the label: its own background, or the window it sits on.
    const QPalette& behind = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Worked out for each group separately, since a scheme may give disabled or inactive
        // windows other colours.
        const QColor background = color_.isValid() ? color_ : behind.color(group, QPalette::Window);
        if (color_.isValid())
            shown.setColor(group, QPalette::Window, color_);
        // Also the colour to mix towards, as the scheme's own text colour is the one meant to read
        // on its windows. It is taken from what lies behind the label, because the label's own
        // palette may already hold an adjusted colour.
        const QColor text = behind.color(group, QPalette::WindowText);
        shown.setColor(
            group, QPalette::WindowText,
            periodix::shownTextColor(fontColor_.isValid() ? fontColor_ : text, background, text));
    }
    setPalette(shown);
}

// ---------------------------------------------------------------------------------------------

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {}

// The place of the caption on the top edge, shared by the clipping and the text drawing so that
// the gap in the frame fits the words. A title 60 wide and 15 high gives a rectangle 64 wide
// starting at x = 8.
QRect TGroupBox::captionRect() const {
    if (title().isEmpty())
        return {};
    const QFontMetrics metrics = fontMetrics();
    constexpr int kIndent = 8;
    constexpr int kPadding = 2;
    return QRect(kIndent, 0, metrics.horizontalAdvance(title()) + 2 * kPadding, metrics.height());
}

// The top line runs through the middle of the caption: with a height of 15 the frame starts at y =
// 7. Without a title it uses the full height.
QRect TGroupBox::frameRect() const {
    const int top = title().isEmpty() ? 0 : fontMetrics().height() / 2;
    return rect().adjusted(0, top, 0, 0);
}

void TGroupBox::paintEvent(QPaintEvent*) {
    // Drawn here: styles place the frame below the caption, through the controls beneath it.
    QPainter painter(this);
    const QRect caption = captionRect();
    painter.save();
    // The caption's rectangle is cut out of the clip, so the frame line breaks there without
    // anything being painted over the background.
    if (caption.isValid())
        painter.setClipRegion(QRegion(rect()).subtracted(caption));
    qDrawShadeRect(&painter, frameRect(), palette(), true, 1);
    // Lifts the clip again, or the caption would be cut away by its own gap.
    painter.restore();
    if (caption.isValid())
        style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                              isEnabled(), title(), QPalette::WindowText);
}

// ---------------------------------------------------------------------------------------------

TMonthCalendar::TMonthCalendar(QWidget* parent) : QCalendarWidget(parent) {
    // Every day a day serial of the program can hold.
    setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
}

TDateTime TMonthCalendar::Date() const {
    return periodix::fromQDate(selectedDate());
}

void TMonthCalendar::setDateSerial(TDateTime serial) {
    setSelectedDate(periodix::toQDate(serial));
    // Turns to the month of the chosen day, reading the date back so that the page follows what
    // the calendar accepted.
    setCurrentPage(selectedDate().year(), selectedDate().month());
}

bool TMonthCalendar::event(QEvent* event) {
    // Polish comes once the widget is complete and before it is first shown, so an accessible name
    // set after construction is already there to be passed on.
    if (event->type() == QEvent::Polish)
        periodix::nameCalendarParts(this);
    return QCalendarWidget::event(event);
}

// Names the inner widgets of a calendar, which are found by the object names Qt gives them. A part
// that is not found is passed over. Calling it again renews the names but connects nothing twice.
void periodix::nameCalendarParts(QCalendarWidget* calendar) {
    const QString name = calendar->accessibleName();
    const std::pair<const char*, QString> parts[] = {
        {"qt_calendar_calendarview", name},
        {"qt_calendar_navigationbar", QCalendarWidget::tr("Month and year")},
        {"qt_calendar_prevmonth", QCalendarWidget::tr("Previous month")},
        {"qt_calendar_nextmonth", QCalendarWidget::tr("Next month")},
        {"qt_calendar_monthbutton", QCalendarWidget::tr("Month")},
        {"qt_calendar_yearbutton", QCalendarWidget::tr("Year")},
        {"qt_calendar_yearedit", QCalendarWidget::tr("Year")},
    };
    for (const auto& [objectName, partName] : parts) {
        if (auto* part = calendar->findChild<QWidget*>(QString::fromLatin1(objectName)))
            part->setAccessibleName(partName);
    }
    // The day picked, told with the day table as it takes the focus.
    auto* days = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
    // The mark is kept on the calendar itself, so the connection below is made only once for each
    // calendar, whoever calls.
    if (!days || calendar->property("periodixDescribed").toBool())
        return;
    calendar->setProperty("periodixDescribed", true);
    const auto describe = [calendar, days] {
        days->setAccessibleDescription(
            calendar->locale().toString(calendar->selectedDate(), QLocale::LongFormat));
    };
    describe();
    // With the day table as the context the connection ends with the table, so the lambda never
    // uses a deleted one.
    QObject::connect(calendar, &QCalendarWidget::selectionChanged, days, describe);
}

// ---------------------------------------------------------------------------------------------

class TStringGrid::Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        // A table has no children below its cells, so a valid parent has no rows; the same goes
        // for the columns.
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : cols_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return cell(index.column(), index.row());
        // The column's title goes along with each cell, so a screen reader can tell what the value
        // is even while the header is hidden.
        if (role == Qt::AccessibleDescriptionRole)
            return title(index.column());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < titles_.size())
            return titles_.at(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    QString title(int col) const { return col < titles_.size() ? titles_.at(col) : QString(); }
    void setTitles(const QStringList& titles) {
        titles_ = titles;
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, cols_ - 1));
    }

    // Rows may be shorter than the grid is wide, and a cell not filled yet or outside the grid
    // reads as empty.
    QString cell(int col, int row) const {
        if (row < 0 || row >= static_cast<int>(rows_.size()))
            return {};
        const QStringList& r = rows_[static_cast<size_t>(row)];
        return col >= 0 && col < r.size() ? r.at(col) : QString();
    }
    // A cell outside the grid is ignored. A short row grows just as far as needed: setting column
    // 3 in a row of one text first pads it to four.
    void setCell(int col, int row, const QString& text) {
        if (row < 0 || row >= static_cast<int>(rows_.size()) || col < 0 || col >= cols_)
            return;
        QStringList& r = rows_[static_cast<size_t>(row)];
        while (r.size() <= col)
            r.append(QString());
        r[col] = text;
        emit dataChanged(index(row, col), index(row, col));
    }
    // At least one column remains. The texts in the rows are not cut, so columns taken away and
    // added again show their old contents.
    void setColCount(int count) {
        beginResetModel();
        cols_ = std::max(1, count);
        endResetModel();
    }
    void setRowCount(int count) {
        // At least one row remains, so a count of 0 leaves a single row; its old contents stay.
        const int n = std::max(1, count);
        const int old = static_cast<int>(rows_.size());
        if (n > old) {
            // Reported as rows added or removed at the end rather than as a reset, so the view
            // keeps its selection in the rows that stay.
            beginInsertRows({}, old, n - 1);
            rows_.resize(static_cast<size_t>(n));
            endInsertRows();
        } else if (n < old) {
            beginRemoveRows({}, n, old - 1);
            rows_.resize(static_cast<size_t>(n));
            endRemoveRows();
        }
    }
    void setRows(std::vector<QStringList> rows) {
        // The whole contents change, so the views start afresh and lose their current row; row()
        // then gives 0 until one is chosen.
        beginResetModel();
        rows_ = std::move(rows);
        // An empty list still gives one blank row, the same minimum that setRowCount keeps.
        if (rows_.empty())
            rows_.resize(1);
        endResetModel();
    }

private:
    int cols_ = 2;
    std::vector<QStringList> rows_ = std::vector<QStringList>(1);
    QStringList titles_;
};

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), model_(new Model(this)) {
    setModel(model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Lets rows be as low as setDefaultRowHeight asks; the style's own minimum could be larger.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control instead of moving from cell to cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
}

int TStringGrid::colCount() const {
    return model_->columnCount();
}
void TStringGrid::setColCount(int count) {
    model_->setColCount(count);
}
int TStringGrid::rowCount() const {
    return model_->rowCount();
}
void TStringGrid::setRowCount(int count) {
    model_->setRowCount(count);
}
QString TStringGrid::cell(int col, int row) const {
    return model_->cell(col, row);
}
void TStringGrid::setCell(int col, int row, const QString& text) {
    model_->setCell(col, row, text);
}
void TStringGrid::setRows(std::vector<QStringList> rows) {
    model_->setRows(std::move(rows));
}

int TStringGrid::row() const {
    const QModelIndex current = currentIndex();
    // With no current row the answer is 0, the same as for the first row; the two cannot be told
    // apart here.
    return current.isValid() ? current.row() : 0;
}

void TStringGrid::setColWidths(const std::vector<int>& widths) {
    for (size_t i = 0; i < widths.size(); ++i)
        setColumnWidth(static_cast<int>(i), widths[i]);
}

void TStringGrid::setColTitles(const QStringList& titles) {
    model_->setTitles(titles);
}

void TStringGrid::setDefaultRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
}

// ---------------------------------------------------------------------------------------------

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {
    // Only an OK button answers Enter. Qt would otherwise make the first button of a window its
    // default, and Enter in any field would press it.
    setAutoDefault(false);
    // Connected in the constructor, so it runs before handlers that are connected to the click
    // later. A custom button, or one in a window that is not modal, does nothing here of its own.
    connect(this, &QPushButton::clicked, this, [this] {
        if (kind_ == Kind::Custom)
            return;
        auto* form = qobject_cast<TForm*>(window());
        if (form && form->isShownModally()) {
            form->setResult(kind_ == Kind::OK ? QDialog::Accepted : QDialog::Rejected);
            form->close();
        }
    });
}

void TBitBtn::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Qt presses a focused button on Enter only if it is a default or auto-default one, and
    // auto-default is off here. Enter with Ctrl is left to Qt, and so is a disabled button.
    if (enter && !event->modifiers().testFlag(Qt::ControlModifier) && isEnabled()) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// Choosing Custom changes only the kind; caption, icon and default state stay as they were.
void TBitBtn::setKind(Kind kind) {
    kind_ = kind;
    if (kind == Kind::Cancel) {
        setText(QStringLiteral("Cancel"));
        setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    } else if (kind == Kind::OK) {
        setText(QStringLiteral("OK"));
        setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
        // Makes Enter in another field of the window press this button.
        setDefault(true);
    }
}

// ---------------------------------------------------------------------------------------------

namespace {
// The arrows as assistive technology meets them: a spin button with the number as its value,
// stepped by the increase and decrease actions.
class AccessibleUpDown : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleUpDown(TUpDown* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        // The value as text comes from the same source as currentValue(), so both readings agree.
        if (t == QAccessible::Value)
            return IntToStr(upDown()->value());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return upDown()->value(); }
    void setCurrentValue(const QVariant& value) override {
        // This call comes from assistive technology and not from one of the program's handlers, so
        // it needs a guard of its own against exceptions from code run by the change.
        periodix::guard([&] { upDown()->stepTo(value.toInt()); });
    }
    QVariant maximumValue() const override { return upDown()->max(); }
    QVariant minimumValue() const override { return upDown()->min(); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override {
        // The two actions are added to those every widget has, such as setting the focus, and
        // doAction passes the latter on.
        return QAccessibleWidget::actionNames() << QAccessibleActionInterface::increaseAction()
                                                << QAccessibleActionInterface::decreaseAction();
    }
    void doAction(const QString& action) override {
        if (action == QAccessibleActionInterface::increaseAction())
            periodix::guard([this] { upDown()->step(+1); });
        else if (action == QAccessibleActionInterface::decreaseAction())
            periodix::guard([this] { upDown()->step(-1); });
        else
            QAccessibleWidget::doAction(action);
    }

private:
    TUpDown* upDown() const { return static_cast<TUpDown*>(widget()); }
};

// Qt calls this with the class name of the object and then with those of its base classes, so
// classes derived from these two are served as well. Null means that it has nothing to offer and
// Qt looks further.
QAccessibleInterface* accessibleControl(const QString& key, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    if (key == QLatin1String("TUpDown"))
        return new AccessibleUpDown(static_cast<TUpDown*>(object));
    if (key == QLatin1String("TEdit"))
        return new AccessibleEdit(static_cast<TEdit*>(object));
    return nullptr;
}
} // namespace

void periodix::installAccessibleControls() {
    // The initialiser of a static local runs once, however often the function is called, so the
    // factory is not installed a second time.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    Q_UNUSED(installed);
}

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {up_, down_}) {
        // The pair is one stop for Tab and takes the focus itself, not its buttons. As it accepts
        // the focus by Tab only, a click on an arrow leaves the cursor in the field.
        button->setFocusPolicy(Qt::NoFocus);
        // Holding an arrow down sends repeated clicks, each of them a full step.
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setAccessibleName(tr("Increase"));
    down_->setAccessibleName(tr("Decrease"));
    setFocusPolicy(Qt::TabFocus);
    periodix::installAccessibleControls();
    connect(up_, &QToolButton::clicked, this, [this] { periodix::guard([this] { step(+1); }); });
    connect(down_, &QToolButton::clicked, this, [this] { periodix::guard([this] { step(-1); }); });
}

void TUpDown::setRange(int min, int max) {
    min_ = min;
    // A maximum below the minimum is raised to it, as clamp() needs the bounds in order: 5 and 3
    // give a range of just 5.
    max_ = std::max(min, max);
    position_ = std::clamp(position_, min_, max_);
}

// Changes the stored position alone; the associated field keeps its text and nothing is announced.
// stepTo is the call that does all three.
void TUpDown::setPosition(int position) {
    position_ = std::clamp(position, min_, max_);
}

// Moves the arrows to another field, or to none when given null. The filter is taken off the old
// field first, so its Up and Down keys no longer step this number.
void TUpDown::associate(TEdit* edit) {
    if (edit_)
        edit_->removeEventFilter(this);
    edit_ = edit;
    if (edit_)
        edit_->installEventFilter(this);
}

// Steps from the number now shown. In a range of 1 to 12, a step up from 12 gives 13, which
// becomes 1 with wrapping and stays 12 without. A larger step past an end also lands on the end
// itself; the remainder is not carried over.
void TUpDown::step(int delta) {
    // Added in a wider type, since the number typed may be as large as an int can hold.
    long long next = static_cast<long long>(value()) + delta;
    if (next > max_)
        next = wrap_ ? min_ : max_;
    else if (next < min_)
        next = wrap_ ? max_ : min_;
    stepTo(static_cast<int>(next));
}

// The one place where a step or a jump takes effect, for keys, buttons and assistive technology
// alike.
void TUpDown::stepTo(int value) {
    position_ = std::clamp(value, min_, max_);
    if (edit_) {
        // Setting the text raises the field's Change when the number differs, so the position is
        // stored before it and a handler sees both in agreement.
        edit_->setInt(position_);
        // As in a spin box: the new number selected, typed over by the next digits, and read out
        // by a screen reader as the selection it is.
        if (edit_->hasFocus())
            edit_->selectAll();
    }
    // Sent last, when value() already gives the new number to a screen reader that asks back.
    QAccessibleValueChangeEvent changed(this, position_);
    QAccessible::updateAccessibility(&changed);
}

// What the user has typed counts at once, even outside the range; step and stepTo bring it back
// within it. An empty text or one that is no number falls back to the stored position, as does
// having no field at all.
int TUpDown::value() const {
    bool ok = false;
    const int shown = edit_ ? Trim(edit_->text()).toInt(&ok, 10) : 0;
    return ok ? shown : position_;
}

void TUpDown::focusInEvent(QFocusEvent* event) {
    showFocus(true);
    QWidget::focusInEvent(event);
}

void TUpDown::focusOutEvent(QFocusEvent* event) {
    showFocus(false);
    QWidget::focusOutEvent(event);
}

// Shows the focus by colouring both arrows, since the buttons never have it themselves.
void TUpDown::showFocus(bool focused) {
    for (QToolButton* button : {up_, down_}) {
        if (!focused) {
            // An empty palette withdraws the button's own colours, so it follows its parent again.
            button->setPalette(QPalette());
            continue;
        }
        QPalette highlighted = palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            highlighted.setColor(group, QPalette::Button,
                                 palette().color(group, QPalette::Highlight));
            highlighted.setColor(group, QPalette::ButtonText,
                                 palette().color(group, QPalette::HighlightedText));
        }
        button->setPalette(highlighted);
    }
}

// Up and Down step by one, and true tells the caller that the key is used up. Shared by the arrows
// themselves and by the associated field.
bool TUpDown::stepForKey(int key) {
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    periodix::guard([this, key] { step(key == Qt::Key_Up ? +1 : -1); });
    return true;
}

// Catches Up and Down in the associated field before the field sees them, so the user can step the
// number while typing. Other keys pass through.
bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress &&
        stepForKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TUpDown::keyPressEvent(QKeyEvent* event) {
    // A key that is not used goes to QWidget, which ignores it, so it can still reach the window.
    if (!stepForKey(event->key()))
        QWidget::keyPressEvent(event);
}
