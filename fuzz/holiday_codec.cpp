// holidays.dat decoding and encoding against a reader written the plain way: walk the records one
// by one and stop at the first that is not whole. Both must agree on every input, and whatever is
// decoded must encode back to the same file, names trimmed.
#include "core/holiday_file.h"
#include "core/text.h"
#include "fuzz_check.h"
#include <QtEndian>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Plain {
    bool sound = false;
    std::vector<std::uint64_t> dates;
    std::vector<QByteArray> names;
};

bool dayInRange(double date) {
    // 1 January 0001 to 31 December 9999, any time of day; never NaN.
    return date == date && date > -693594.0 && date < 2958466.0;
}

Plain readPlainly(const QByteArray& file) {
    Plain plain;
    const auto size = static_cast<std::int64_t>(file.size());
    const char* data = file.constData();
    if (size < 4)
        return plain;
    const std::int32_t count = qFromLittleEndian<std::int32_t>(data);
    if (count < 0 || 4 + 8 * std::int64_t(count) > size)
        return plain;
    std::int64_t at = 4 + 8 * std::int64_t(count);
    std::int64_t whole = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const auto bits = qFromLittleEndian<std::uint64_t>(data + 4 + 8 * i);
        double date;
        std::memcpy(&date, &bits, sizeof date);
        if (!dayInRange(date) || size - at < 4)
            break;
        const std::int32_t length = qFromLittleEndian<std::int32_t>(data + at);
        if (length < 0 || length > size - at - 4)
            break;
        if (i < HolidayTable::kMaxHolidays) {
            plain.dates.push_back(bits);
            plain.names.emplace_back(data + at + 4, length);
        }
        at += 4 + length;
        ++whole;
    }
    plain.sound = whole == count && at == size && count <= HolidayTable::kMaxHolidays;
    return plain;
}

std::uint64_t bitsOf(double date) {
    std::uint64_t bits;
    std::memcpy(&bits, &date, sizeof bits);
    return bits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const periodix::HolidayDecodeResult decoded = periodix::decodeHolidays(file);
    const Plain plain = readPlainly(file);

    const HolidayTable& table = decoded.table;
    PERIODIX_FUZZ_CHECK(decoded.problem.isEmpty() == plain.sound);
    PERIODIX_FUZZ_CHECK(table.HolidayCount == static_cast<std::int32_t>(plain.dates.size()));
    bool trimmed = true;
    for (int i = 1; i < HolidayTable::kSlots; ++i) {
        if (i <= table.HolidayCount) {
            PERIODIX_FUZZ_CHECK(bitsOf(table.HolidayDates[i]) == plain.dates[i - 1]);
            PERIODIX_FUZZ_CHECK(table.HolidayNames[i] == plain.names[i - 1]);
            trimmed = trimmed && Trim(table.HolidayNames[i]) == table.HolidayNames[i];
        } else {
            PERIODIX_FUZZ_CHECK(bitsOf(table.HolidayDates[i]) == 0);
            PERIODIX_FUZZ_CHECK(table.HolidayNames[i].isEmpty());
        }
    }

    // What was decoded saves as a sound file that decodes to the same holidays, names trimmed;
    // a sound file with nothing to trim saves back byte for byte.
    const QByteArray saved = periodix::encodeHolidays(table);
    if (plain.sound && trimmed)
        PERIODIX_FUZZ_CHECK(saved == file);
    const periodix::HolidayDecodeResult again = periodix::decodeHolidays(saved);
    PERIODIX_FUZZ_CHECK(again.problem.isEmpty());
    PERIODIX_FUZZ_CHECK(again.table.HolidayCount == table.HolidayCount);
    for (int i = 1; i <= table.HolidayCount; ++i) {
        PERIODIX_FUZZ_CHECK(bitsOf(again.table.HolidayDates[i]) == bitsOf(table.HolidayDates[i]));
        PERIODIX_FUZZ_CHECK(again.table.HolidayNames[i] == Trim(table.HolidayNames[i]));
    }
    PERIODIX_FUZZ_CHECK(periodix::encodeHolidays(again.table) == saved);
    return 0;
}
