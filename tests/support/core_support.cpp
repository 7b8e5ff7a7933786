#include "core_support.h"

#include "clock.h"
#include <QLocale>
#include <QtEndian>
#include <cstring>

namespace periodix::test {

DayNumber day(int year, unsigned month, unsigned dayOfMonth) {
    return fromCivil(year, month, dayOfMonth);
}

WeekdayTicks ticks(const char* boxes) {
    WeekdayTicks t{};
    for (std::size_t w = 0; w < t.size(); ++w)
        t[w] = boxes[w] != '-';
    return t;
}

CalcInputs inputsOf(const char* boxes, bool holidaysCount) {
    return {ticks(boxes), holidaysCount};
}

void appendHoliday(HolidayTable& table, TDateTime date, const QByteArray& name) {
    ++table.HolidayCount;
    table.HolidayDates[static_cast<std::size_t>(table.HolidayCount)] = date;
    table.HolidayNames[static_cast<std::size_t>(table.HolidayCount)] = name;
}

HolidayTable holidayTable(const QList<Holiday>& holidays) {
    HolidayTable table;
    for (const Holiday& holiday : holidays)
        appendHoliday(table, holiday.date, holiday.name);
    return table;
}

HolidayTable holidayTable(const QList<TDateTime>& dates) {
    HolidayTable table;
    for (const TDateTime date : dates)
        appendHoliday(table, date, "holiday " + QByteArray::number(table.HolidayCount + 1));
    return table;
}

std::uint64_t bitsOf(TDateTime date) {
    std::uint64_t bits;
    std::memcpy(&bits, &date, sizeof bits);
    return bits;
}

FileBytes& FileBytes::int32(std::int32_t value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    data.append(bytes, sizeof bytes);
    return *this;
}

FileBytes& FileBytes::date(TDateTime date) {
    char bytes[8];
    qToLittleEndian(bitsOf(date), bytes);
    data.append(bytes, sizeof bytes);
    return *this;
}

FileBytes& FileBytes::name(const QByteArray& text) {
    int32(static_cast<std::int32_t>(text.size()));
    data.append(text);
    return *this;
}

FileBytes& FileBytes::raw(const QByteArray& bytes) {
    data.append(bytes);
    return *this;
}

void restoreCoreState() {
    QLocale::setDefault(QLocale::system());
    setTodayProvider({});
}

} // namespace periodix::test
