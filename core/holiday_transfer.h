#pragma once
// Holidays to and from files other programs read and write: iCalendar (.ics) and CSV (.csv).
// A file is read whole into a list of dated names, then merged into the holiday list by the
// list's own rules; nothing is merged unless all of it fits.

#include "core/holiday_table.h"
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace periodix {

enum class HolidayFormat { Csv, Ics };

// From the file name's ending, .csv or .ics in any case.
std::optional<HolidayFormat> holidayFormatOf(const QString& fileName);

// Files larger than this are not read: no holiday list comes near it.
inline constexpr qint64 kMaxImportBytes = 16 * 1024 * 1024;

struct HolidayEntry {
    DayNumber day = 0;
    AnsiString name; // trimmed, not empty, at most kMaxHolidayNameBytes
};

struct HolidayFileContents {
    std::vector<HolidayEntry> entries; // in file order
    // Empty when the file could be read; else what is wrong, naming the line or the event
    // ("line 4: ...", "event 2 ("Easter"): ..."). Nothing of such a file is used.
    QString problem;
    int timedEvents = 0;    // events with a time of day, skipped
    int floatingEvents = 0; // events that do not come back on the same day each year, skipped
};

// Header "date,name" (optional), then one holiday per line; RFC 4180 quoting; UTF-8.
HolidayFileContents readHolidayCsv(const QByteArray& bytes);
// Every all-day event, one entry per day it lasts; a yearly event once.
HolidayFileContents readHolidayIcs(const QByteArray& bytes);
HolidayFileContents readHolidayFile(const QByteArray& bytes, HolidayFormat format);

// A name from a file, as the list keeps it: trimmed, in the system code page. Returns what is
// wrong with it (empty, a control character, too long), or an empty string.
QString takeHolidayName(const QString& text, AnsiString& name);

struct HolidayFileBytes {
    QByteArray bytes;
    QString problem; // a holiday whose name cannot be written; nothing is written then
};

// In the order that reads back to the same list (rebuildOrder).
HolidayFileBytes writeHolidayCsv(const HolidayTable& table);
// `stamp` is the time the file is written, in UTC.
HolidayFileBytes writeHolidayIcs(const HolidayTable& table, const QDateTime& stamp);
HolidayFileBytes writeHolidayFile(const HolidayTable& table, HolidayFormat format,
                                  const QDateTime& stamp);

struct MergeResult {
    bool fits = true;
    HolidayTable table; // the list with every entry merged, when they fit
    int added = 0;
    int renamed = 0;
    int newDates = 0; // entries on dates (year included) the list does not hold, each once
};

// Merges the entries one by one by the list's rules (a date in the list renames, another date is
// added), on a copy of `table`.
MergeResult mergeHolidays(const HolidayTable& table, const std::vector<HolidayEntry>& entries);

struct ImportResult {
    enum class Status { Imported, BadFile, TooMany };
    Status status = Status::Imported;
    HolidayTable table; // the new list when imported
    // One or two sentences for the user: what was imported and skipped, or why nothing was.
    QString message;
};

// Reads `bytes` as `format` and merges them into `table`. `shownName` names the file in the
// message; `year`, when given, keeps the entries of that year only.
ImportResult importHolidays(const HolidayTable& table, const QByteArray& bytes,
                            HolidayFormat format, const QString& shownName,
                            std::optional<int> year = std::nullopt);

// Reads a file to import, refusing what cannot be one (a folder, a device, more than
// kMaxImportBytes). Returns an empty string, or why it could not be read.
QString readImportFile(const QString& path, QByteArray& bytes);

} // namespace periodix
