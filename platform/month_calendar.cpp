/*
 * Lets a date be typed straight onto the day table of a Qt calendar. An event filter on the table
 * hands its keys to typing_, and apply() turns each outcome into a redrawn label or a call to
 * finishTyping(), which picks the date or queues a warning. Whether typing_ is active decides how
 * a key is read and whether the label shows, so changing, finishing or dropping the typing is
 * followed by showTyping(). nameCalendarParts() works on a plain QCalendarWidget too, finding the
 * parts by the object names Qt gives them.
 */
#include "platform/month_calendar.h"

#include "core/text.h"
#include "platform/messages.h"
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <utility>

namespace {
// Tells what the day table holds: the day picked, or the date being typed.
void describeDays(QCalendarWidget* calendar, QWidget* days, const QString& typed = {}) {
    days->setAccessibleDescription(
        typed.isEmpty() ? calendar->locale().toString(calendar->selectedDate(), QLocale::LongFormat)
                        : TMonthCalendar::tr("Typed: %1").arg(typed));
}
} // namespace

TMonthCalendar::TMonthCalendar(QWidget* parent) : QCalendarWidget(parent) {
    // Every day a day serial of the program can hold.
    setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Qt's own typing takes a date it reads while it is typed, after a pause, part by part in
    // its own way ("25122026" comes out as 12 December): the calendar types as the pickers do.
    setDateEditEnabled(false);
    typing_ = periodix::DateTyping(periodix::DateFormat(periodix::shortDateFormat(), locale()));
    // QCalendarWidget offers no call for its day table, so it is looked up by Qt's internal object
    // name. If no child has that name, days_ stays null, the event filter passes everything on and
    // no date can be typed.
    days_ = findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
    if (days_) {
        days_->installEventFilter(this);
        // Keys reach the table itself but clicks reach its viewport, so both are watched.
        if (auto* view = qobject_cast<QAbstractScrollArea*>(days_))
            view->viewport()->installEventFilter(this);
    }
    // The label is in no layout: showTyping() places it by hand over the table each time.
    typed_ = new QLabel(this);
    typed_->setObjectName(QStringLiteral("typedDate"));
    typed_->setAlignment(Qt::AlignCenter);
    typed_->setFrameShape(QFrame::Box);
    typed_->setAutoFillBackground(true);
    typed_->setBackgroundRole(QPalette::ToolTipBase);
    typed_->setForegroundRole(QPalette::ToolTipText);
    typed_->hide();
}

TDateTime TMonthCalendar::Date() const {
    return periodix::fromQDate(selectedDate());
}

void TMonthCalendar::setDateSerial(TDateTime serial) {
    setSelectedDate(periodix::qDateOf(serial));
    // The page follows selectedDate() read back, which is the day the widget took, not necessarily
    // the one asked for.
    setCurrentPage(selectedDate().year(), selectedDate().month());
}

bool TMonthCalendar::event(QEvent* event) {
    // Polish comes before the calendar is first shown, so an accessible name set after
    // construction is still found.
    if (event->type() == QEvent::Polish)
        periodix::nameCalendarParts(this);
    return QCalendarWidget::event(event);
}

bool TMonthCalendar::eventFilter(QObject* watched, QEvent* event) {
    if (!days_ || (watched != days_ && watched->parent() != days_))
        return QCalendarWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A day clicked is the day meant.
        dropTyping();
        break;
    case QEvent::FocusOut:
        finishTyping();
        break;
    case QEvent::KeyPress: {
        if (watched != days_)
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool command =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Read before the key is handed on, since character() can change it; the tests below need
        // the state as it was before this key.
        const bool typing = typing_.active();
        // Typing starts with a digit or a letter only, so a space or a "-" on its own keeps its
        // usual effect on the table. Once a date is begun, any printable character goes to
        // typing_, separators included.
        if (!command && text.size() == 1 && text.at(0).isPrint() &&
            (typing || text.at(0).isDigit() || text.at(0).isLetter())) {
            // The calendar has no parts to put the caret in: every date begins with the first,
            // not where the last one typed ended.
            if (!typing)
                typing_.moveTo(0);
            const periodix::DateTyping::Outcome outcome =
                typing_.character(text.at(0), selectedDate());
            // An ignored first character has begun nothing, so the calendar gets the key. One
            // ignored in the middle of a date is swallowed, or the table would act on it as well.
            if (outcome == periodix::DateTyping::Outcome::Ignored && !typing)
                break;
            apply(outcome);
            return true;
        }
        if (!typing)
            break;
        switch (key->key()) {
        case Qt::Key_Backspace:
            apply(typing_.backspace());
            return true;
        case Qt::Key_Escape:
            dropTyping();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter then does what it does on a picked day; a date refused stays to be mended.
            return !finishTyping();
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            // On its own (Shift before a capital), a modifier ends nothing.
            break;
        default:
            // An arrow key, for one, first picks the date typed and then moves on from that day,
            // or from the day picked before if the date was refused.
            finishTyping();
            break;
        }
        break;
    }
    default:
        break;
    }
    return QCalendarWidget::eventFilter(watched, event);
}

