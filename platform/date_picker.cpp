// The date picker: typed and put-in dates, its keys, its drop-down calendar and how assistive
// technology reads it.
#include "platform/date_picker.h"

#include "core/text.h"
#include "platform/messages.h"
#include "platform/month_calendar.h"
#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionComboBox>

TDateTimePicker::TDateTimePicker(QWidget* parent) : QDateEdit(parent) {
    // The drop-down calendar is made when it is first dropped down (prepareCalendar): a month
    // calendar takes longer to make than the rest of a picker, and most pickers never drop
    // theirs.
    setCalendarPopup(true);
    format_ = periodix::DateFormat(periodix::shortDateFormat(), locale());
    typing_ = periodix::DateTyping(format_);
    setDisplayFormat(periodix::shortDateFormat());
    setMinimumDate(QDate(1, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
    connect(this, &QDateEdit::dateChanged, this, [this] {
        // A screen reader reads the new date out when told the value changed.
        QAccessibleValueChangeEvent changed(this, Date());
        QAccessible::updateAccessibility(&changed);
        if (!programChange_)
            emit Change();
    });
    // After the spin box's own handling, which takes a text that reads as a date in range.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { textPutIn(); });
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, [this] {
        rememberText();
        followCursor();
    });
    connect(lineEdit(), &QLineEdit::selectionChanged, this, [this] {
        rememberText();
        followCursor();
    });
    lineEdit()->installEventFilter(this);
    // The spin box keeps drops off its text; the picker takes a dropped date whole.
    setAcceptDrops(true);
}

TDateTime TDateTimePicker::Date() const {
    return periodix::fromQDate(date());
}

void TDateTimePicker::setDateSerial(TDateTime serial) {
    const QScopedValueRollback guard(programChange_, true);
    dropTyping();
    setDate(periodix::qDateOf(serial));
}

void TDateTimePicker::setMinDate(TDateTime serial) {
    const QScopedValueRollback guard(programChange_, true);
    setMinimumDate(periodix::qDateOf(serial));
}

void TDateTimePicker::setMaxDate(TDateTime serial) {
    const QScopedValueRollback guard(programChange_, true);
    setMaximumDate(periodix::qDateOf(serial));
}

void TDateTimePicker::setDateAsUser(TDateTime serial) {
    const QDate wanted = periodix::qDateOf(serial);
    if (!wanted.isValid() || wanted < minimumDate() || wanted > maximumDate())
        return;
    dropTyping();
    setDate(wanted);
    render();
}

void TDateTimePicker::openCalendar() {
    finishTyping();
    if (!calendarPopup() || !isEnabled())
        return;
    prepareCalendar();
    // The drop-down opens where a click on its arrow opens it.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPoint arrow =
        style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this)
            .center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QDateEdit::mousePressEvent(&press);
}

