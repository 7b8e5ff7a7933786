/*
 * Connects the main window's controls to two calculations and writes their results back to the
 * labels, edits and grid. Clicks on the period dates and changes in the offset row record in
 * CalcMode which calculation is current, and the tick boxes go through ReCalc, which repeats that
 * one. DCount and DPCount share Holidays and Calendars, which FormCreate loads before the first
 * count. Setting a control from code can raise the same handlers as the user does, so several
 * steps here depend on their order.
 */
#include "main_window/Unit1.h"

#include "about/About1.h"
#include "core/holiday_file.h"
#include "core/text.h"
#include "holidays/Unit2.h"
#include "holidays/announcement.h"
#include "platform/bit_btn.h"
#include "platform/check_box.h"
#include "platform/date_picker.h"
#include "platform/edit.h"
#include "platform/label.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/string_grid.h"
#include "platform/up_down.h"
#include "ui_Unit1.h"
#include <QDir>
#include <QRegularExpression>
#include <limits>
#include <map>

TForm1* Form1 = nullptr;

namespace {
// Edit3Change writes this limit out as the texts 3650 and -3650, which have to change along with
// it.
constexpr int kMaxShift = periodix::kMaxDayShift;
// The pickers offer today plus or minus this many days.
constexpr int kPickerRange = 3650;
// The number in Edit3's text. Digits too many for 32 bits still make a number, one far beyond
// the range; any other text that is no integer raises the conversion error.
int shiftNumber(const QString& text) {
    // Static, so the pattern is built once and not at each keystroke in Edit3.
    static const QRegularExpression digitsOnly(QStringLiteral("^-?[0-9]+$"));
    const QString trimmed = Trim(text);
    if (!digitsOnly.match(trimmed).hasMatch())
        return StrToInt(text);
    bool ok = false;
    const int value = trimmed.toInt(&ok, 10);
    if (ok)
        return value;
    // The text 99999999999 overflows toInt and gives the largest int, which Edit3Change then
    // clamps like any other number above the range.
    return trimmed.startsWith(QLatin1Char('-')) ? std::numeric_limits<int>::min()
                                                : std::numeric_limits<int>::max();
}
} // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent), ui(new Ui::TForm1) {
    ui->setupUi(this);
    setToolWindowBorder();
    move(260, 134);

    ui->BitBtn1->setKind(TBitBtn::Kind::Cancel);
    ui->BitBtn4->setKind(TBitBtn::Kind::Cancel);
    ui->StringGrid1->setColCount(2);
    ui->StringGrid1->setColWidths({72, 120});
    ui->StringGrid1->setColTitles({tr("Date"), tr("Holiday")});
    ui->StringGrid1->setDefaultRowHeight(14);
    ui->UpDown1->setRange(-kMaxShift, kMaxShift);
    ui->UpDown1->setPosition(0);
    ui->UpDown1->setWrap(false);
    ui->UpDown1->associate(ui->Edit3);

    // Connected after the controls are set up, so that no change made above reaches a handler: the
    // holidays and calendars are not loaded before FormCreate.
    bind(ui->DateTimePicker1, &TDateTimePicker::Change, &TForm1::DateTimePicker1Change);
    bind(ui->DateTimePicker2, &TDateTimePicker::Change, &TForm1::DateTimePicker2Change);
    bind(ui->DateTimePicker1, &TDateTimePicker::Click, &TForm1::DateTimePicker1Click);
    bind(ui->DateTimePicker2, &TDateTimePicker::Click, &TForm1::DateTimePicker2Click);
    bind(ui->DateTimePicker3, &TDateTimePicker::Change, &TForm1::DateTimePicker3Change);
    bind(ui->Edit3, &TEdit::KeyPress, &TForm1::Edit3KeyPress);
    bind(ui->Edit3, &TEdit::Change, &TForm1::Edit3Change);
    bind(ui->CheckBox9, &TCheckBox::Click, &TForm1::CheckBox9Click);
    bind(ui->CheckBox3, &TCheckBox::Click, &TForm1::CheckBox3Click);
    bind(ui->CheckBox4, &TCheckBox::Click, &TForm1::CheckBox4Click);
    bind(ui->CheckBox5, &TCheckBox::Click, &TForm1::CheckBox5Click);
    bind(ui->CheckBox6, &TCheckBox::Click, &TForm1::CheckBox6Click);
    bind(ui->CheckBox7, &TCheckBox::Click, &TForm1::CheckBox7Click);
    bind(ui->CheckBox8, &TCheckBox::Click, &TForm1::CheckBox8Click);
    bind(ui->CheckBox10, &TCheckBox::Click, &TForm1::CheckBox10Click);
    bind(ui->BitBtn1, &TBitBtn::clicked, &TForm1::BitBtn1Click);
    bind(ui->BitBtn2, &TBitBtn::clicked, &TForm1::BitBtn2Click);
    bind(ui->BitBtn3, &TBitBtn::clicked, &TForm1::BitBtn3Click);
    bind(ui->BitBtn4, &TBitBtn::clicked, &TForm1::BitBtn4Click);

    announcement_ = new Announcement(this);
    ui->DateTimePicker1->setFocus();
}

