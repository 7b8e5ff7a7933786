/*
 * Keeps copies of calendar files in a folder, reads them back and joins their days into one
 * ordered list for counting. Reading goes through readKept, which takes the days from a compact
 * form when its stamp matches the calendar file, and otherwise parses the calendar and writes the
 * compact form anew. CalendarSet merges each calendar into two parallel arrays, the days and the
 * index of the calendar each came from. The changing functions take the folder's lock before they
 * look at what is kept, and keepCalendar undoes its write of the calendar when the annual list
 * cannot be saved after it.
 */
#include "core/kept_calendars.h"

#include "core/data_folder.h"
#include "core/files.h"
#include "core/folder_lock.h"
#include "core/holiday_file.h"
#include "core/holiday_transfer.h"
#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <set>

namespace periodix {

namespace {

// The compact form of a calendar's days: a header that names the calendar's file as it was when
// the form was made (its size and time), the reach, then each day with its name.
constexpr quint32 kCompactMagic = 0x50584344; // "PXCD"
// Must be raised whenever encodeCompact writes something else: decodeCompact refuses other
// versions, and readKept then makes the form again from the calendar.
constexpr quint16 kCompactVersion = 1;
// A compact form is never larger than this: a calendar holds at most 100,000 holidays.
constexpr qint64 kCompactLimit = 64 * 1024 * 1024;

// "de.ics" gives ".de.ics.days"; the leading dot keeps the form out of keptNames.
QString compactPath(const QString& calendars, const QString& name) {
    return QDir(calendars).filePath(QLatin1Char('.') + name + QStringLiteral(".days"));
}

// What tells one state of a calendar file from another; a size of -1 stands for a file that does
// not exist.
struct FileStamp {
    qint64 size = -1;
    qint64 modified = 0; // milliseconds since the epoch
};

FileStamp stampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

// The order and width of the fields here must match the reading in decodeCompact. The stream
// version is fixed so that the bytes do not depend on the Qt in use. The header takes 35 bytes;
// each holiday adds 4 for the day, 4 for the length of its name and the name itself, so "Easter"
// takes 14.
QByteArray encodeCompact(const Calendar& calendar, const FileStamp& source) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kCompactMagic << kCompactVersion << source.size << source.modified
        << calendar.reach.everyYear << qint32(calendar.reach.firstYear)
        << qint32(calendar.reach.lastYear) << quint32(calendar.holidays.size());
    for (const Holiday& holiday : calendar.holidays)
        out << qint32(holiday.day) << holiday.name;
    return bytes;
}

// The calendar of a compact form made from a file of `source`'s size and time; nothing when the
// form is missing, damaged, or made from another file.
std::optional<Calendar> decodeCompact(const QByteArray& bytes, const FileStamp& source) {
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    FileStamp made;
    Calendar calendar;
    qint32 first = 0;
    qint32 last = 0;
    quint32 count = 0;
    in >> magic >> version >> made.size >> made.modified >> calendar.reach.everyYear >> first >>
        last >> count;
    // A holiday takes at least 8 bytes, so a form of 800 bytes cannot hold more than 100. Checking
    // this before reserve keeps a damaged count from asking for a huge amount of memory.
    if (in.status() != QDataStream::Ok || magic != kCompactMagic || version != kCompactVersion ||
        made.size != source.size || made.modified != source.modified ||
        qint64(count) > bytes.size() / 8)
        return std::nullopt;
    calendar.reach.firstYear = first;
    calendar.reach.lastYear = last;
    calendar.holidays.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        qint32 day = 0;
        QByteArray name;
        in >> day >> name;
        // Days must rise strictly, because CalendarSet::add merges ordered lists that hold one
        // holiday a day.
        if (in.status() != QDataStream::Ok || day < kFirstDay || day > kLastDay ||
            (!calendar.holidays.empty() && calendar.holidays.back().day >= day))
            return std::nullopt;
        calendar.holidays.push_back({day, std::move(name), std::nullopt});
    }
    // Bytes left over after the last holiday mean that the form is not what encodeCompact wrote.
    if (!in.atEnd())
        return std::nullopt;
    return calendar;
}

