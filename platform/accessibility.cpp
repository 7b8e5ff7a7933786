/*
 * Gives screen readers and other assistive technology their view of two kinds of control, the
 * one-line edit and the up-down arrows. installAccessibleControls registers accessibleControl with
 * Qt, which calls it with a class name and an object when an interface is wanted; the factory
 * answers with a matching adapter or with null. The adapters store no copy of text, selection or
 * number: they ask the widget at each call, so what they report is current. Qt keeps an interface
 * once it is made, so the factory has to be registered before a control is first asked for one.
 */
#include "platform/accessibility.h"

#include "platform/messages.h"
#include "platform/runtime.h"
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <algorithm>

namespace {
// A one-line text as assistive technology reads it. Qt's own reading gives screen readers no
// run of text attributes covering the text, so some of them (Orca) say nothing of what the field
// holds when it takes the focus.
class AccessibleEdit : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit AccessibleEdit(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The result is a bare void pointer, so the cast to the exact base matters: with several
        // bases they lie at different addresses, and a plain this would lead the caller to the
        // wrong one.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        // In a field that hides its input the value is what the screen shows, mask characters or
        // nothing, so a password is not read out.
        if (t == QAccessible::Value)
            return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : edit()->displayText();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        if (!edit()->isReadOnly())
            edit()->setText(text);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = edit()->isReadOnly();
        state.editable = !edit()->isReadOnly();
        state.selectableText = true;
        state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        return state;
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // A line edit has one selection at most, so only index 0 can hold one; other indexes
        // report 0 to 0. The end is the offset after the last selected character.
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // With room for a single selection, adding one replaces the one there.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { edit()->deselect(); }
    void setSelection(int, int start, int end) override {
        // Takes a start and a length, not an end: 2 to 5 becomes start 2, length 3.
        edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        // mid() reads a negative length as "up to the end", so an end before the start is held to
        // 0 and gives an empty text.
        return shown().mid(start, std::max(0, end - start));
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int offset) const override {
        // Measured from the cursor, the one place in the text Qt tells.
        const QString text = shown();
        const QFontMetrics metrics = edit()->fontMetrics();
        const QRect cursor = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The cursor's place less the width of the text before it is where the text begins, even
        // when that is scrolled out of view; the width up to offset is added to that. With the
        // cursor at 40, 30 pixels of text before it and 12 before offset, x is 40 - 30 + 12 = 22.
        const int x = cursor.center().x() -
                      metrics.horizontalAdvance(text.left(edit()->cursorPosition())) +
                      metrics.horizontalAdvance(text.left(offset));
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
        // An offset equal to the length still gets the full run, as the cursor may stand after the
        // last character: in a text of 5, offset 5 gives 0 to 5 and offset 6 gives 0 to 0.
        if (offset < 0 || offset > *end)
            *start = *end = 0;
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override {
        edit()->setText(edit()->text().remove(start, end - start));
    }
    void insertText(int offset, const QString& text) override {
        edit()->setText(edit()->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString& text) override {
        edit()->setText(edit()->text().replace(start, end - start, text));
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    // The offsets, the count and the pieces of text handed out above refer to this text, so a
    // masked field gives mask characters there too.
    QString shown() const { return edit()->displayText(); }
};

// The arrows as assistive technology meets them: a spin button with the number as its value,
// stepped by the increase and decrease actions.
class AccessibleUpDown : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleUpDown(QWidget* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return IntToStr(upDown()->value());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return upDown()->value(); }
    void setCurrentValue(const QVariant& value) override {
        periodix::guard([&] { upDown()->stepTo(value.toInt()); });
    }
    QVariant maximumValue() const override { return upDown()->max(); }
    QVariant minimumValue() const override { return upDown()->min(); }
    // Matches the step of one that doAction makes in either direction.
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override {
        // Added to the names the base class offers. A name added here needs its own branch in
        // doAction, which passes those it does not know on to the base class.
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
    periodix::SteppedNumber* upDown() const {
        // The factory makes the same cast on the object before it builds this adapter.
        return dynamic_cast<periodix::SteppedNumber*>(widget());
    }
};

QAccessibleInterface* accessibleControl(const QString& key, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    // Qt asks with the object's own class name first and then with those of its base classes. The
    // casts here rest on the name and on the widget check above; null leaves the object to Qt's
    // other factories.
    if (key == QLatin1String("TUpDown") && dynamic_cast<periodix::SteppedNumber*>(object))
        return new AccessibleUpDown(static_cast<QWidget*>(object));
    if (key == QLatin1String("TEdit"))
        return new AccessibleEdit(static_cast<QLineEdit*>(object));
    return nullptr;
}
} // namespace

void periodix::installAccessibleControls() {
    // A static local is initialised once, so further calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    Q_UNUSED(installed);
}
