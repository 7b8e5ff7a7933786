#pragma once
// holidays.dat: little-endian records, no header.
//   int32 count n; n float64 day serials; n name records (int32 length L, then L bytes).
// Dates are kept exactly as stored (fraction included) and names byte for byte, except that names
// are saved trimmed: a valid file whose names have nothing to trim at either end loads and
// saves back unchanged; one whose names do is saved with them trimmed and nothing else changed.

#include "core/holiday_list.h"
#include "core/result.h"
#include <QString>

namespace periodix {

inline constexpr auto kHolidayFileName = "holidays.dat";
// The most a holiday file may hold: 99 holidays with names of tens of thousands of bytes each.
// Anything larger is damaged, and is never read into memory.
inline constexpr qint64 kHolidayFileLimit = 4 * 1024 * 1024;

struct DecodedHolidays {
    // Holidays read whole, at most 99, in file order.
    HolidayList holidays;
    // Empty for a sound file; otherwise what is wrong with it, in a sentence for the user.
    QString damage;
};

DecodedHolidays decodeHolidays(const QByteArray& bytes);
// Names are written trimmed.
QByteArray encodeHolidays(const HolidayList& holidays);

struct LoadedHolidays {
    // The holidays read (all of a sound file, those read whole of a damaged one); nothing when
    // none could be read: the file is missing, unreadable, no file, or too large.
    std::optional<HolidayList> holidays;
    // There is something by that name.
    bool found = false;
    // The file is there but its holidays were not read whole, and it was not kept aside either:
    // saving the holidays over it would destroy what could not be read, so it must be left as
    // it is.
    bool keepFile = false;
    // Empty when the file was missing or sound; else a message naming the file, what is wrong
    // with it, how many holidays were kept and where the damaged file was kept.
    QString notice;
};

// The holidays of the file at `path`. A damaged file loads the holidays
// read whole and is copied aside (path + ".bak", or a free variant) before anything can
// overwrite it; one larger than kHolidayFileLimit loads nothing and is renamed aside the same
// way. Anything that is no regular file, and a file that cannot be read, loads nothing and sets
// keepFile.
LoadedHolidays loadHolidayFile(const QString& path);

// Reads the holidays of the file at `path` without changing anything on disk: nothing when there
// is no such file. A problem is a sentence naming the file: NotAFile, TooLarge, Unreadable, or
// Invalid for a damaged file, which is left as it is.
Result<std::optional<HolidayList>> readHolidayFile(const QString& path);

// Replaces the file atomically. A problem names the file and the reason; the earlier file is
// then left as it was.
Result<void> saveHolidayFile(const QString& path, const HolidayList& holidays);

} // namespace periodix