// A kept calendar read for counting: from its compact form while that is newer than the
// calendar and sound; else from the calendar itself, making the compact form again (where the
// folder cannot be written, the calendar is read every time).
Result<Calendar> readKept(const QString& calendars, const QString& name) {
    const QString path = QDir(calendars).filePath(name);
    const QString compact = compactPath(calendars, name);
    // Taken before the calendar is read: if the file changes in between, the form made below
    // carries the old stamp and is refused next time, instead of passing old days off as new.
    const FileStamp source = stampOf(path);
    const QFileInfo compactInfo(compact);
    // An equal time is accepted, as decodeCompact still compares the stamp inside the form. A
    // missing calendar skips the form, so its days are not counted from a leftover.
    if (source.size >= 0 && compactInfo.isFile() &&
        compactInfo.lastModified().toMSecsSinceEpoch() >= source.modified) {
        const Result<std::optional<QByteArray>> bytes = readWholeFile(compact, kCompactLimit);
        // Each failure on this path, whether unreadable, gone or refused by decodeCompact, falls
        // through to the calendar itself and is not reported.
        if (bytes && *bytes)
            if (std::optional<Calendar> calendar = decodeCompact(**bytes, source))
                return std::move(*calendar);
    }
    Result<Calendar> calendar = readCalendarFileWithReach(path);
    if (calendar) [[maybe_unused]]
        const Result<void> written = writeFileAtomically(compact, encodeCompact(*calendar, source));
    return calendar;
}

// The names of the calendars kept in `calendars`, in order.
QStringList keptNames(const QString& calendars) {
    QDir dir(calendars);
    QStringList names;
    // Sorting by name fixes the order in which loadKeptCalendars adds the calendars, and so which
    // of them gives the holiday on a day that two hold.
    for (const QString& name : dir.entryList({QStringLiteral("*.ics"), QStringLiteral("*.csv")},
                                             QDir::Files | QDir::Readable, QDir::Name))
        if (!name.startsWith(QLatin1Char('.')))
            names << name;
    return names;
}

// 2026 and 2028 give "2026–2028"; 2026 twice gives "2026".
QString yearsText(int first, int last) {
    return first == last ? QString::number(first)
                         : QStringLiteral("%1\u2013%2").arg(first).arg(last);
}

// Takes the folder's lock unless the caller holds it.
Result<void> lockFolder(FolderLock& lock, FolderLocking locking) {
    if (locking == FolderLocking::HeldByCaller)
        return {};
    return lock.tryLock();
}

// `what` comes with the name already filled in and one marker still open, which takes the reason.
Problem cannotWrite(const QString& what, const QString& reason) {
    return Problem{Problem::Cause::Unwritable, what.arg(reason)};
}

} // namespace

QString calendarFolder(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(kCalendarFolderName));
}

// Merges two ordered lists in one pass, building days_ and from_ anew side by side so that
// from_[i] stays the calendar of days_[i]. Both lists must be in rising order of day. Pointers
// into days() taken before the call no longer hold after it.
void CalendarSet::add(const QString& name, const Calendar& calendar) {
    const auto member = std::uint16_t(members_.size());
    members_.push_back({name, calendar.reach, qsizetype(calendar.holidays.size())});
    DatedHolidays joined;
    std::vector<std::uint16_t> from;
    joined.reserve(days_.size() + calendar.holidays.size());
    from.reserve(joined.capacity());
    auto a = days_.begin();
    auto b = calendar.holidays.begin();
    while (a != days_.end() || b != calendar.holidays.end()) {
        // On equal days the holiday already in the set stays and the new one is skipped. With days
        // 10 and 20 in the set and 10 and 15 added, the result is 10 (old), 15 (new), 20 (old).
        // The member's own `days` still counts both of its holidays.
        if (b == calendar.holidays.end() || (a != days_.end() && a->day <= b->day)) {
            if (b != calendar.holidays.end() && a->day == b->day)
                ++b;
            // The index comes from `a`, so it has to be read before the next line moves `a` on.
            from.push_back(from_[std::size_t(a - days_.begin())]);
            joined.push_back(std::move(*a++));
        } else {
            from.push_back(member);
            joined.push_back(*b++);
        }
    }
    days_ = std::move(joined);
    from_ = std::move(from);
}

