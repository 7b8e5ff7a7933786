// iCalendar import, and a count's reading of a calendar with its recurrences expanded: whatever
// the text, both readers come back (no crash, no overflowed stack, no stall: a rule's expansion
// is bounded by work, not by years) and either refuse the file or give days of the calendar and
// names the list takes. A text beyond the limits that spare libical (nesting, lines, parameters,
// values a comma parts) is always refused by both.
#include "core/holiday_calendar.h"
#include "core/holiday_transfer.h"
#include "core/ics_limits.h"
#include "core/text.h"
#include "fuzz_check.h"
#include <cstdint>

namespace {

bool isHolidayName(const QByteArray& name) {
    const periodix::Result<QByteArray> taken = periodix::holidayName(periodix::toDisplay(name));
    return taken && *taken == name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const periodix::Result<periodix::HolidayFileContents> read = periodix::readHolidayIcs(text);
    const periodix::Result<periodix::DatedHolidays> days =
        periodix::readCalendar(text, periodix::HolidayFormat::Ics);
    const QByteArray bare = text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text;
    if (!periodix::checkIcsLimits(bare)) {
        PERIODIX_FUZZ_CHECK(!read);
        PERIODIX_FUZZ_CHECK(!days);
    }

    if (read) {
        PERIODIX_FUZZ_CHECK(read->timedEvents >= 0 && read->floatingEvents >= 0);
        for (const periodix::HolidayEntry& entry : read->entries) {
            PERIODIX_FUZZ_CHECK(entry.day >= periodix::kFirstDay &&
                                entry.day <= periodix::kLastDay);
            PERIODIX_FUZZ_CHECK(isHolidayName(entry.name));
        }
    } else {
        PERIODIX_FUZZ_CHECK(!read.message().isEmpty());
    }

    if (days) {
        // One holiday a day, in order of the days, no more than a file may hold.
        PERIODIX_FUZZ_CHECK(days->size() <= 100000);
        for (std::size_t i = 0; i < days->size(); ++i) {
            const periodix::Holiday& holiday = (*days)[i];
            PERIODIX_FUZZ_CHECK(holiday.day >= periodix::kFirstDay &&
                                holiday.day <= periodix::kLastDay);
            PERIODIX_FUZZ_CHECK(i == 0 || (*days)[i - 1].day < holiday.day);
            PERIODIX_FUZZ_CHECK(isHolidayName(holiday.name));
        }
    } else {
        PERIODIX_FUZZ_CHECK(!days.message().isEmpty());
    }
    return 0;
}
