// A bare Qt window with the same kinds of controls as Periodix's main window (date fields with a
// drop-down calendar, spin box, read-only fields, labels, weekday boxes in a group, a two-column
// table, buttons with standard icons), shown; with --quit-after-start closed again at once.
// bench/compare_start.py sets the window program's start beside this one's.

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setWindowIcon(application.style()->standardIcon(QStyle::SP_ComputerIcon));
    auto* grid = new QGridLayout(&window);

    const QDate today = QDate::currentDate();
    const auto dateField = [&] {
        auto* field = new QDateEdit(today);
        field->setCalendarPopup(true);
        field->setDateRange(today.addDays(-3650), today.addDays(3650));
        return field;
    };
    grid->addWidget(dateField(), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("-")), 0, 1);
    grid->addWidget(dateField(), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("=")), 0, 3);
    auto* days = new QLineEdit(QStringLiteral("1"));
    days->setReadOnly(true);
    grid->addWidget(days, 0, 4);
    grid->addWidget(dateField(), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("+")), 1, 1);
    auto* shift = new QSpinBox;
    shift->setRange(-3650, 3650);
    grid->addWidget(shift, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("=")), 1, 3);
    auto* reached = new QLineEdit;
    reached->setReadOnly(true);
    grid->addWidget(reached, 1, 4);

    auto* group = new QGroupBox(QStringLiteral("this period includes with:"));
    auto* boxes = new QGridLayout(group);
    const char* names[] = {"Sunday",   "Monday", "Tuesday",  "Wednesday",
                           "Thursday", "Friday", "Saturday", "Holidays"};
    int row = 0;
    for (const char* name : names) {
        boxes->addWidget(new QLabel(QStringLiteral("0")), row, 0);
        auto* box = new QCheckBox(QString::fromLatin1(name));
        box->setChecked(true);
        boxes->addWidget(box, row++, 1);
    }
    auto* table = new QTableWidget(1, 2);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    boxes->addWidget(table, row, 0, 1, 2);
    grid->addWidget(group, 2, 0, 3, 3);

    auto* buttons = new QVBoxLayout;
    const QStyle::StandardPixmap icons[] = {QStyle::SP_DialogCancelButton,
                                            QStyle::SP_MessageBoxInformation,
                                            QStyle::SP_FileDialogDetailedView};
    for (const QStyle::StandardPixmap icon : icons)
        buttons->addWidget(
            new QPushButton(application.style()->standardIcon(icon), QStringLiteral("Button")));
    grid->addLayout(buttons, 2, 3, 3, 2);

    window.show();
    // As periodix --quit-after-start does: the window closed again once shown.
    if (QCoreApplication::arguments().contains(QStringLiteral("--quit-after-start")))
        QTimer::singleShot(0, &window, &QWidget::close);
    return application.exec();
}
