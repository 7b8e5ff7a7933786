// CSV import and export: whatever the bytes, the reader refuses them or gives entries the list can
// hold; the list built from them, written out, reads back as the same list, and no name in what
// is written begins with a character a spreadsheet would take for the start of a formula.
#include "core/holiday_file.h"
#include "core/holiday_list.h"
#include "core/holiday_transfer.h"
#include "core/text.h"
#include "fuzz_check.h"
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

bool formulaStart(char c) {
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

periodix::HolidayList rebuilt(const std::vector<periodix::HolidayEntry>& entries) {
    periodix::HolidayList list;
    for (const periodix::HolidayEntry& entry : entries)
        if (periodix::addHoliday(list, entry.day, entry.name) == periodix::AddOutcome::Full)
            break;
    return list;
}

std::vector<std::pair<periodix::DayNumber, QByteArray>>
contentsOf(const periodix::HolidayList& list) {
    std::vector<std::pair<periodix::DayNumber, QByteArray>> contents;
    for (const periodix::Holiday& holiday : list)
        contents.emplace_back(holiday.day, holiday.name);
    std::sort(contents.begin(), contents.end());
    return contents;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const periodix::Result<periodix::HolidayFileContents> read = periodix::readHolidayCsv(bytes);
    if (!read) {
        PERIODIX_FUZZ_CHECK(!read.message().isEmpty());
        return 0;
    }
    for (const periodix::HolidayEntry& entry : read->entries) {
        PERIODIX_FUZZ_CHECK(entry.day >= periodix::kFirstDay && entry.day <= periodix::kLastDay);
        const periodix::Result<QByteArray> name =
            periodix::holidayName(periodix::toDisplay(entry.name));
        PERIODIX_FUZZ_CHECK(name && *name == entry.name);
    }

    const periodix::HolidayList list = rebuilt(read->entries);
    const periodix::Result<QByteArray> written = periodix::writeHolidayCsv(list);
    PERIODIX_FUZZ_CHECK(written.ok());
    const QList<QByteArray> lines = written->split('\n');
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        QByteArray name = lines[i].mid(lines[i].indexOf(',') + 1);
        if (name.startsWith('"'))
            name.remove(0, 1);
        PERIODIX_FUZZ_CHECK(!name.isEmpty() && !formulaStart(name[0]));
    }
    const periodix::Result<periodix::HolidayFileContents> again =
        periodix::readHolidayCsv(*written);
    PERIODIX_FUZZ_CHECK(again.ok());
    // Holidays on the same month and day may come back in another order (the list's sort does not
    // keep their order), so the lists are compared as sets of days and names.
    PERIODIX_FUZZ_CHECK(contentsOf(rebuilt(again->entries)) == contentsOf(list));
    return 0;
}
