#pragma once
// holidays.dat: little-endian records, no header.
//   int32 count n; n float64 day serials; n name records (int32 length L, then L bytes).
// Dates are kept exactly as stored (fraction included) and names byte for byte, except that names
// are saved trimmed (Trim): a valid file whose names have nothing to trim at either end loads and
// saves back unchanged; one whose names do is saved with them trimmed and nothing else changed.

#include "core/holiday_table.h"
#include <QString>

namespace periodix {

inline constexpr auto kHolidayFileName = "holidays.dat";
// The most a holiday file may hold: 99 holidays with names of tens of thousands of bytes each.
// Anything larger is damaged, and is never read into memory.
inline constexpr qint64 kHolidayFileLimit = 4 * 1024 * 1024;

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
    // The file is there but its holidays were not read whole, and it was not kept aside either:
    // saving the holidays over it would destroy what could not be read, so it must be left as
    // it is.
    bool keepFile = false;
    // Empty when the file was missing or sound; else a message naming the file, what is wrong
    // with it, how many holidays were kept and where the damaged file was kept.
    QString problem;
};

// Fills `table` from the file at `path`. A missing file leaves the table as it is. A damaged
// file loads the holidays read whole and is copied aside (path + ".bak", or a free variant)
// before anything can overwrite it; one larger than kHolidayFileLimit loads nothing and is
// renamed aside the same way. Anything that is no regular file, and a file that cannot be read,
// leaves the table as it is and sets keepFile.
HolidayLoadResult loadHolidayFile(const QString& path, HolidayTable& table);

// Replaces the file atomically. Returns an empty string on success, else a message naming the
// file and the reason; the earlier file is then left as it was.
QString saveHolidayFile(const QString& path, const HolidayTable& table);

} // namespace periodix