void TDateTimePicker::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool command = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool forward = !isRightToLeft();
    if (key == Qt::Key_F4 ||
        ((key == Qt::Key_Down || key == Qt::Key_Up) && (modifiers & Qt::AltModifier))) {
        openCalendar();
        event->accept();
        return;
    }
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        moveTo(typing_.field() + ((key == Qt::Key_Right) == forward ? 1 : -1));
        event->accept();
        return;
    case Qt::Key_Home:
        moveTo(0);
        event->accept();
        return;
    case Qt::Key_End:
        moveTo(static_cast<int>(format_.fields().size()) - 1);
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        stepBy(key == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    case Qt::Key_Backspace:
        backspace();
        event->accept();
        return;
    case Qt::Key_Delete:
        event->accept();
        return;
    case Qt::Key_Escape:
        // Drops what was typed; with nothing typed Esc is the window's.
        if (typing_.active()) {
            dropTyping();
            render();
            event->accept();
        } else {
            event->ignore();
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        finishTyping();
        event->ignore();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        event->ignore();
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (!command && text.size() == 1 && text.at(0).isPrint()) {
        typeCharacter(text.at(0));
        event->accept();
        return;
    }
    // Shortcuts (paste, copy, select all) work on the date as it stands. A modifier pressed on
    // its own (Shift before a capital) is no shortcut yet.
    const bool modifierAlone = key == Qt::Key_Shift || key == Qt::Key_Control ||
                               key == Qt::Key_Alt || key == Qt::Key_AltGr || key == Qt::Key_Meta ||
                               key == Qt::Key_Super_L || key == Qt::Key_Super_R ||
                               key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
    if (command && !modifierAlone)
        finishTyping();
    QDateEdit::keyPressEvent(event);
}

void TDateTimePicker::typeCharacter(QChar c) {
    if (isReadOnly())
        return;
    apply(typing_.character(c, date()));
}

void TDateTimePicker::backspace() {
    apply(typing_.backspace());
}

void TDateTimePicker::moveTo(int field) {
    typing_.moveTo(field);
    render();
}

void TDateTimePicker::apply(periodix::DateTyping::Outcome outcome) {
    switch (outcome) {
    case periodix::DateTyping::Outcome::Ignored:
        break;
    case periodix::DateTyping::Outcome::Changed:
        render();
        break;
    case periodix::DateTyping::Outcome::Complete:
        finishTyping();
        break;
    }
}

void TDateTimePicker::finishTyping() {
    const std::optional<periodix::DateParts> parts = typing_.finish();
    if (!parts)
        return;
    const QDate typed = parts->date();
    // The parts as typed, the others as they were shown: the date the user sees.
    const QString shown = format_.show(*parts).text;
    if (!typed.isValid()) {
        refuse(tr("\"%1\" is not a date.").arg(shown));
        return;
    }
    if (typed < minimumDate() || typed > maximumDate()) {
        refuse(tr("%1 is out of range: choose a date from %2.").arg(shown, rangeText()));
        return;
    }
    clearRefusal();
    setDate(typed);
    render();
}

void TDateTimePicker::dropTyping() {
    typing_.drop();
}

void TDateTimePicker::refuse(const QString& reason) {
    dropTyping();
    if (refusal_.isEmpty())
        hint_ = toolTip();
    refusal_ = reason;
    setToolTip(hint_.isEmpty() ? reason : hint_ + QLatin1Char('\n') + reason);
    render();
    // Said in a message, which everyone sees and screen readers announce. It waits for the
    // event loop: a refusal may come while the focus is on its way to another control.
    const QString message =
        accessibleName().isEmpty() ? reason : accessibleName() + QStringLiteral(": ") + reason;
    QMetaObject::invokeMethod(
        this, [message] { periodix::showMessage(message, periodix::MessageKind::Warning); },
        Qt::QueuedConnection);
}

void TDateTimePicker::clearRefusal() {
    if (refusal_.isEmpty())
        return;
    refusal_.clear();
    setToolTip(hint_);
}

void TDateTimePicker::rememberText() {
    const QLineEdit* edit = lineEdit();
    lastText_ = edit->text();
    if (edit->hasSelectedText()) {
        lastSelectionStart_ = edit->selectionStart();
        lastSelectionLength_ = edit->selectionEnd() - edit->selectionStart();
    } else {
        lastSelectionStart_ = edit->cursorPosition();
        lastSelectionLength_ = 0;
    }
}

namespace {
// What a change from `before` to `after` put in place of the `length` characters from `start`
// (the selection, or the caret): a null string when the change was no such replacement.
QString putInPlace(const QString& before, int start, int length, const QString& after) {
    const qsizetype tail = before.size() - start - length;
    if (start < 0 || length < 0 || tail < 0 || after.size() < start + tail ||
        QStringView(after).left(start) != QStringView(before).left(start) ||
        QStringView(after).right(tail) != QStringView(before).right(tail))
        return {};
    return after.mid(start, after.size() - start - tail);
}
} // namespace

void TDateTimePicker::textPutIn() {
    if (rendering_)
        return;
    dropTyping();
    const QString before = lastText_;
    const int selectionStart = lastSelectionStart_;
    const int selectionLength = lastSelectionLength_;
    rememberText();
    const QString text = lineEdit()->text();
    if (text == textFromDateTime(dateTime())) {
        // Taken (the spin box set the date it reads as), or nothing changed.
        clearRefusal();
        return;
    }
    // A whole date pasted or dropped onto a part (Tab selects the first, Shift+Tab the last)
    // stands for the whole date, not for that part.
    const QString inserted =
        puttingIn_ ? QString() : putInPlace(before, selectionStart, selectionLength, text);
    if (!inserted.isNull() && inserted != text && readsAsDate(inserted)) {
        putInWhole(inserted);
        return;
    }
    // Named as put in, not as read: the user knows the text, not what it would have been read as.
    const std::optional<periodix::DateParts> parts = format_.read(text, date().year());
    if (!parts || !parts->date().isValid())
        refuse(tr("\"%1\" is not a date.").arg(text.trimmed()));
    else
        refuse(tr("%1 is out of range: choose a date from %2.").arg(text.trimmed(), rangeText()));
}

void TDateTimePicker::putInWhole(const QString& text) {
    const QScopedValueRollback guard(puttingIn_, true);
    dropTyping();
    lineEdit()->setText(text);
}

bool TDateTimePicker::readsAsDate(const QString& text) const {
    return format_.read(text, date().year()).has_value();
}

bool TDateTimePicker::takesDrop(const QDropEvent* event) const {
    return !isReadOnly() && event->mimeData()->hasText() && readsAsDate(event->mimeData()->text());
}

void TDateTimePicker::dragEnterEvent(QDragEnterEvent* event) {
    if (takesDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TDateTimePicker::dragMoveEvent(QDragMoveEvent* event) {
    if (takesDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TDateTimePicker::dropEvent(QDropEvent* event) {
    if (!takesDrop(event)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    finishTyping();
    putInWhole(event->mimeData()->text());
}

QString TDateTimePicker::rangeText() const {
    return tr("%1 to %2")
        .arg(textFromDateTime(minimumDateTime()), textFromDateTime(maximumDateTime()));
}

void TDateTimePicker::render() {
    const periodix::DateFormat::Shown shown =
        format_.show(typing_.active() ? typing_.parts() : periodix::DateParts::of(date()));
    const QScopedValueRollback guard(rendering_, true);
    const QSignalBlocker quiet(lineEdit());
    if (lineEdit()->text() != shown.text)
        lineEdit()->setText(shown.text);
    if (!shown.spans.empty()) {
        const int field = std::clamp(typing_.field(), 0, static_cast<int>(shown.spans.size()) - 1);
        const auto [start, length] = shown.spans[static_cast<size_t>(field)];
        QLineEdit* edit = lineEdit();
        if (edit->selectionStart() != start || edit->selectionLength() != length) {
            // Through the part's start, unselected: screen readers hear of the move as the
            // caret's, which they read out, and then of the part selected.
            edit->deselect();
            edit->setCursorPosition(start);
            edit->setSelection(start, length);
        }
    }
    rememberText();
}

void TDateTimePicker::followCursor() {
    if (rendering_ || typing_.active() || format_.fields().empty())
        return;
    const QLineEdit* edit = lineEdit();
    const int position = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    typing_.pointAt(
        periodix::DateFormat::fieldAt(format_.show(periodix::DateParts::of(date())), position));
}

void TDateTimePicker::focusOutEvent(QFocusEvent* event) {
    finishTyping();
    QDateEdit::focusOutEvent(event);
}

void TDateTimePicker::prepareCalendar() {
    // Dates typed on the drop-down calendar are typed as on the picker itself.
    if (!calendarMade_) {
        setCalendarWidget(new TMonthCalendar(this));
        calendarMade_ = true;
    }
    QCalendarWidget* calendar = calendarWidget();
    // Moving through the calendar only points at a day: Enter or a click takes it, Esc drops it.
    // (Qt's drop-down would take every day passed on the way, and keep them on Esc.)
    if (QObject* dropDown = findChild<QObject*>(QStringLiteral("qt_datetimedit_calendar")))
        disconnect(dropDown, SIGNAL(newDateSelected(QDate)), this, SLOT(setDate(QDate)));
    const QString name =
        accessibleName().isEmpty() ? tr("Calendar") : tr("%1, calendar").arg(accessibleName());
    if (calendar->accessibleName() != name) {
        calendar->setAccessibleName(name);
        periodix::nameCalendarParts(calendar);
    }
}

void TDateTimePicker::mousePressEvent(QMouseEvent* event) {
    finishTyping();
    if (calendarPopup())
        prepareCalendar();
    emit Click();
    QDateEdit::mousePressEvent(event);
}

#if QT_CONFIG(wheelevent)
void TDateTimePicker::wheelEvent(QWheelEvent* event) {
    finishTyping();
    QDateEdit::wheelEvent(event);
}
#endif

bool TDateTimePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) {
        finishTyping();
        emit Click();
    }
    return QDateEdit::eventFilter(watched, event);
}

bool TDateTimePicker::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

void TDateTimePicker::stepBy(int steps) {
    finishTyping();
    QDate stepped = date();
    switch (fieldKind()) {
    case periodix::DateField::Day:
        stepped = stepped.addDays(steps);
        break;
    case periodix::DateField::Month:
        stepped = stepped.addMonths(steps);
        break;
    case periodix::DateField::Year:
        stepped = stepped.addYears(steps);
        break;
    }
    if (!stepped.isValid())
        stepped = steps > 0 ? maximumDate() : minimumDate();
    setDate(std::clamp(stepped, minimumDate(), maximumDate()));
    render();
}

QAbstractSpinBox::StepEnabled TDateTimePicker::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (isReadOnly())
        return enabled;
    if (date() < maximumDate())
        enabled |= StepUpEnabled;
    if (date() > minimumDate())
        enabled |= StepDownEnabled;
    return enabled;
}

QValidator::State TDateTimePicker::validate(QString& input, int& pos) const {
    // The picker's own text while typing stands as it is.
    if (rendering_)
        return QValidator::Intermediate;
    const std::optional<periodix::DateParts> parts = format_.read(input, date().year());
    if (!parts)
        return QValidator::Intermediate;
    const QDate read = parts->date();
    if (!read.isValid() || read < minimumDate() || read > maximumDate())
        return QValidator::Intermediate;
    input = format_.show(*parts).text;
    pos = std::min(pos, static_cast<int>(input.size()));
    return QValidator::Acceptable;
}

void TDateTimePicker::fixup(QString&) const {
    // A text that is no date in range is refused, never bent into another date.
}

QDateTime TDateTimePicker::dateTimeFromText(const QString& text) const {
    const std::optional<periodix::DateParts> parts = format_.read(text, date().year());
    if (!parts || !parts->date().isValid())
        return dateTime();
    return QDateTime(parts->date(), QTime(0, 0), timeSpec());
}

QString TDateTimePicker::textFromDateTime(const QDateTime& dateTime) const {
    return format_.show(periodix::DateParts::of(dateTime.date())).text;
}
