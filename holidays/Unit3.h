#pragma once
// The holiday entry dialog: a date on a month calendar and a name. The holiday list opens it
// modally and reads both controls when it closes; the calendar keeps the last date picked from
// one opening to the next.

#include "core/holiday_list.h"
#include "platform/forms.h"
#include <memory>

namespace Ui {
class TForm3;
}

class TForm3 : public TForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // The longest name, in bytes of the system code page, that the dialog takes.
    static constexpr int kMaxNameBytes = periodix::kMaxHolidayNameBytes;

    std::unique_ptr<Ui::TForm3> ui;

private:
    void FormActivate();
};

extern TForm3* Form3;
