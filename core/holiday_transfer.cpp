#include "core/holiday_transfer.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/holiday_file.h"
#include "core/iso_date.h"
#include "core/text.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace periodix {

std::optional<HolidayFormat> holidayFormatOf(const QString& fileName) {
    if (fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return HolidayFormat::Csv;
    if (fileName.endsWith(QLatin1String(".ics"), Qt::CaseInsensitive))
        return HolidayFormat::Ics;
    return std::nullopt;
}

Result<QByteArray> holidayName(const QString& text) {
    const auto invalid = [](QString message) {
        return Problem{Problem::Cause::Invalid, std::move(message)};
    };
    const QString name = trimmed(text);
    if (name.isEmpty())
        return invalid(QCoreApplication::translate("HolidayTransfer", "the name is empty"));
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return invalid(QCoreApplication::translate(
                "HolidayTransfer", "the name holds a control character (such as a line "
                                   "break or a tab)"));
    const QByteArray bytes = fromDisplay(name);
    if (toDisplay(bytes) != name)
        return invalid(QCoreApplication::translate(
            "HolidayTransfer", "the name holds characters the system's code page cannot hold"));
    if (bytes.size() > kMaxHolidayNameBytes)
        return invalid(QCoreApplication::translate("HolidayTransfer",
                                                   "the name is %1 bytes long; at most %2 fit")
                           .arg(bytes.size())
                           .arg(kMaxHolidayNameBytes));
    return bytes;
}

Result<HolidayFileContents> readHolidayFile(const QByteArray& bytes, HolidayFormat format,
                                            const CsvDates& dates) {
    return format == HolidayFormat::Csv ? readHolidayCsv(bytes, dates) : readHolidayIcs(bytes);
}

Result<QByteArray> writeHolidayFile(const HolidayList& holidays, HolidayFormat format,
                                    const QDateTime& stamp) {
    return format == HolidayFormat::Csv ? writeHolidayCsv(holidays)
                                        : writeHolidayIcs(holidays, stamp);
}

QString holidayCount(qsizetype count) {
    if (count == 0)
        return QCoreApplication::translate("HolidayTransfer", "no holidays");
    if (count == 1)
        return QCoreApplication::translate("HolidayTransfer", "1 holiday");
    return QCoreApplication::translate("HolidayTransfer", "%1 holidays").arg(count);
}

namespace {

// A holiday of the list that an import put on another day and month.
struct Move {
    QByteArray name;
    DayNumber from = 0;
    DayNumber to = 0;
};

struct Merged {
    bool fits = true;
    HolidayList holidays; // the list with every entry merged, when they fit
    int added = 0;
    int renamed = 0;
    int unchanged = 0;
    int newDays = 0;         // months and days the list does not hold, each once
    std::vector<Move> moves; // in the file's order
    // Names the list held on other days and months that the file gives more than once, or the
    // list holds more than once: added, or given to the holiday on their day, as any other.
    QStringList repeated;
};

// Month and day, as one number.
int monthDay(DayNumber day) {
    const std::chrono::year_month_day ymd = civilOf(day);
    return int(unsigned(ymd.month())) * 32 + int(unsigned(ymd.day()));
}

// Merges the entries one by one, on a copy of `holidays`: an entry whose month and day the list
// holds (in any year) gives that holiday its name, so that a holiday never takes two places and
// a file imported twice changes nothing; any other is added, and the list kept in order. Of the
// file's entries on one month and day, the first counts.
//
// A holiday has moved when the file gives its name on another month and day (Easter Monday of
// another year): the list's holiday of that name leaves its old day for the new one, rather than
// stay there beside a second one. Only a name that both the list and the file give once is
// moved; a name given more than once (substitute days, bridge days) cannot tell which holiday
// went where.
Merged mergeHolidays(const HolidayList& holidays, const std::vector<HolidayEntry>& entries) {
    Merged result;
    std::map<QByteArray, int> inList;
    std::map<QByteArray, int> inFile;
    for (const Holiday& holiday : holidays)
        ++inList[holiday.name];
    for (const HolidayEntry& entry : entries)
        ++inFile[entry.name];

    // The holidays that move leave their old days first; each comes back on its new day below.
    HolidayList kept = holidays;
    std::set<const HolidayEntry*> moving;
    {
        std::set<int> firsts; // months and days of the file, each set by its first entry
        for (const HolidayEntry& entry : entries) {
            if (!firsts.insert(monthDay(entry.day)).second || inFile[entry.name] != 1 ||
                inList[entry.name] != 1)
                continue;
            const auto old = std::find_if(kept.begin(), kept.end(), [&](const Holiday& holiday) {
                return holiday.name == entry.name;
            });
            if (monthDay(old->day) == monthDay(entry.day))
                continue;
            result.moves.push_back(Move{entry.name, old->day, entry.day});
            moving.insert(&entry);
            kept.erase(old);
        }
    }
    for (const HolidayEntry& entry : entries) {
        const QString name = toDisplay(entry.name);
        if (inList[entry.name] > 0 && (inFile[entry.name] > 1 || inList[entry.name] > 1) &&
            !result.repeated.contains(name) &&
            std::none_of(holidays.begin(), holidays.end(), [&](const Holiday& holiday) {
                return holiday.name == entry.name && monthDay(holiday.day) == monthDay(entry.day);
            }))
            result.repeated << name;
    }

    result.holidays = kept;
    std::set<int> held;
    for (const Holiday& holiday : kept)
        held.insert(monthDay(holiday.day));
    for (const HolidayEntry& entry : entries)
        if (held.insert(monthDay(entry.day)).second && !moving.contains(&entry))
            ++result.newDays; // a holiday that moves takes the place it leaves

    std::set<int> merged; // months and days an entry of the file has set
    std::vector<const HolidayEntry*> renaming;
    for (const HolidayEntry& entry : entries) {
        const int key = monthDay(entry.day);
        // A day the file names twice keeps what it said first.
        if (!merged.insert(key).second) {
            ++result.unchanged;
        } else if (std::any_of(kept.begin(), kept.end(), [key](const Holiday& holiday) {
                       return monthDay(holiday.day) == key;
                   })) {
            renaming.push_back(&entry);
        } else if (addHoliday(result.holidays, entry.day, entry.name) == AddOutcome::Full) {
            result.fits = false;
            result.holidays = holidays;
            return result;
        } else if (!moving.contains(&entry)) {
            ++result.added;
        }
    }
    // Renamed once every addition has sorted the list: the sort exchanges two holidays on one
    // month and day, and the name must go to the one met on that day (the first) in the end.
    for (const HolidayEntry* entry : renaming) {
        const int key = monthDay(entry->day);
        const auto met =
            std::find_if(result.holidays.begin(), result.holidays.end(),
                         [key](const Holiday& holiday) { return monthDay(holiday.day) == key; });
        if (moving.contains(entry)) {
            met->name = entry->name; // moved onto the day of another holiday, which it replaces
        } else if (met->name == entry->name) {
            ++result.unchanged;
        } else {
            met->name = entry->name;
            ++result.renamed;
        }
    }
    return result;
}

// The names of `year` that fall on another month and day in another year of the file: holidays
// that move, which one year's date cannot stand for.
QStringList movingNames(const std::vector<HolidayEntry>& entries, int year) {
    std::map<QByteArray, std::set<int>> daysOf;
    for (const HolidayEntry& entry : entries)
        if (!entry.everyYear)
            daysOf[entry.name].insert(monthDay(entry.day));
    QStringList names;
    for (const HolidayEntry& entry : entries) {
        const QString name = toDisplay(entry.name);
        if (!entry.everyYear && yearOf(entry.day) == year && daysOf[entry.name].size() > 1 &&
            !names.contains(name))
            names << name;
    }
    return names;
}

// "29 March", in the default locale's words and order.
QString dayAndMonth(DayNumber day) {
    //: The form of a day and month without the year (QDate's format letters): "d. MMMM" in
    //: German.
    return QLocale().toString(toQDate(day),
                              QCoreApplication::translate("HolidayTransfer", "d MMMM"));
}

// A text of this file's context marked with QT_TRANSLATE_NOOP, in the language of the windows.
QString translated(const char* text) {
    return QCoreApplication::translate("HolidayTransfer", text);
}

// "a", "a and b", "a, b and c".
QString listed(const QStringList& items) {
    if (items.isEmpty())
        return {};
    QString list = items.first();
    for (qsizetype i = 1; i < items.size(); ++i)
        list = (i + 1 < items.size() ? QCoreApplication::translate("HolidayTransfer", "%1, %2")
                                     : QCoreApplication::translate("HolidayTransfer", "%1 and %2"))
                   .arg(list, items.at(i));
    return list;
}

// `one` for a count of 1, else `many` with the count for %1; both marked for translation.
QString counted(qint64 n, const char* one, const char* many) {
    return n == 1 ? translated(one) : translated(many).arg(n);
}

QString holidaysCounted(qint64 n) {
    return counted(n, QT_TRANSLATE_NOOP("HolidayTransfer", "1 holiday"),
                   QT_TRANSLATE_NOOP("HolidayTransfer", "%1 holidays"));
}

// " Skipped 2 timed events and 1 event that ...", or nothing.
QString skipped(const HolidayFileContents& contents) {
    QStringList parts;
    if (contents.timedEvents > 0)
        parts << counted(contents.timedEvents,
                         QT_TRANSLATE_NOOP("HolidayTransfer", "1 timed event"),
                         QT_TRANSLATE_NOOP("HolidayTransfer", "%1 timed events"));
    if (contents.floatingEvents > 0)
        parts << counted(contents.floatingEvents,
                         QT_TRANSLATE_NOOP("HolidayTransfer", "1 event that does not come back on "
                                                              "the same day every year"),
                         QT_TRANSLATE_NOOP("HolidayTransfer", "%1 events that do not come back on "
                                                              "the same day every year"));
    if (parts.isEmpty())
        return {};
    return QCoreApplication::translate("HolidayTransfer", " Skipped %1.").arg(listed(parts));
}

} // namespace

Result<ImportFile> readImport(const QByteArray& bytes, HolidayFormat format,
                              const CsvDates& dates) {
    Result<HolidayFileContents> read = readHolidayFile(bytes, format, dates);
    if (!read)
        return read.problem();
    ImportFile file;
    file.contents = std::move(*read);
    std::set<int> years;
    std::map<QByteArray, std::set<int>> yearsOf;
    for (const HolidayEntry& entry : file.contents.entries) {
        if (entry.everyYear)
            continue;
        years.insert(yearOf(entry.day));
        yearsOf[entry.name].insert(yearOf(entry.day));
    }
    file.years.assign(years.begin(), years.end());
    // A list exported by Periodix keeps each holiday under the year it was entered in, each name
    // once: that is an annual list, imported whole. A calendar of several years names its
    // holidays again in each year.
    file.severalYears = std::any_of(yearsOf.begin(), yearsOf.end(),
                                    [](const auto& name) { return name.second.size() > 1; });
    return file;
}

int proposedYear(const std::vector<int>& years, int thisYear) {
    const auto after = std::lower_bound(years.begin(), years.end(), thisYear);
    if (after != years.end())
        return *after; // this year, or else the first after it
    return years.empty() ? thisYear : years.back();
}

QString severalYearsMessage(const QString& shownName, const std::vector<int>& years) {
    QStringList shown;
    for (const int year : years)
        shown << QString::number(year);
    return QStringLiteral("Cannot import \"%1\" as it is: it is a calendar of the years %2, and "
                          "the holiday list keeps one date a holiday for every year. Choose the "
                          "year to import with --year, or count with the calendar itself "
                          "(--calendar). Nothing was imported.")
        .arg(shownName, listed(shown));
}

Result<Imported> importHolidays(const HolidayList& holidays, const ImportFile& file,
                                const QString& shownName, std::optional<int> year) {
    HolidayFileContents contents = file.contents;
    QString ofYear;
    if (year) {
        // Holidays that come back every year on their own date are kept whatever the year.
        std::erase_if(contents.entries, [&](const HolidayEntry& entry) {
            return !entry.everyYear && yearOf(entry.day) != *year;
        });
        ofYear = QCoreApplication::translate("HolidayTransfer", " of %1")
                     .arg(*year, 4, 10, QLatin1Char('0'));
    } else if (file.severalYears) {
        return Problem{Problem::Cause::Invalid, severalYearsMessage(shownName, file.years)};
    }
    const auto entries = qint64(contents.entries.size());
    if (entries == 0)
        return Imported{holidays, QCoreApplication::translate(
                                      "HolidayTransfer", "\"%1\" holds no holidays%2; nothing was "
                                                         "imported.")
                                          .arg(shownName, ofYear) +
                                      skipped(contents)};

    Merged merged = mergeHolidays(holidays, contents.entries);
    if (!merged.fits) {
        const auto count = qsizetype(holidays.size());
        return Problem{Problem::Cause::Full,
                       QCoreApplication::translate(
                           "HolidayTransfer",
                           "Cannot import \"%1\": it holds %2%3, %4 on days the list does not "
                           "hold, and the list has room for %5 more (it holds %6 of %7). Nothing "
                           "was imported.")
                           .arg(shownName, holidaysCounted(entries), ofYear)
                           .arg(merged.newDays)
                           .arg(kMaxHolidays - count)
                           .arg(count)
                           .arg(kMaxHolidays)};
    }
    QString message;
    if (merged.moves.empty())
        message = merged.unchanged > 0
                      ? QCoreApplication::translate("HolidayTransfer",
                                                    "Imported %1%2 from \"%3\": %4 added, %5 "
                                                    "renamed, %6 already in the list.")
                      : QCoreApplication::translate(
                            "HolidayTransfer", "Imported %1%2 from \"%3\": %4 added, %5 renamed.");
    else
        message = merged.unchanged > 0
                      ? QCoreApplication::translate("HolidayTransfer",
                                                    "Imported %1%2 from \"%3\": %4 added, %5 "
                                                    "renamed, %7 moved, %6 already in the list.")
                      : QCoreApplication::translate(
                            "HolidayTransfer",
                            "Imported %1%2 from \"%3\": %4 added, %5 renamed, %7 moved.");
    message = message.arg(holidaysCounted(entries), ofYear, shownName)
                  .arg(merged.added)
                  .arg(merged.renamed);
    if (merged.unchanged > 0)
        message = message.arg(merged.unchanged);
    if (!merged.moves.empty())
        message = message.arg(merged.moves.size());
    message += skipped(contents);
    if (!merged.moves.empty()) {
        QStringList moves;
        for (const Move& move : merged.moves)
            moves << QCoreApplication::translate("HolidayTransfer", "%1 moved from %2 to %3")
                         .arg(toDisplay(move.name), dayAndMonth(move.from), dayAndMonth(move.to));
        message += QCoreApplication::translate("HolidayTransfer", " %1.").arg(listed(moves));
    }
    if (!merged.repeated.isEmpty())
        message += (merged.repeated.size() == 1
                        ? QCoreApplication::translate(
                              "HolidayTransfer",
                              " %1 names more than one holiday, so it was not moved: check the "
                              "list for days it no longer falls on.")
                        : QCoreApplication::translate(
                              "HolidayTransfer",
                              " %1 name more than one holiday each, so they were not moved: "
                              "check the list for days they no longer fall on."))
                       .arg(listed(merged.repeated));
    if (year) {
        const QStringList moving = movingNames(file.contents.entries, *year);
        if (!moving.isEmpty())
            message += (moving.size() == 1
                            ? QCoreApplication::translate(
                                  "HolidayTransfer",
                                  " %1 falls on another day each year: import again for another "
                                  "year, or keep the file as a calendar, which counts each "
                                  "year's own dates (\"Calendars…\" in the holiday list's "
                                  "menu, or periodix calendars add \"%2\").")
                            : QCoreApplication::translate(
                                  "HolidayTransfer",
                                  " %1 fall on another day each year: import again for another "
                                  "year, or keep the file as a calendar, which counts each "
                                  "year's own dates (\"Calendars…\" in the holiday list's "
                                  "menu, or periodix calendars add \"%2\")."))
                           .arg(listed(moving), shownName);
    }
    return Imported{std::move(merged.holidays), message};
}

Result<Imported> importHolidays(const HolidayList& holidays, const QByteArray& bytes,
                                HolidayFormat format, const QString& shownName,
                                std::optional<int> year, const AskYear& ask,
                                const CsvDates& dates) {
    const Result<ImportFile> file = readImport(bytes, format, dates);
    if (!file)
        return Problem{Problem::Cause::Invalid,
                       QCoreApplication::translate(
                           "HolidayTransfer", "Cannot import \"%1\": %2. Nothing was imported.")
                           .arg(shownName, file.message())};
    if (!year && file->severalYears && ask) {
        year = ask(file->years, proposedYear(file->years, today().year()));
        if (!year)
            return Problem{Problem::Cause::Cancelled,
                           QCoreApplication::translate("HolidayTransfer", "Nothing was imported.")};
    }
    return importHolidays(holidays, *file, shownName, year);
}

Result<QByteArray> readImportFile(const QString& path) {
    Result<std::optional<QByteArray>> file = readWholeFile(path, kMaxImportBytes);
    if (!file) {
        if (file.cause() == Problem::Cause::TooLarge)
            return Problem{
                Problem::Cause::TooLarge,
                QCoreApplication::translate("HolidayTransfer", "it is larger than %1 MiB")
                    .arg(kMaxImportBytes >> 20)};
        return file.problem();
    }
    if (!*file)
        return Problem{Problem::Cause::Missing,
                       QCoreApplication::translate("HolidayTransfer", "there is no such file")};
    return std::move(**file);
}

Result<Imported> importHolidayFile(const HolidayList& holidays, const QString& path,
                                   HolidayFormat format, const QString& shownName,
                                   std::optional<int> year, const AskYear& ask,
                                   const CsvDates& dates) {
    const Result<QByteArray> bytes = readImportFile(path);
    if (!bytes)
        return bytes.problem();
    return importHolidays(holidays, *bytes, format, shownName, year, ask, dates);
}

Result<QString> exportHolidayFile(const HolidayList& holidays, const QString& path,
                                  HolidayFormat format, const QDateTime& stamp) {
    // Every folder's holiday list has this name, and a window may have it open: an export
    // written over it would leave a list no copy of the program can read.
    if (QFileInfo(fileBehind(path)).fileName() == QLatin1String(kHolidayFileName))
        return Problem{Problem::Cause::NotAFile,
                       QCoreApplication::translate(
                           "HolidayTransfer", "it is a holiday list (%1), not a file to export to")
                           .arg(QLatin1String(kHolidayFileName))};
    const Result<QByteArray> written = writeHolidayFile(holidays, format, stamp);
    if (!written)
        return written.problem();
    if (const Result<void> saved = writeFileOrStream(path, *written); !saved)
        return saved.problem();
    return QCoreApplication::translate("HolidayTransfer", "Exported %1 to \"%2\".")
        .arg(holidayCount(qsizetype(holidays.size())), path);
}

} // namespace periodix