// Defined here because the header only forward declares Ui::TForm1, and the unique_ptr needs the
// complete type to delete it.
TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    // Both loads come before the pickers are set, so that a Change handler raised by a picker
    // would already count with the right holidays.
    RHoli();
    LoadCalendars();
    // Read once, so that all three pickers get the same day even if midnight passes during the
    // loop.
    const TDateTime today = Date();
    for (TDateTimePicker* picker :
         {ui->DateTimePicker1, ui->DateTimePicker2, ui->DateTimePicker3}) {
        picker->setDateSerial(today);
        picker->setMinDate(today - kPickerRange);
        picker->setMaxDate(today + kPickerRange);
    }
    // Set after the loop: a Change from DateTimePicker3 would set the mode to 2, and the boxes
    // would then re-run the offset search.
    CalcMode = 1;
    DCount();
}

void TForm1::RHoli() {
    const periodix::LoadedHolidays loaded =
        periodix::loadHolidayFile(QString::fromLatin1(periodix::kHolidayFileName));
    // When the result carries no table, Holidays keeps what it held before; the flag and the
    // notice are handled either way.
    if (loaded.holidays)
        Holidays.assign(*loaded.holidays);
    KeepHolidayFile = loaded.keepFile;
    if (!loaded.notice.isEmpty())
        periodix::showMessage(loaded.notice);
}

// Neither outcome recounts: the results on show stay as they were until DCount or DPCount runs, so
// a caller has to follow up with one of them, as FormCreate does.
void TForm1::LoadCalendars() {
    // The folder is the process's current directory at the time of the call, not a path remembered
    // from an earlier load.
    periodix::Result<periodix::CalendarSet> kept = periodix::loadKeptCalendars(QDir::currentPath());
    if (kept) {
        Calendars = std::move(*kept);
        // A failure told earlier is over; left in place, it would go on replacing the notes in
        // showCalendarNote.
        calendarProblem_.clear();
        return;
    }
    // Calendars from an earlier successful load are dropped too, so that the counts agree with the
    // message.
    Calendars = {};
    calendarProblem_ = tr("The kept calendars are not counted: %1.").arg(kept.message());
    periodix::showMessage(calendarProblem_);
}

// ---------------------------------------------------------------------------------------------
// Calculations

std::array<TCheckBox*, 7> TForm1::weekdayBoxes() const {
    // The positions must agree with CalcInputs::weekdays and DayCounters::weekday, where index 0
    // is Sunday; in another order a tick would count the wrong weekday.
    return {ui->CheckBox9, ui->CheckBox3, ui->CheckBox4, ui->CheckBox5,
            ui->CheckBox6, ui->CheckBox7, ui->CheckBox8};
}

periodix::CalcInputs TForm1::readInputs() const {
    periodix::CalcInputs inputs;
    const auto boxes = weekdayBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        inputs.weekdays[i] = boxes[i]->isChecked();
    inputs.holidaysCount = ui->CheckBox10->isChecked();
    return inputs;
}

