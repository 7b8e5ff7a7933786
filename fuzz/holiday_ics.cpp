// iCalendar import: whatever the text, the reader comes back (no crash, no overflowed stack, no
// stall) and either refuses the file or gives entries the list can hold: days of the calendar,
// names as the list takes them. A text beyond the limits that spare libical is always refused.
#include "core/holiday_transfer.h"
#include "core/ics_limits.h"
#include "core/text.h"
#include "fuzz_check.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const periodix::Result<periodix::HolidayFileContents> read = periodix::readHolidayIcs(text);
    const QByteArray bare = text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text;
    if (!periodix::checkIcsLimits(bare))
        PERIODIX_FUZZ_CHECK(!read);
    if (!read) {
        PERIODIX_FUZZ_CHECK(!read.message().isEmpty());
        return 0;
    }
    PERIODIX_FUZZ_CHECK(read->timedEvents >= 0 && read->floatingEvents >= 0);
    for (const periodix::HolidayEntry& entry : read->entries) {
        PERIODIX_FUZZ_CHECK(entry.day >= periodix::kFirstDay && entry.day <= periodix::kLastDay);
        const periodix::Result<QByteArray> name =
            periodix::holidayName(periodix::toDisplay(entry.name));
        PERIODIX_FUZZ_CHECK(name && *name == entry.name);
    }
    return 0;
}
