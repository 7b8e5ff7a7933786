#pragma once
// The month calendar, with its date as a day serial, and the names its parts (and those of the
// date pickers' drop-down calendars) give assistive technology.

#include "platform/date_entry.h"
#include "platform/runtime.h"
#include <QCalendarWidget>

class QLabel;

// A month calendar on which one day is picked. A date can be typed on it as in the date pickers
// (digits, and where the month shows as a name its letters, in the order of the short date
// format, with or without separators): it shows over the foot of the days as it is typed, and
// is picked once its last part is full, or on Enter or on leaving the calendar. Esc drops it;
// one that is no date is refused with a message, and the day picked stays.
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
    // Keys and clicks on the days.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(periodix::DateTyping::Outcome outcome);
    // Picks the date typed, or refuses it (false); true when nothing was typed.
    bool finishTyping();
    void dropTyping();
    // Shows the date being typed, or hides it once none is.
    void showTyping();

    periodix::DateTyping typing_;
    QWidget* days_ = nullptr;
    QLabel* typed_ = nullptr;
};

namespace periodix {
// Names the parts of a month calendar (its day table, the month arrows, the year field) for
// assistive technology, after the calendar's own name.
void nameCalendarParts(QCalendarWidget* calendar);
} // namespace periodix
