#pragma once
// The holiday list window. It shows and edits the main window's holiday table (holidays 1 to
// HolidayCount, kept in order of month and day), gets each new holiday from the entry dialog,
// and writes the table to holidays.dat when it is destroyed at shutdown.

#include "forms.h"
#include <memory>

namespace Ui {
class TForm2;
}

class TForm2 : public TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    void FormDestroy() override;
    // Writes the main window's holiday table to holidays.dat, replacing the file atomically.
    void SaveHolidays();
    // Shows holiday k in grid row k - 1; rows beyond the holidays are left as they are.
    void GrRefresh();

    std::unique_ptr<Ui::TForm2> ui;

private:
    void FormActivate();
    // " Add holiday in list": asks for a date and a name, then renames the holiday on that
    // date or adds a new one, and sorts the list again.
    void BitBtn2Click();
    // "Delete holiday from list": removes the holiday in the grid's current row.
    void BitBtn3Click();
};

extern TForm2* Form2;