void TForm1::showCounters(const periodix::DayCounters& counters) {
    SunCount = counters.weekday[0];
    MonCount = counters.weekday[1];
    TueCount = counters.weekday[2];
    WedCount = counters.weekday[3];
    ThuCount = counters.weekday[4];
    FriCount = counters.weekday[5];
    SatCount = counters.weekday[6];
    HolidayHits = counters.holidayHits;
    // The labels start with Monday and the counters with Sunday, so weekday[1] goes to Label2 and
    // weekday[0] to Label8.
    ui->Label2->setInt(MonCount);
    ui->Label3->setInt(TueCount);
    ui->Label4->setInt(WedCount);
    ui->Label5->setInt(ThuCount);
    ui->Label6->setInt(FriCount);
    ui->Label7->setInt(SatCount);
    ui->Label8->setInt(SunCount);
    ui->Label9->setFontColor(HolidayHits != 0 ? Qt::red : Qt::black);
    ui->Label9->setInt(HolidayHits);
    // Each box tells its count too, so a keyboard user hears the counts while moving through
    // the boxes.
    const std::pair<TCheckBox*, TLabel*> counted[] = {
        {ui->CheckBox9, ui->Label8}, {ui->CheckBox3, ui->Label2}, {ui->CheckBox4, ui->Label3},
        {ui->CheckBox5, ui->Label4}, {ui->CheckBox6, ui->Label5}, {ui->CheckBox7, ui->Label6},
        {ui->CheckBox8, ui->Label7}, {ui->CheckBox10, ui->Label9}};
    // Runs after the labels are filled, since each description is put together from its label's
    // new text.
    for (const auto& [box, label] : counted) {
        const QString description =
            label->accessibleDescription() + QStringLiteral(": ") + label->text();
        // Skipped when nothing changed, so that a recount with equal figures raises no
        // accessibility event.
        if (box->accessibleDescription() != description)
            box->setAccessibleDescription(description);
    }
}

void TForm1::showHolidays(const periodix::HolidaysMet& met) {
    // Each row shows the holiday's own stored date, with the year it was entered in. A holiday
    // met in several years shows the same date each time: format it once.
    std::map<const periodix::Holiday*, QString> dateTexts;
    std::vector<QStringList> rows;
    rows.reserve(met.size());
    for (const periodix::HolidayMet hit : met) {
        if (hit.dated) {
            // A kept calendar's holiday on its own day, with the calendar's name.
            rows.push_back(
                {DateToStr(hit.day), tr("%1 (%2)").arg(periodix::toDisplay(hit.holiday->name),
                                                       Calendars.calendarOf(hit))});
            continue;
        }
        // The lookup adds a null string the first time a holiday is met, which marks its date as
        // not yet formatted. The reference then fills the map entry itself, for the later years to
        // reuse.
        QString& date = dateTexts[hit.holiday];
        if (date.isNull())
            date = DateToStr(hit.holiday->serial());
        rows.push_back({date, periodix::toDisplay(hit.holiday->name)});
    }
    ui->StringGrid1->setRows(std::move(rows));
}

void TForm1::DCount() {
    // HolidayMet refers to its holiday by pointer; this local list stays alive until showHolidays
    // has read the result.
    const periodix::HolidayList holidays = Holidays.list();
    const periodix::DayNumber start = periodix::wholeDay(ui->DateTimePicker1->Date());
    const periodix::DayNumber end = periodix::wholeDay(ui->DateTimePicker2->Date());
    const periodix::PeriodResult result =
        periodix::countPeriod(start, end, readInputs(), holidays, Calendars.days());
    ui->Edit1->setInt(result.dayTotal);
    showCounters(result.counters);
    showHolidays(result.holidays);
    // A start after the end counts no day: nothing of it is counted wrong.
    if (start <= end)
        showCalendarNote(start, end);
    else
        showCalendarNote(1, 0);
}

// A range whose first day is after its last, such as the 1 and 0 from DCount, asks for no years:
// only calendarProblem_ can then be shown, and without it the label is hidden.
void TForm1::showCalendarNote(periodix::DayNumber first, periodix::DayNumber last) {
    QStringList notes;
    if (!calendarProblem_.isEmpty())
        notes << calendarProblem_;
    else if (first <= last)
        for (const QString& note :
             Calendars.notesFor(periodix::yearOf(first), periodix::yearOf(last)))
            notes << tr("%1.").arg(note);
    TLabel* label = ui->Label13;
    const QString full = notes.join(QLatin1Char(' '));
    // Compared with the accessible name, which always holds the whole note, while the label's text
    // may be the short form. The visibility test covers the first call, when both texts are empty
    // but the label may still have to be hidden.
    if (full == label->accessibleName() && label->isHidden() == full.isEmpty())
        return;
    label->setAccessibleName(full);
    label->setToolTip(full);
    // The results tell it too, to whoever reaches them by the keyboard.
    ui->Edit1->setAccessibleDescription(full);
    ui->Edit2->setAccessibleDescription(full);
    if (full.isEmpty()) {
        label->hide();
        label->clear();
        return;
    }
    // Shown whole where it fits the room beside the results; shorter where it does not, the
    // whole of it then in the tooltip and for screen readers.
    label->setText(full);
    // The label measures its own text, so the full note has to be set before this test of the
    // height it needs at the present width.
    if (label->heightForWidth(label->contentsRect().width()) > label->contentsRect().height())
        label->setText(
            calendarProblem_.isEmpty()
                ? tr("Some kept calendars have no holidays for years of this period: those days "
                     "are counted as ordinary days.")
                : tr("The kept calendars are not counted."));
    label->show();
    // Speaks the whole note even if the label shows the short one. The early return above keeps a
    // recount with the same note from being announced again.
    announcement_->say(full);
}

