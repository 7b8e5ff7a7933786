#pragma once
// The month calendar, with its date as a day serial, and the names its parts (and those of the
// date pickers' drop-down calendars) give assistive technology.

#include "platform/runtime.h"
#include <QCalendarWidget>

// A month calendar on which one day is picked.
class TMonthCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit TMonthCalendar(QWidget* parent = nullptr);

    // The picked day.
    TDateTime Date() const;
    // Picks the day and turns to its month.
    void setDateSerial(TDateTime serial);

protected:
    bool event(QEvent* event) override;
};

namespace periodix {
// Names the parts of a month calendar (its day table, the month arrows, the year field) for
// assistive technology, after the calendar's own name.
void nameCalendarParts(QCalendarWidget* calendar);
} // namespace periodix
