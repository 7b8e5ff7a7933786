// holidays.dat decoding and encoding against a reader written the plain way: walk the records one
// by one and stop at the first that is not whole. Both must agree on every input, and whatever is
// decoded must encode back to the same file, names trimmed.
#include "core/holiday_file.h"
#include "core/text.h"
#include "fuzz_check.h"
#include <QtEndian>
#include <cmath>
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
        if (i < periodix::kMaxHolidays) {
            plain.dates.push_back(bits);
            plain.names.emplace_back(data + at + 4, length);
        }
        at += 4 + length;
        ++whole;
    }
    plain.sound = whole == count && at == size && count <= periodix::kMaxHolidays;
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
    const periodix::DecodedHolidays decoded = periodix::decodeHolidays(file);
    const Plain plain = readPlainly(file);

    // The holidays read whole, in file order, and nothing after them.
    const periodix::HolidayList& list = decoded.holidays;
    PERIODIX_FUZZ_CHECK(decoded.damage.isEmpty() == plain.sound);
    PERIODIX_FUZZ_CHECK(list.size() == plain.dates.size());
    bool trimmed = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        PERIODIX_FUZZ_CHECK(bitsOf(list[i].serial()) == plain.dates[i]);
        // The day that takes part in matching is the serial's whole part.
        double date;
        std::memcpy(&date, &plain.dates[i], sizeof date);
        PERIODIX_FUZZ_CHECK(list[i].day == static_cast<periodix::DayNumber>(std::trunc(date)));
        PERIODIX_FUZZ_CHECK(list[i].name == plain.names[i]);
        trimmed = trimmed && periodix::trimmed(list[i].name) == list[i].name;
    }

    // What was decoded saves as a sound file that decodes to the same holidays, names trimmed;
    // a sound file with nothing to trim saves back byte for byte.
    const QByteArray saved = periodix::encodeHolidays(list);
    if (plain.sound && trimmed)
        PERIODIX_FUZZ_CHECK(saved == file);
    const periodix::DecodedHolidays again = periodix::decodeHolidays(saved);
    PERIODIX_FUZZ_CHECK(again.damage.isEmpty());
    PERIODIX_FUZZ_CHECK(again.holidays.size() == list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        PERIODIX_FUZZ_CHECK(bitsOf(again.holidays[i].serial()) == bitsOf(list[i].serial()));
        PERIODIX_FUZZ_CHECK(again.holidays[i].day == list[i].day);
        PERIODIX_FUZZ_CHECK(again.holidays[i].name == periodix::trimmed(list[i].name));
    }
    PERIODIX_FUZZ_CHECK(periodix::encodeHolidays(again.holidays) == saved);
    return 0;
}