// Parses the file directly, without reading or writing a compact form. On a problem the set stays
// as it was.
Result<void> CalendarSet::addFile(const QString& path) {
    const Result<Calendar> calendar = readCalendarFileWithReach(path);
    if (!calendar)
        return calendar.problem();
    add(QFileInfo(path).fileName(), *calendar);
    return {};
}

// Finds the calendar by the position of the holiday in days_, so `met` must point into this set's
// days() as they are now; a copy of the holiday is not recognised and gives an empty name.
QString CalendarSet::calendarOf(const HolidayMet& met) const {
    if (!met.dated || days_.empty() || met.holiday < days_.data() ||
        met.holiday >= days_.data() + days_.size())
        return {};
    return members_[from_[std::size_t(met.holiday - days_.data())]].name;
}

std::vector<std::size_t> CalendarSet::lacking(int firstYear, int lastYear) const {
    if (firstYear > lastYear)
        std::swap(firstYear, lastYear);
    std::vector<std::size_t> lacking;
    // A reach is one unbroken run of years, so covering both ends means covering the years between
    // them.
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (!members_[i].reach.covers(firstYear) || !members_[i].reach.covers(lastYear))
            lacking.push_back(i);
    return lacking;
}

QStringList CalendarSet::notesFor(int firstYear, int lastYear) const {
    // Swapped here as well, because lacking swaps only its own copies and the comparisons below
    // need the years in order.
    if (firstYear > lastYear)
        std::swap(firstYear, lastYear);
    QStringList notes;
    for (const std::size_t i : lacking(firstYear, lastYear)) {
        const CalendarReach& reach = members_[i].reach;
        QStringList years;
        if (reach.firstYear == 0) {
            years << yearsText(firstYear, lastYear);
        } else {
            // The bounds keep each part inside the years asked for. With a reach of 2026–2028,
            // asking for 2024–2030 names "2024–2025 and 2029–2030", and asking for 2030–2031 names
            // just "2030–2031".
            if (firstYear < reach.firstYear)
                years << yearsText(firstYear, std::min(lastYear, reach.firstYear - 1));
            if (lastYear > reach.lastYear)
                years << yearsText(std::max(firstYear, reach.lastYear + 1), lastYear);
        }
        // Both texts go into one call of arg, so a percent sign in a file name is not taken for a
        // marker.
        notes << QCoreApplication::translate(
                     "KeptCalendars",
                     "%1 has no holidays for %2: those days are counted as ordinary days")
                     .arg(members_[i].name,
                          years.join(QCoreApplication::translate("KeptCalendars", " and ")));
    }
    return notes;
}

// `member` is an index as lacking gives it; at() throws when it is out of range.
QString CalendarSet::batchNote(std::size_t member) const {
    const Member& m = members_.at(member);
    if (m.reach.firstYear == 0)
        return QCoreApplication::translate(
                   "KeptCalendars", "%1 has no holidays: its days are counted as ordinary days")
            .arg(m.name);
    return QCoreApplication::translate(
               "KeptCalendars",
               "%1 has holidays for %2 only: days of other years are counted as ordinary days")
        .arg(m.name, reachText(m.reach));
}

QString reachText(const CalendarReach& reach) {
    // Tested first, so that a calendar for every year is named so whatever its year fields hold.
    if (reach.everyYear)
        return QCoreApplication::translate("KeptCalendars", "every year");
    if (reach.firstYear == 0)
        return QCoreApplication::translate("KeptCalendars", "no year");
    return yearsText(reach.firstYear, reach.lastYear);
}

// One calendar that cannot be read fails the whole list. Going through readKept, even a listing
// may write compact forms.
Result<std::vector<KeptCalendar>> listKeptCalendars(const QString& folder) {
    const QString calendars = calendarFolder(folder);
    std::vector<KeptCalendar> kept;
    for (const QString& name : keptNames(calendars)) {
        const Result<Calendar> calendar = readKept(calendars, name);
        if (!calendar)
            return calendar.problem();
        kept.push_back({name, calendar->reach, qsizetype(calendar->holidays.size())});
    }
    return kept;
}

