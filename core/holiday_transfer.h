#pragma once
// Holidays to and from files other programs read and write: iCalendar (.ics) and CSV (.csv).
// A file is read whole into a list of dated names, then merged into the holiday list by the
// list's own rules; nothing is merged unless all of it fits. The window and the command line
// import and export through the same calls.

#include "core/holiday_list.h"
#include "core/result.h"
#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <array>
#include <functional>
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
    QByteArray name; // trimmed, not empty, at most kMaxHolidayNameBytes
    // Comes back every year on its month and day (an iCalendar event repeating yearly on its own
    // date), whatever year `day` is in.
    bool everyYear = false;
    // A day of an iCalendar event whose recurrence has no end (no UNTIL or COUNT): readIcsDays
    // gives its days up to the last year it expands to, which says nothing about the years the
    // calendar was made for.
    bool endless = false;
};

struct HolidayFileContents {
    std::vector<HolidayEntry> entries; // in file order
    int timedEvents = 0;               // events with a time of day, skipped
    int floatingEvents = 0; // events that do not come back on the same day each year, skipped
};

// A problem (Invalid) says what is wrong, naming the line or the event ("line 4: ...",
// "event 2 ("Easter"): ..."); nothing of such a file is used.
//
// The date forms a CSV file is read in. YYYY-MM-DD always; besides it, a locale's short date
// where it gives the day, the month and a four-digit year as numbers and cannot be read as
// another date: year first (2026/12/24 in Japanese), or day first with dots (24.12.2026 in
// German). Day first with slashes or dashes is never taken: 03/04/2026 is 3 April in one country
// and 4 March in another, and nothing in a file tells which.
class CsvDates {
public:
    // YYYY-MM-DD only.
    CsvDates() = default;
    // YYYY-MM-DD and, where it is a form above, the locale's short date.
    explicit CsvDates(const QLocale& locale);

    // The forms taken, for messages: "YYYY-MM-DD", or "YYYY-MM-DD or DD.MM.YYYY".
    QString forms() const;
    // Whether `text` has the shape of the locale's form (not necessarily a day that exists); its
    // year, month and day when it has.
    std::optional<std::array<int, 3>> readLocal(const QString& text) const;

private:
    enum class Order { None, DayFirst, YearFirst };
    Order order_ = Order::None;
    QChar separator_;
    bool closingSeparator_ = false; // "2026. 12. 24." in Hungarian
    QString shown_;                 // "DD.MM.YYYY"
};

// Header "date,name" (optional), then one holiday per line; RFC 4180 quoting; UTF-8. Fields are
// separated by commas, or by semicolons as spreadsheets write them where the comma is the
// decimal sign: the first line tells which. Dates in the forms of `dates`. A problem on the form
// of a line names the separator found and the one expected, and the date forms taken.
Result<HolidayFileContents> readHolidayCsv(const QByteArray& bytes, const CsvDates& dates = {});
// Every all-day event, one entry per day it lasts; a yearly event once.
Result<HolidayFileContents> readHolidayIcs(const QByteArray& bytes);
// Every day on which an all-day event falls: each day it lasts, in every occurrence of its
// recurrence (however it comes back, to the end of 2582; ics_recurrence.h). Events with a time
// of day are no holidays and are left out.
Result<std::vector<HolidayEntry>> readIcsDays(const QByteArray& bytes);
Result<HolidayFileContents> readHolidayFile(const QByteArray& bytes, HolidayFormat format,
                                            const CsvDates& dates = {});

// A name from a file, as the list keeps it: trimmed, in the system code page. A problem says
// what is wrong with it (empty, a control character, too long).
Result<QByteArray> holidayName(const QString& text);

// In list order, which an import takes back as the same list. A problem names a holiday whose
// name cannot be written; nothing is written then.
Result<QByteArray> writeHolidayCsv(const HolidayList& holidays);
// `stamp` is the time the file is written, in UTC.
Result<QByteArray> writeHolidayIcs(const HolidayList& holidays, const QDateTime& stamp);
Result<QByteArray> writeHolidayFile(const HolidayList& holidays, HolidayFormat format,
                                    const QDateTime& stamp);

// A file to import, read once: its holidays, and the years its dated ones fall in (those that
// come back every year on their own date aside).
struct ImportFile {
    HolidayFileContents contents;
    std::vector<int> years; // in order
    // A calendar of several years: a holiday named again in another year. Such a file is
    // imported for one year.
    bool severalYears = false;
};

// A problem (Invalid) says what is wrong with the file, as readHolidayFile does.
Result<ImportFile> readImport(const QByteArray& bytes, HolidayFormat format,
                              const CsvDates& dates = {});

// The year to offer when a calendar of several years is imported: this year if the file has it,
// else the first year after it, else the last.
int proposedYear(const std::vector<int>& years, int thisYear);

struct Imported {
    HolidayList holidays; // the new list
    // One or two sentences for the user: what was imported and skipped.
    QString message;
};

// Merges the holidays of `file` into `holidays`: one whose month and day the list holds (in any
// year) renames that holiday, any other is added. `shownName` names the file in the messages.
// `year`, when given, keeps the holidays of that year (and those that come back every year)
// only; a calendar of several years needs one. A problem says why nothing was imported, in whole
// sentences: no year chosen (Invalid), or no room (Full). The message after an import names the
// holidays of the year that fall on other days in other years of the file.
Result<Imported> importHolidays(const HolidayList& holidays, const ImportFile& file,
                                const QString& shownName, std::optional<int> year = std::nullopt);
// Asks the user which year of a calendar of several years (`years`, in order) to import,
// offering `proposed`; nothing when the user cancels.
using AskYear = std::function<std::optional<int>(const std::vector<int>& years, int proposed)>;

// The same, reading `bytes` as `format` first; the file's faults are problems too (Invalid). For
// a calendar of several years and no `year`, `ask` is asked, when there is one (a problem,
// Cancelled, when the user cancels). A CSV file's dates are read in the forms of `dates`.
Result<Imported> importHolidays(const HolidayList& holidays, const QByteArray& bytes,
                                HolidayFormat format, const QString& shownName,
                                std::optional<int> year = std::nullopt, const AskYear& ask = {},
                                const CsvDates& dates = {});

// Reads a file to import, refusing what cannot be one (a folder, a device, more than
// kMaxImportBytes). A problem (Missing, NotAFile, TooLarge, Unreadable) says why in words that
// follow "cannot read FILE: ".
Result<QByteArray> readImportFile(const QString& path);

// The holidays of the file at `path` merged into `holidays`: what both the holiday list and the
// command line do to import a file. `shownName` names the file as the user knows it. A problem
// from reading the file (Missing, NotAFile, TooLarge, Unreadable) gives the reason only, as
// readImportFile does; any other is whole sentences, as importHolidays gives them.
Result<Imported> importHolidayFile(const HolidayList& holidays, const QString& path,
                                   HolidayFormat format, const QString& shownName,
                                   std::optional<int> year = std::nullopt, const AskYear& ask = {},
                                   const CsvDates& dates = {});

// Writes `holidays` to the file at `path` in one step, in `format`: what both the holiday list
// and the command line do to export. Returns the message that says what was written ("Exported
// 3 holidays to "FILE"."); a problem says why nothing was, in words that follow "cannot export
// to FILE: ".
Result<QString> exportHolidayFile(const HolidayList& holidays, const QString& path,
                                  HolidayFormat format, const QDateTime& stamp);

// "no holidays", "1 holiday", "12 holidays".
QString holidayCount(qsizetype count);

} // namespace periodix
