#include "Unit2.h"

#include "Unit1.h"
#include "holiday_file.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : TForm(parent) {
    setWindowTitle(QStringLiteral("Holidays"));
    resize(302, 323);
    setToolWindowBorder();
    move(266, 110);
}

void TForm2::FormDestroy() {
    SaveHolidays();
}

void TForm2::SaveHolidays() {
    const QString problem =
        periodix::saveHolidayFile(QString::fromLatin1(periodix::kHolidayFileName), *Form1);
    if (!problem.isEmpty())
        throw periodix::Exception(problem);
}
