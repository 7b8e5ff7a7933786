#include "core/holiday_transfer.h"

#include "core/files.h"
#include "core/holiday_file.h"
#include "core/iso_date.h"
#include "core/text.h"
#include <QFileInfo>
#include <QStringDecoder>
#include <set>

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
        return invalid(QStringLiteral("the name is empty"));
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return invalid(QStringLiteral("the name holds a control character (such as a line "
                                          "break or a tab)"));
    const QByteArray bytes = fromDisplay(name);
    if (toDisplay(bytes) != name)
        return invalid(
            QStringLiteral("the name holds characters the system's code page cannot hold"));
    if (bytes.size() > kMaxHolidayNameBytes)
        return invalid(QStringLiteral("the name is %1 bytes long; at most %2 fit")
                           .arg(bytes.size())
                           .arg(kMaxHolidayNameBytes));
    return bytes;
}

Result<HolidayFileContents> readHolidayFile(const QByteArray& bytes, HolidayFormat format) {
    return format == HolidayFormat::Csv ? readHolidayCsv(bytes) : readHolidayIcs(bytes);
}

Result<QByteArray> writeHolidayFile(const HolidayList& holidays, HolidayFormat format,
                                    const QDateTime& stamp) {
    return format == HolidayFormat::Csv ? writeHolidayCsv(holidays)
                                        : writeHolidayIcs(holidays, stamp);
}

QString holidayCount(qsizetype count) {
    if (count == 0)
        return QStringLiteral("no holidays");
    if (count == 1)
        return QStringLiteral("1 holiday");
    return QStringLiteral("%1 holidays").arg(count);
}

namespace {

struct Merged {
    bool fits = true;
    HolidayList holidays; // the list with every entry merged, when they fit
    int added = 0;
    int renamed = 0;
    int newDates = 0; // entries on dates (year included) the list does not hold, each once
};

// Merges the entries one by one by the list's rules (a date in the list renames, another date is
// added), on a copy of `holidays`.
Merged mergeHolidays(const HolidayList& holidays, const std::vector<HolidayEntry>& entries) {
    Merged result;
    result.holidays = holidays;
    std::set<DayNumber> held;
    for (const Holiday& holiday : holidays)
        held.insert(holiday.day);
    for (const HolidayEntry& entry : entries)
        if (held.insert(entry.day).second)
            ++result.newDates;

    for (const HolidayEntry& entry : entries) {
        switch (addHoliday(result.holidays, entry.day, entry.name)) {
        case AddOutcome::Added:
            ++result.added;
            break;
        case AddOutcome::Renamed:
            ++result.renamed;
            break;
        case AddOutcome::Full:
            result.fits = false;
            result.holidays = holidays;
            return result;
        }
    }
    return result;
}

QString counted(qint64 n, const char* one, const char* many) {
    return n == 1 ? QStringLiteral("1 %1").arg(QLatin1String(one))
                  : QStringLiteral("%1 %2").arg(n).arg(QLatin1String(many));
}

// " Skipped 2 timed events and 1 event that ...", or nothing.
QString skipped(const HolidayFileContents& contents) {
    QStringList parts;
    if (contents.timedEvents > 0)
        parts << counted(contents.timedEvents, "timed event", "timed events");
    if (contents.floatingEvents > 0)
        parts << counted(contents.floatingEvents, "event", "events") +
                     (contents.floatingEvents == 1
                          ? QStringLiteral(" that does not come back on the same day every year")
                          : QStringLiteral(" that do not come back on the same day every year"));
    if (parts.isEmpty())
        return {};
    return QStringLiteral(" Skipped ") + parts.join(QStringLiteral(" and ")) + QLatin1Char('.');
}

} // namespace

Result<Imported> importHolidays(const HolidayList& holidays, const QByteArray& bytes,
                                HolidayFormat format, const QString& shownName,
                                std::optional<int> year) {
    Result<HolidayFileContents> read = readHolidayFile(bytes, format);
    if (!read)
        return Problem{Problem::Cause::Invalid,
                       QStringLiteral("Cannot import \"%1\": %2. Nothing was imported.")
                           .arg(shownName, read.message())};
    HolidayFileContents& contents = *read;
    QString ofYear;
    if (year) {
        std::erase_if(contents.entries,
                      [&](const HolidayEntry& entry) { return yearOf(entry.day) != *year; });
        ofYear = QStringLiteral(" of %1").arg(*year, 4, 10, QLatin1Char('0'));
    }
    const auto entries = qint64(contents.entries.size());
    if (entries == 0)
        return Imported{holidays, QStringLiteral("\"%1\" holds no holidays%2; nothing was "
                                                 "imported.")
                                          .arg(shownName, ofYear) +
                                      skipped(contents)};

    Merged merged = mergeHolidays(holidays, contents.entries);
    if (!merged.fits) {
        const auto count = qsizetype(holidays.size());
        return Problem{
            Problem::Cause::Full,
            QStringLiteral("Cannot import \"%1\": it holds %2%3, %4 on dates the list does not "
                           "hold, and the list has room for %5 more (it holds %6 of %7). Nothing "
                           "was imported.")
                .arg(shownName, counted(entries, "holiday", "holidays"), ofYear)
                .arg(merged.newDates)
                .arg(kMaxHolidays - count)
                .arg(count)
                .arg(kMaxHolidays)};
    }
    return Imported{std::move(merged.holidays),
                    QStringLiteral("Imported %1%2 from \"%3\": %4 added, %5 renamed.")
                            .arg(counted(entries, "holiday", "holidays"), ofYear, shownName)
                            .arg(merged.added)
                            .arg(merged.renamed) +
                        skipped(contents)};
}

Result<QByteArray> readImportFile(const QString& path) {
    Result<std::optional<QByteArray>> file = readWholeFile(path, kMaxImportBytes);
    if (!file) {
        if (file.cause() == Problem::Cause::TooLarge)
            return Problem{Problem::Cause::TooLarge,
                           QStringLiteral("it is larger than %1 MiB").arg(kMaxImportBytes >> 20)};
        return file.problem();
    }
    if (!*file)
        return Problem{Problem::Cause::Missing, QStringLiteral("there is no such file")};
    return std::move(**file);
}

Result<Imported> importHolidayFile(const HolidayList& holidays, const QString& path,
                                   HolidayFormat format, const QString& shownName,
                                   std::optional<int> year) {
    const Result<QByteArray> bytes = readImportFile(path);
    if (!bytes)
        return bytes.problem();
    return importHolidays(holidays, *bytes, format, shownName, year);
}

Result<QString> exportHolidayFile(const HolidayList& holidays, const QString& path,
                                  HolidayFormat format, const QDateTime& stamp) {
    // Every folder's holiday list has this name, and a window may have it open: an export
    // written over it would leave a list no copy of the program can read.
    if (QFileInfo(fileBehind(path)).fileName() == QLatin1String(kHolidayFileName))
        return Problem{Problem::Cause::NotAFile,
                       QStringLiteral("it is a holiday list (%1), not a file to export to")
                           .arg(QLatin1String(kHolidayFileName))};
    const Result<QByteArray> written = writeHolidayFile(holidays, format, stamp);
    if (!written)
        return written.problem();
    if (const Result<void> saved = writeFileOrStream(path, *written); !saved)
        return saved.problem();
    return QStringLiteral("Exported %1 to \"%2\".")
        .arg(holidayCount(qsizetype(holidays.size())), path);
}

} // namespace periodix