// Stops at the first calendar that cannot be read and returns its problem, not the part of the set
// joined so far.
Result<CalendarSet> loadKeptCalendars(const QString& folder) {
    const QString calendars = calendarFolder(folder);
    CalendarSet set;
    for (const QString& name : keptNames(calendars)) {
        const Result<Calendar> calendar = readKept(calendars, name);
        if (!calendar)
            return calendar.problem();
        set.add(name, *calendar);
    }
    return set;
}

HolidayList yearlyEntriesOfMovingHolidays(const HolidayList& yearly,
                                          const DatedHolidays& calendar) {
    // The year is left out, so a holiday on a fixed date collects a single pair. Easter on
    // 2026-04-05 and 2027-03-28 collects (4, 5) and (3, 28), and having two pairs marks it as
    // moving. Names are compared byte for byte.
    std::map<QByteArray, std::set<std::pair<unsigned, unsigned>>> daysOf;
    for (const Holiday& holiday : calendar) {
        const std::chrono::year_month_day ymd = civilOf(holiday.day);
        daysOf[holiday.name].insert({unsigned(ymd.month()), unsigned(ymd.day())});
    }
    HolidayList contradicting;
    for (const Holiday& entry : yearly)
        if (const auto found = daysOf.find(entry.name);
            found != daysOf.end() && found->second.size() > 1)
            contradicting.push_back(entry);
    return contradicting;
}

// Everything that can refuse the calendar itself comes before the first change on disk. After that
// the order is folder, lock, reading the old state, writing the calendar, and the annual list
// last, so that only the calendar has to be put back when the list fails.
Result<KeptCalendarAdded> keepCalendar(const QString& folder, const QString& path,
                                       bool removeYearly, FolderLocking locking,
                                       const HolidayList& callersList) {
    QByteArray bytes;
    // The bytes are kept along with the parsed calendar, so that the copy written below is exactly
    // what was checked, even if the file at `path` changes meanwhile.
    const Result<Calendar> calendar = readCalendarFileWithReach(path, &bytes);
    if (!calendar)
        return calendar.problem();
    const QString name = QFileInfo(path).fileName();
    // keptNames passes over such names, so the calendar would be stored but neither counted nor
    // listed.
    if (name.startsWith(QLatin1Char('.')))
        return Problem{Problem::Cause::Invalid,
                       QCoreApplication::translate(
                           "KeptCalendars",
                           "cannot keep \"%1\": the name of a calendar to keep may not begin "
                           "with a dot")
                           .arg(shownPath(path))};

    // Made before the lock is taken, since the lock belongs to this folder.
    if (const Result<void> made = makeFolder(folder); !made)
        return cannotWrite(
            QCoreApplication::translate("KeptCalendars", "cannot make the folder \"%1\": %2")
                .arg(shownPath(folder)),
            made.message());
    FolderLock lock(folder);
    if (const Result<void> locked = lockFolder(lock, locking); !locked)
        return locked.problem();

    const QString calendars = calendarFolder(folder);
    if (const Result<void> made = makeFolder(calendars); !made)
        return cannotWrite(
            QCoreApplication::translate("KeptCalendars", "cannot make the folder \"%1\": %2")
                .arg(shownPath(calendars)),
            made.message());
    const QString target = QDir(calendars).filePath(name);
    const QString compact = compactPath(calendars, name);

    KeptCalendarAdded added;
    added.calendar = {name, calendar->reach, qsizetype(calendar->holidays.size())};
    // Has to be asked before the write below, after which the target exists in either case.
    added.replaced = QFileInfo(target).isFile();

    // The annual list the calendar may contradict; a window holds its own.
    const QString holidayPath = QDir(folder).filePath(QString::fromLatin1(kHolidayFileName));
    HolidayList yearly;
    if (locking == FolderLocking::Take) {
        // Read under the lock, so the list saved further down is based on the current one. A
        // holidays.dat that cannot be read stops the call only when entries are to be removed from
        // it; otherwise the contradictions simply go unnamed.
        Result<std::optional<HolidayList>> list = readHolidayFile(holidayPath);
        if (list && *list)
            yearly = std::move(**list);
        else if (!list && removeYearly)
            return list.problem();
    } else {
        yearly = callersList;
        // The caller changes its own list; holidays.dat is not written from here in this mode.
        removeYearly = false;
    }
    added.yearly = yearlyEntriesOfMovingHolidays(yearly, calendar->holidays);

    // The old calendar's bytes, held in memory for putting it back; stays empty when there was
    // none.
    std::optional<QByteArray> before;
    if (added.replaced) {
        Result<std::optional<QByteArray>> kept = readWholeFile(target, kMaxImportBytes);
        if (!kept)
            return Problem{kept.cause(),
                           QCoreApplication::translate("KeptCalendars",
                                                       "cannot read the kept calendar \"%1\": %2")
                               .arg(shownPath(target), kept.message())};
        before = std::move(*kept);
    }
    if (const Result<void> written = writeFileAtomically(target, bytes); !written)
        return cannotWrite(
            QCoreApplication::translate("KeptCalendars", "cannot keep the calendar \"%1\": %2")
                .arg(name),
            written.message());
    // Stamped after the calendar is written, because the stamp must be that of the new file. A
    // failure does no harm: readKept then reads the calendar and tries again.
    [[maybe_unused]] const Result<void> compactWritten =
        writeFileAtomically(compact, encodeCompact(*calendar, stampOf(target)));

    if (removeYearly && !added.yearly.empty()) {
        HolidayList left;
        for (const Holiday& entry : yearly)
            if (std::none_of(added.yearly.begin(), added.yearly.end(), [&](const Holiday& gone) {
                    // Day and name must both match, so an entry of the same name on another day
                    // goes only if it is among the contradicting ones itself.
                    return gone.day == entry.day && gone.name == entry.name;
                }))
                left.push_back(entry);
        if (const Result<void> saved = saveHolidayFile(holidayPath, left); !saved) {
            // Whole or not at all: the calendar kept before comes back.
            QFile::remove(compact);
            // Without earlier bytes there was no calendar of this name, so putting things back
            // means removing the new one. The compact form is already gone, as it held the new
            // days; the next reading makes it again.
            if (before) [[maybe_unused]]
                const Result<void> back = writeFileAtomically(target, *before);
            else
                QFile::remove(target);
            return Problem{saved.cause(), saved.message()};
        }
        added.yearlyRemoved = true;
    }
    return added;
}

