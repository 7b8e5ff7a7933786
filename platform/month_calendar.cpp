#include "platform/month_calendar.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

TMonthCalendar::TMonthCalendar(QWidget* parent) : QCalendarWidget(parent) {
    // Every day a day serial of the program can hold.
    setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
}

TDateTime TMonthCalendar::Date() const {
    return periodix::fromQDate(selectedDate());
}

void TMonthCalendar::setDateSerial(TDateTime serial) {
    setSelectedDate(periodix::qDateOf(serial));
    setCurrentPage(selectedDate().year(), selectedDate().month());
}

bool TMonthCalendar::event(QEvent* event) {
    if (event->type() == QEvent::Polish)
        periodix::nameCalendarParts(this);
    return QCalendarWidget::event(event);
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
    calendar->setProperty("periodixDescribed", true);
    const auto describe = [calendar, days] {
        days->setAccessibleDescription(
            calendar->locale().toString(calendar->selectedDate(), QLocale::LongFormat));
    };
    describe();
    QObject::connect(calendar, &QCalendarWidget::selectionChanged, days, describe);
}
