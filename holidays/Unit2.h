#pragma once
// The holiday list window. It edits the main window's holiday table and writes it to
// holidays.dat when it is destroyed at shutdown.

#include "forms.h"

class TForm2 : public TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    void FormDestroy() override;
    // Writes the main window's holiday table to holidays.dat, replacing the file atomically.
    void SaveHolidays();
};

extern TForm2* Form2;