void TForm1::DPCount() {
    if (periodix::noWeekdayTicked(readInputs().weekdays)) {
        // Monday to Saturday, then Sunday; each tick re-runs this search from its box handler.
        const auto boxes = weekdayBoxes();
        // The first tick already makes noWeekdayTicked false, so the nested runs skip this block
        // and the recursion ends there. The search below then runs with all seven boxes ticked.
        for (size_t i : {1, 2, 3, 4, 5, 6, 0})
            boxes[i]->setChecked(true);
    }
    const periodix::HolidayList holidays = Holidays.list();
    const periodix::DayNumber start = periodix::wholeDay(ui->DateTimePicker3->Date());
    const periodix::OffsetResult result =
        periodix::searchOffset(start, DayShift, readInputs(), holidays, Calendars.days());
    ui->Edit2->setText(DateToStr(result.resultDay));
    showCounters(result.counters);
    showHolidays(result.holidays);
    // With a negative DayShift the result lies before the start; passed unsorted, the two days
    // would form an empty range and no missing year would be told.
    showCalendarNote(std::min(start, result.resultDay), std::max(start, result.resultDay));
}

// ---------------------------------------------------------------------------------------------
// Handlers

void TForm1::DateTimePicker1Change() {
    DCount();
}
void TForm1::DateTimePicker2Change() {
    DCount();
}
void TForm1::DateTimePicker1Click() {
    CalcMode = 1;
}
void TForm1::DateTimePicker2Click() {
    CalcMode = 1;
}

void TForm1::DateTimePicker3Change() {
    // Set before DPCount, which may tick boxes: their handlers go through ReCalc and in mode 1
    // would run the period count instead.
    CalcMode = 2;
    DPCount();
}

void TForm1::Edit3KeyPress(QChar& key) {
    // Digits and backspace only; a minus sign comes from the arrows.
    if (!(key >= QLatin1Char('0') && key <= QLatin1Char('9')) && key != QChar(8))
        key = QChar();
}

void TForm1::Edit3Change() {
    const QString text = ui->Edit3->text();
    // An edit emptied for retyping is no error: DayShift and the results on show stay as they
    // were.
    if (Trim(text).isEmpty())
        return;
    const int value = shiftNumber(text);
    // Each rewrite raises this handler again on the clamped text before this run goes on.
    if (value > kMaxShift)
        ui->Edit3->setText(QStringLiteral("3650"));
    else if (value < -kMaxShift)
        ui->Edit3->setText(QStringLiteral("-3650"));
    // Read from the control again because `value` still holds the number before clamping. For
    // 5000, the rewrite to 3650 runs this handler once inside, and the outer run then reads 3650
    // here as well.
    DayShift = StrToInt(ui->Edit3->text());
    CalcMode = 2;
    DPCount();
}

// Every mode but 1 leads to the offset search, including the 0 that holds until FormCreate sets 1.
void TForm1::ReCalc() {
    if (CalcMode == 1)
        DCount();
    else
        DPCount();
}

void TForm1::CheckBox9Click() {
    ReCalc();
}
void TForm1::CheckBox3Click() {
    ReCalc();
}
void TForm1::CheckBox4Click() {
    ReCalc();
}
void TForm1::CheckBox5Click() {
    ReCalc();
}
void TForm1::CheckBox6Click() {
    ReCalc();
}
void TForm1::CheckBox7Click() {
    ReCalc();
}
void TForm1::CheckBox8Click() {
    ReCalc();
}
void TForm1::CheckBox10Click() {
    ReCalc();
}

void TForm1::BitBtn1Click() {
    Close();
}
void TForm1::BitBtn4Click() {
    Close();
}

void TForm1::BitBtn2Click() {
    AboutBox->ShowModal();
}

void TForm1::BitBtn3Click() {
    // ShowModal returns only when the window is closed, so the count after it uses the holidays as
    // edited there.
    Form2->ShowModal();
    DCount();
}
