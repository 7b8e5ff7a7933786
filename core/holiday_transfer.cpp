#include "core/holiday_transfer.h"

#include "core/files.h"
#include "core/holiday_editing.h"
#include "core/iso_date.h"
#include "core/text.h"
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

QString takeHolidayName(const QString& text, AnsiString& name) {
    const QString trimmed = Trim(text);
    if (trimmed.isEmpty())
        return QStringLiteral("the name is empty");
    for (const QChar c : trimmed)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("the name holds a control character (such as a line break or "
                                  "a tab)");
    const AnsiString bytes = fromDisplay(trimmed);
    if (toDisplay(bytes) != trimmed)
        return QStringLiteral("the name holds characters the system's code page cannot hold");
    if (bytes.size() > kMaxHolidayNameBytes)
        return QStringLiteral("the name is %1 bytes long; at most %2 fit")
            .arg(bytes.size())
            .arg(kMaxHolidayNameBytes);
    name = bytes;
    return {};
}

HolidayFileContents readHolidayFile(const QByteArray& bytes, HolidayFormat format) {
    return format == HolidayFormat::Csv ? readHolidayCsv(bytes) : readHolidayIcs(bytes);
}

HolidayFileBytes writeHolidayFile(const HolidayTable& table, HolidayFormat format,
                                  const QDateTime& stamp) {
    return format == HolidayFormat::Csv ? writeHolidayCsv(table) : writeHolidayIcs(table, stamp);
}

MergeResult mergeHolidays(const HolidayTable& table, const std::vector<HolidayEntry>& entries) {
    MergeResult result;
    result.table = table;
    std::set<DayNumber> held;
    for (int i = 1; i <= std::min<int>(table.HolidayCount, HolidayTable::kMaxHolidays); ++i)
        held.insert(wholeDay(table.HolidayDates[std::size_t(i)]));
    for (const HolidayEntry& entry : entries)
        if (held.insert(entry.day).second)
            ++result.newDates;

    for (const HolidayEntry& entry : entries) {
        switch (addHoliday(result.table, TDateTime(entry.day), entry.name)) {
        case AddOutcome::Added:
            ++result.added;
            break;
        case AddOutcome::Renamed:
            ++result.renamed;
            break;
        case AddOutcome::Full:
            result.fits = false;
            result.table = table;
            return result;
        }
    }
    return result;
}

namespace {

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

ImportResult importHolidays(const HolidayTable& table, const QByteArray& bytes,
                            HolidayFormat format, const QString& shownName,
                            std::optional<int> year) {
    ImportResult result;
    result.table = table;
    HolidayFileContents contents = readHolidayFile(bytes, format);
    if (!contents.problem.isEmpty()) {
        result.status = ImportResult::Status::BadFile;
        result.message = QStringLiteral("Cannot import \"%1\": %2. Nothing was imported.")
                             .arg(shownName, contents.problem);
        return result;
    }
    QString ofYear;
    if (year) {
        std::erase_if(contents.entries, [&](const HolidayEntry& entry) {
            return int(std::chrono::year_month_day{toSysDays(entry.day)}.year()) != *year;
        });
        ofYear = QStringLiteral(" of %1").arg(*year, 4, 10, QLatin1Char('0'));
    }
    const auto entries = qint64(contents.entries.size());
    if (entries == 0) {
        result.message = QStringLiteral("\"%1\" holds no holidays%2; nothing was imported.")
                             .arg(shownName, ofYear) +
                         skipped(contents);
        return result;
    }

    const MergeResult merged = mergeHolidays(table, contents.entries);
    if (!merged.fits) {
        const int count = std::clamp<int>(table.HolidayCount, 0, HolidayTable::kMaxHolidays);
        result.status = ImportResult::Status::TooMany;
        result.message =
            QStringLiteral("Cannot import \"%1\": it holds %2%3, %4 on dates the list does not "
                           "hold, and the list has room for %5 more (it holds %6 of %7). Nothing "
                           "was imported.")
                .arg(shownName, counted(entries, "holiday", "holidays"), ofYear)
                .arg(merged.newDates)
                .arg(HolidayTable::kMaxHolidays - count)
                .arg(count)
                .arg(HolidayTable::kMaxHolidays);
        return result;
    }
    result.table = merged.table;
    result.message = QStringLiteral("Imported %1%2 from \"%3\": %4 added, %5 renamed.")
                         .arg(counted(entries, "holiday", "holidays"), ofYear, shownName)
                         .arg(merged.added)
                         .arg(merged.renamed) +
                     skipped(contents);
    return result;
}

QString readImportFile(const QString& path, QByteArray& bytes) {
    WholeFile file = readWholeFile(path, kMaxImportBytes);
    switch (file.outcome) {
    case WholeFile::Outcome::Read:
        bytes = std::move(file.bytes);
        return {};
    case WholeFile::Outcome::Missing:
        return QStringLiteral("there is no such file");
    case WholeFile::Outcome::NotAFile:
        return QStringLiteral("it is not a file");
    case WholeFile::Outcome::TooLarge:
        return QStringLiteral("it is larger than %1 MiB").arg(kMaxImportBytes >> 20);
    case WholeFile::Outcome::Failed:
        break;
    }
    return file.reason;
}

} // namespace periodix
