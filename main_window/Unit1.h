#pragma once
// The main window. It owns the holiday table and the counters, and turns every user action into
// one of two calculations, chosen by CalcMode:
//
//   period dates, boxes (CalcMode 1) -> DCount  -> countPeriod  -> Edit1, Label2..9, StringGrid1
//   offset row, boxes   (CalcMode 2) -> DPCount -> searchOffset -> Edit2, Label2..9, StringGrid1
//
// Both read the controls and the holiday table, call the pure calculation of core/counting.h and
// write the results once. The calendars kept in the folder count too, each holiday on its exact
// date; Label13, beside the results, tells of a calendar that lacks a year the calculation met.

#include "core/counting.h"
#include "core/kept_calendars.h"
#include "platform/forms.h"
#include "platform/holiday_table.h"
#include <cstdint>
#include <memory>

namespace Ui {
class TForm1;
}
class TCheckBox;
class Announcement;

class TForm1 : public TForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void FormCreate() override;

    // The annual holidays: HolidayCount, HolidayDates and HolidayNames, which the holiday list
    // window edits.
    HolidayTable Holidays;

    // Counters filled by the last calculation.
    std::int32_t SunCount = 0, MonCount = 0, TueCount = 0, WedCount = 0, ThuCount = 0, FriCount = 0,
                 SatCount = 0;
    std::int32_t HolidayHits = 0;
    // 1: the boxes re-run the period count; 2: the offset search; 0 before FormCreate.
    std::int32_t CalcMode = 0;
    // Signed number of counted days for the offset search, -3650 to 3650.
    std::int32_t DayShift = 0;

    // The calendars kept in the folder, counted on their exact dates with the annual holidays.
    periodix::CalendarSet Calendars;
    // Reads the folder's kept calendars again, into Calendars; a calendar that cannot be read is
    // told in a message, and the calculations then go without the kept calendars, saying so.
    void LoadCalendars();

    // Loads holidays.dat into the holiday table.
    void RHoli();
    // Set by RHoli when holidays.dat is there but was not read whole and not kept aside either
    // (it cannot be read, or is no file): saving the table over it would destroy it.
    bool KeepHolidayFile = false;
    // The period count: DateTimePicker1 to DateTimePicker2, both days included.
    void DCount();
    // The offset search: from DateTimePicker3 by DayShift counted days.
    void DPCount();

    std::unique_ptr<Ui::TForm1> ui;

private:
    void DateTimePicker1Change();
    void DateTimePicker2Change();
    // A click on a period date makes the period count the current calculation again.
    void DateTimePicker1Click();
    void DateTimePicker2Click();
    void DateTimePicker3Change();
    void Edit3KeyPress(QChar& key);
    void Edit3Change();
    // A weekday or the Holidays box ticked or cleared, by the user or by the program:
    // re-run the current calculation.
    void CheckBox9Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void CheckBox5Click();
    void CheckBox6Click();
    void CheckBox7Click();
    void CheckBox8Click();
    void CheckBox10Click();
    void ReCalc();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();

    periodix::CalcInputs readInputs() const;
    void showCounters(const periodix::DayCounters& counters);
    void showHolidays(const periodix::HolidaysMet& met);
    // Label13: what the calendars lack of the years from `first` to `last`, or hidden.
    void showCalendarNote(periodix::DayNumber first, periodix::DayNumber last);

    // Why the kept calendars are not counted, when they could not be read.
    QString calendarProblem_;
    // Tells screen readers of a new note.
    Announcement* announcement_ = nullptr;
    // The weekday boxes in weekday order, Sunday first.
    std::array<TCheckBox*, 7> weekdayBoxes() const;
};

extern TForm1* Form1;