void TMonthCalendar::apply(periodix::DateTyping::Outcome outcome) {
    switch (outcome) {
    case periodix::DateTyping::Outcome::Ignored:
        break;
    case periodix::DateTyping::Outcome::Changed:
        showTyping();
        break;
    case periodix::DateTyping::Outcome::Complete:
        finishTyping();
        break;
    }
}

bool TMonthCalendar::finishTyping() {
    const std::optional<periodix::DateParts> parts = typing_.finish();
    showTyping();
    if (!parts)
        return true;
    const QDate typed = parts->date();
    const QString shown = typing_.format().show(*parts).text;
    QString reason;
    // Validity is tested first because an invalid QDate compares as earlier than every valid one
    // and would be reported as out of range.
    if (!typed.isValid())
        reason = tr("\"%1\" is not a date.").arg(shown);
    else if (typed < minimumDate() || typed > maximumDate())
        reason = tr("%1 is out of range: choose a date from %2 to %3.")
                     .arg(shown, typing_.format().show(periodix::DateParts::of(minimumDate())).text,
                          typing_.format().show(periodix::DateParts::of(maximumDate())).text);
    if (!reason.isEmpty()) {
        // The text is made now and copied into the queued call. As this is the call's context
        // object, the call is dropped if the calendar is destroyed first.
        const QString message =
            accessibleName().isEmpty() ? reason : accessibleName() + QStringLiteral(": ") + reason;
        // After the key that ended the typing is done with, as the pickers say theirs.
        QMetaObject::invokeMethod(
            this, [message] { periodix::showMessage(message, periodix::MessageKind::Warning); },
            Qt::QueuedConnection);
        return false;
    }
    setSelectedDate(typed);
    setCurrentPage(typed.year(), typed.month());
    return true;
}

void TMonthCalendar::dropTyping() {
    typing_.drop();
    showTyping();
}

void TMonthCalendar::showTyping() {
    if (!typing_.active()) {
        if (typed_->isVisible()) {
            // The description is reset here and not left to selectionChanged, which does not come
            // when the typing is dropped or when the day typed is the one already picked.
            typed_->hide();
            if (days_)
                describeDays(this, days_);
        }
        return;
    }
    const QString text = typing_.format().show(typing_.parts()).text;
    typed_->setText(text);
    if (days_) {
        // The table's corner is mapped into the calendar's coordinates, as those are what the
        // label is placed in.
        const QRect area(days_->mapTo(this, QPoint(0, 0)), days_->size());
        const int height = typed_->sizeHint().height() + 4;
        // QRect::bottom() is the last row inside the area, hence the + 1. With a table from row 30
        // that is 200 high, bottom() is 229; a label 24 high starts at 206 and covers rows 206 to
        // 229.
        typed_->setGeometry(area.left(), area.bottom() + 1 - height, area.width(), height);
        describeDays(this, days_, text);
    }
    typed_->show();
    typed_->raise();
}

void periodix::nameCalendarParts(QCalendarWidget* calendar) {
    const QString name = calendar->accessibleName();
    const std::pair<const char*, QString> parts[] = {
        {"qt_calendar_calendarview", name},
        {"qt_calendar_navigationbar",
         QCoreApplication::translate("TMonthCalendar", "Month and year")},
        {"qt_calendar_prevmonth", QCoreApplication::translate("TMonthCalendar", "Previous month")},
        {"qt_calendar_nextmonth", QCoreApplication::translate("TMonthCalendar", "Next month")},
        {"qt_calendar_monthbutton", QCoreApplication::translate("TMonthCalendar", "Month")},
        {"qt_calendar_yearbutton", QCoreApplication::translate("TMonthCalendar", "Year")},
        {"qt_calendar_yearedit", QCoreApplication::translate("TMonthCalendar", "Year")},
    };
    for (const auto& [objectName, partName] : parts) {
        if (auto* part = calendar->findChild<QWidget*>(QString::fromLatin1(objectName)))
            part->setAccessibleName(partName);
    }
    // The day picked, told with the day table as it takes the focus.
    auto* days = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview"));
    if (!days || calendar->property("periodixDescribed").toBool())
        return;
    // The names above are set afresh on every call, but the connection below must be made once
    // only, or each change of day would be described several times. The property marks a calendar
    // already connected.
    calendar->setProperty("periodixDescribed", true);
    const auto describe = [calendar, days] { describeDays(calendar, days); };
    describe();
    QObject::connect(calendar, &QCalendarWidget::selectionChanged, days, describe);
}
