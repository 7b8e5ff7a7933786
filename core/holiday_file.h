#pragma once
// holidays.dat: little-endian records, no header.
//   int32 count n; n float64 day serials; n name records (int32 length L, then L bytes).
// Dates are kept exactly as stored (fraction included) and names byte for byte, so a valid file
// loads and saves back unchanged.

#include "holiday_table.h"
#include <QString>

namespace periodix {

inline constexpr auto kHolidayFileName = "holidays.dat";

struct HolidayDecodeResult {
    // Holidays read whole, at most 99, in file order (slot 1 first).
    HolidayTable table;
    // Empty for a sound file; otherwise what is wrong with it, in a sentence for the user.
    QString problem;
};

HolidayDecodeResult decodeHolidays(const QByteArray& bytes);
// Names are written trimmed.
QByteArray encodeHolidays(const HolidayTable& table);

struct HolidayLoadResult {
    bool found = false;
    // Empty when the file was missing or sound; else a message naming the file, what is wrong
    // with it, how many holidays were kept and where the damaged file was copied.
    QString problem;
};

// Fills `table` from the file at `path`. A missing file leaves the table as it is. A damaged
// file loads the holidays read whole and is copied aside (path + ".bak", or a free variant)
// before anything can overwrite it.
HolidayLoadResult loadHolidayFile(const QString& path, HolidayTable& table);

// Replaces the file atomically. Returns an empty string on success, else a message naming the
// file and the reason; the earlier file is then left as it was.
QString saveHolidayFile(const QString& path, const HolidayTable& table);

} // namespace periodix
