#pragma once
// The two small dialogs of the holiday list's kept calendars: the list of the folder's kept
// calendars (name, years, days) with Add…, Remove and Close, which also takes a dropped file;
// and the question a calendar of several years raises, to keep it as a calendar or to import one
// of its years into the yearly list. The holiday list window does what they ask.

#include "core/kept_calendars.h"
#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QPushButton;
class QTableWidget;

// The folder's kept calendars.
class TCalendarsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCalendarsDialog(QWidget* parent = nullptr);

    // Shows `kept`, one row each, and selects the row of `current` (or the first).
    void showCalendars(const std::vector<periodix::KeptCalendar>& kept,
                       const QString& current = {});
    // The name of the calendar in the selected row; empty when the list is empty.
    QString currentName() const;

    QTableWidget* CalendarList = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* RemoveButton = nullptr;
    QPushButton* CloseButton = nullptr;

signals:
    // Add…: a file to keep is to be asked for.
    void addClicked();
    // Remove, or the Delete key on the list: the selected calendar is to go.
    void removeClicked(const QString& name);
    // A calendar file dropped on the list.
    void fileDropped(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// What to do with a calendar of several years.
struct ImportChoice {
    bool keep = false; // keep it as a calendar, on its exact dates
    int year = 0;      // else: import this year into the yearly list
};

// Asks what to do with `fileName`, which holds the holidays of `years` (in order): keep it as a
// calendar (offered first), or import one year, `proposed` offered. Nothing when cancelled.
// A drag of one .ics or .csv file over a view (the events of its viewport) accepted, and the
// file dropped handed to `dropped`; false for events of other kinds, which the caller passes on.
bool takeDroppedHolidayFile(QEvent* event, const std::function<void(const QString&)>& dropped);

std::optional<ImportChoice> chooseImportWithDialog(QWidget* parent, const QString& fileName,
                                                   const std::vector<int>& years, int proposed);