// The name is looked up among keptNames under the lock, so only a file listed there can be
// removed, and a name with a path in it ends as Missing.
Result<void> dropCalendar(const QString& folder, const QString& name, FolderLocking locking) {
    const QString calendars = calendarFolder(folder);
    FolderLock lock(folder);
    // A folder that does not exist has nothing to lock; keptNames then finds nothing and the
    // answer is that no calendar is kept.
    if (QFileInfo::exists(folder))
        if (const Result<void> locked = lockFolder(lock, locking); !locked)
            return locked.problem();
    const QStringList kept = keptNames(calendars);
    if (!kept.contains(name)) {
        const QString keeps = kept.isEmpty()
                                  ? QCoreApplication::translate("KeptCalendars", "it keeps none")
                                  : QCoreApplication::translate("KeptCalendars", "it keeps %1")
                                        .arg(kept.join(QStringLiteral(", ")));
        return Problem{
            Problem::Cause::Missing,
            QCoreApplication::translate("KeptCalendars", "no calendar \"%1\" is kept in \"%2\"; %3")
                .arg(name, shownPath(folder), keeps)};
    }
    const QString target = QDir(calendars).filePath(name);
    QFile file(target);
    if (!file.remove())
        return cannotWrite(QCoreApplication::translate("KeptCalendars",
                                                       "cannot remove the kept calendar \"%1\": %2")
                               .arg(name),
                           file.errorString());
    // The result is not needed: a compact form left behind is not listed, and readKept uses it
    // only if its stamp fits a calendar of that name.
    QFile::remove(compactPath(calendars, name));
    return {};
}

} // namespace periodix
