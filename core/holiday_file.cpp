/*
 * Reads and writes the holiday list as a little-endian binary file: a count, then all the dates as
 * 64-bit doubles, then each name behind its length. decodeHolidays keeps the holidays that come
 * before the first fault and describes the damage, and encodeHolidays writes the same layout.
 * loadHolidayFile takes whatever could be decoded and tries to keep a damaged file under a free
 * .bak name, while readHolidayFile refuses a damaged file and leaves it untouched. When
 * loadHolidayFile sets keepFile, the file is still at its path and is to be left there. Saving
 * goes through writeFileAtomically.
 */
#include "core/holiday_file.h"

#include "core/files.h"
#include "core/text.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace periodix {

namespace {

// Sizes in bytes of the fixed-width fields. The reader and the writer both use them, so changing
// one changes the file format.
constexpr qsizetype kCountSize = 4;
constexpr qsizetype kDateSize = 8;
constexpr qsizetype kLengthSize = 4;

// The caller must have checked that four bytes remain at `at`. The address need not be aligned,
// which matters because names of any length push later length fields to odd offsets.
std::int32_t readInt32(const char* at) {
    return qFromLittleEndian<std::int32_t>(at);
}

// Bit for bit, so a stored time of day (or any other fraction) comes back unchanged.
double readSerial(const char* at) {
    const auto bits = qFromLittleEndian<std::uint64_t>(at);
    double serial;
    std::memcpy(&serial, &bits, sizeof serial);
    return serial;
}

// The counterpart of the copy in readSerial: the double is reinterpreted, not converted, so its
// fraction reaches the file unrounded.
std::uint64_t bitsOf(double serial) {
    std::uint64_t bits;
    std::memcpy(&bits, &serial, sizeof bits);
    return bits;
}

void appendInt32(QByteArray& out, std::int32_t value) {
    char bytes[kLengthSize];
    qToLittleEndian(value, bytes);
    out.append(bytes, kLengthSize);
}

void appendSerial(QByteArray& out, double serial) {
    char bytes[kDateSize];
    qToLittleEndian(bitsOf(serial), bytes);
    out.append(bytes, kDateSize);
}

// The text has no full stop, because loadHolidayFile continues the sentence with a semicolon and
// what became of the file.
QString holidaysLoaded(int count) {
    if (count == 0)
        return QCoreApplication::translate("HolidayFile", "No holidays were loaded");
    if (count == 1)
        return QCoreApplication::translate("HolidayFile", "1 holiday was loaded");
    return QCoreApplication::translate("HolidayFile", "%1 holidays were loaded").arg(count);
}

// A fault that stops the holidays from `holiday` (1-based) onwards from being read whole.
struct Fault {
    // Holidays 1 to holiday - 1 stay usable, so a fault in holiday 4 still lets three be loaded,
    // and a fault in holiday 1 lets none.
    qint64 holiday = 0;
    QString reason;
};

// Keeps the fault with the lowest holiday number; on a tie the one seen first (earlier in the
// file) stays.
void keepEarliest(std::optional<Fault>& kept, Fault fault) {
    if (!kept || fault.holiday < kept->holiday)
        kept = std::move(fault);
}

} // namespace

// Checks the whole layout before building any holiday: first the count, then the dates, then the
// chain of names, each of which can be found only through the lengths before it. A fault does not
// discard the holidays in front of it, so the result can hold both holidays and a damage text. An
// empty damage text means the file was sound to its last byte.
DecodedHolidays decodeHolidays(const QByteArray& bytes) {
    DecodedHolidays result;
    const qsizetype size = bytes.size();
    const char* const data = bytes.constData();

    if (size < kCountSize) {
        result.damage = size == 0 ? QCoreApplication::translate("HolidayFile", "the file is empty")
                                  : QCoreApplication::translate(
                                        "HolidayFile", "the file ends inside the holiday count");
        return result;
    }
    const std::int32_t count = readInt32(data);
    // A negative count gives no position for the names, so nothing after it can be read and the
    // result stays empty.
    if (count < 0) {
        result.damage =
            QCoreApplication::translate("HolidayFile", "the holiday count is %1, expected 0 to %2")
                .arg(count)
                .arg(kMaxHolidays);
        return result;
    }
    // A count above kMaxHolidays is noted but does not stop the decoding: the layout can still be
    // followed, and the first kMaxHolidays holidays can still be loaded.
    QString countProblem;
    if (count > kMaxHolidays)
        countProblem =
            QCoreApplication::translate("HolidayFile", "the holiday count is %1, expected 0 to %2")
                .arg(count)
                .arg(kMaxHolidays);

    // The names follow all the dates, so a file that ends among the dates holds no name at all.
    const qint64 namesStart = kCountSize + qint64(count) * kDateSize;
    std::optional<Fault> fault;
    qint64 wholeHolidays = 0; // Holidays 1 .. wholeHolidays have a valid date and a whole name.
    // Indexed by holiday number from 1, so slot 0 is unused. They record where each name's bytes
    // start and how many there are, for the building step after the checks.
    std::array<qint64, kMaxHolidays + 1> nameAt{};
    std::array<std::int32_t, kMaxHolidays + 1> nameLength{};
    if (namesStart > size) {
        // Works out which date the file breaks off at. With a count of 3 the names would start at
        // byte 28; a file of 22 bytes has 18 after the count, so two dates are whole and the third
        // is cut: 18 / 8 + 1 = 3, with a remainder of 2. The message names holiday 3, but the
        // fault is set at 1 because not even the first holiday has a name.
        const qint64 holiday = (size - kCountSize) / kDateSize + 1;
        const bool between = (size - kCountSize) % kDateSize == 0;
        fault =
            Fault{1, (between ? QCoreApplication::translate(
                                    "HolidayFile", "the file ends before the date of holiday %1")
                              : QCoreApplication::translate(
                                    "HolidayFile", "the file ends inside the date of holiday %1"))
                         .arg(holiday)};
    } else {
        // Only the first invalid date counts, since nothing from that holiday on is loaded. The
        // names are still walked afterwards, because a broken name may belong to an earlier
        // holiday: with a bad date at 5 and a cut name at 3, the fault moves to 3 and holidays 1
        // and 2 are loaded.
        for (qint64 i = 1; i <= count; ++i) {
            const double date = readSerial(data + kCountSize + (i - 1) * kDateSize);
            if (!isValidDaySerial(date)) {
                fault =
                    Fault{i, QCoreApplication::translate(
                                 "HolidayFile", "the date of holiday %1 (%2) is not a day from 1 "
                                                "January 0001 to 31 December 9999")
                                 .arg(i)
                                 .arg(date, 0, 'g', 17)};
                break;
            }
        }
        qint64 at = namesStart;
        for (qint64 i = 1; i <= count; ++i) {
            // Never negative: `at` moves past a length or a name only after the bytes for it were
            // found to be there.
            const qint64 left = size - at;
            if (left < kLengthSize) {
                keepEarliest(
                    fault, {i, left == 0 ? QCoreApplication::translate(
                                               "HolidayFile",
                                               "the file ends before the name of holiday %1")
                                               .arg(i)
                                         : QCoreApplication::translate(
                                               "HolidayFile",
                                               "the file ends inside the name length of holiday %1")
                                               .arg(i)});
                break;
            }
            const std::int32_t length = readInt32(data + at);
            at += kLengthSize;
            // Must be refused before the length is used: it would move `at` backwards, and
            // QByteArray takes a negative size as a request to search for a terminating zero.
            if (length < 0) {
                keepEarliest(fault,
                             {i, QCoreApplication::translate(
                                     "HolidayFile", "the name of holiday %1 has a length of %2 "
                                                    "bytes")
                                     .arg(i)
                                     .arg(length)});
                break;
            }
            // A length equal to the bytes left is fine, as the last name normally ends with the
            // file. A length of 0 passes too and gives an empty name.
            if (length > size - at) {
                keepEarliest(
                    fault, {i, QCoreApplication::translate(
                                   "HolidayFile", "the file ends inside the name of holiday %1 (%2 "
                                                  "bytes announced, %3 left)")
                                   .arg(i)
                                   .arg(length)
                                   .arg(size - at)});
                break;
            }
            // Holidays beyond the limit have no slot in the arrays, but their names are still
            // stepped over so that faults and leftover bytes behind them are found.
            if (i <= kMaxHolidays) {
                nameAt[std::size_t(i)] = at;
                nameLength[std::size_t(i)] = length;
            }
            at += length;
        }
        // Without a fault, `at` stands just behind the last name, so any difference from the size
        // is surplus. Numbering this fault count + 1 keeps all the counted holidays: with a count
        // of 3 the fault is at 4, and 4 - 1 = 3 remain whole.
        if (!fault && at < size) {
            const qint64 extra = size - at;
            fault = Fault{count + qint64(1),
                          extra == 1
                              ? QCoreApplication::translate(
                                    "HolidayFile", "1 byte is left over after the last holiday")
                              : QCoreApplication::translate(
                                    "HolidayFile", "%1 bytes are left over after the last holiday")
                                    .arg(extra)};
        }
        wholeHolidays = fault ? fault->holiday - 1 : count;
    }

    // The limit applies here when the count was too large, so the index stays within nameAt and
    // nameLength.
    const int loaded = int(std::min<qint64>(wholeHolidays, kMaxHolidays));
    result.holidays.reserve(std::size_t(loaded));
    // Each holiday up to `loaded` lies before any fault, so its date was found valid and its
    // name's range lies inside the file.
    for (int i = 1; i <= loaded; ++i)
        result.holidays.push_back(holidayFromSerial(
            readSerial(data + kCountSize + (i - 1) * kDateSize),
            QByteArray(data + nameAt[std::size_t(i)], nameLength[std::size_t(i)])));

    // A count that is too large and a fault further on can occur together; both are then reported
    // in one text.
    if (!countProblem.isEmpty() && fault)
        result.damage = QCoreApplication::translate("HolidayFile", "%1, and %2")
                            .arg(countProblem, fault->reason);
    else if (!countProblem.isEmpty())
        result.damage = countProblem;
    else if (fault)
        result.damage = fault->reason;
    return result;
}

// Writes at most kMaxHolidays holidays, in list order, so the count is one that decodeHolidays
// accepts.
QByteArray encodeHolidays(const HolidayList& holidays) {
    const int count = std::min<int>(int(holidays.size()), kMaxHolidays);
    QByteArray out;
    // Only an estimate to save reallocations; longer names still fit, as appending enlarges the
    // array.
    out.reserve(kCountSize + count * (kDateSize + kLengthSize + 32));
    appendInt32(out, count);
    // All the dates go first, in a loop of their own: the decoder finds the names by multiplying
    // the count by the date size.
    for (int i = 0; i < count; ++i)
        appendSerial(out, holidays[std::size_t(i)].serial());
    for (int i = 0; i < count; ++i) {
        // Trimmed before the length is taken, so that the length written matches the bytes that
        // follow it.
        const QByteArray name = trimmed(holidays[std::size_t(i)].name);
        appendInt32(out, std::int32_t(name.size()));
        out.append(name);
    }
    return out;
}

namespace {

// Bounds the search for a free name in keepCopy and moveAside, which otherwise would have no end
// in a directory full of copies.
constexpr int kMaxCopies = 1000;

// The first copy has no number, so the sequence runs .bak, .bak.2, .bak.3 and there is no .bak.1.
QString copyName(const QString& path, int n) {
    return n == 1 ? path + QStringLiteral(".bak") : path + QStringLiteral(".bak.%1").arg(n);
}

// QFileInfo::exists follows links and reports a link to a missing target as absent, so links are
// asked for separately; the name is in use either way.
bool nameTaken(const QString& name) {
    return QFileInfo::exists(name) || QFileInfo(name).isSymLink();
}

QString noFreeCopyName(const QString& path) {
    return QCoreApplication::translate("HolidayFile",
                                       "no free name from \"%1.bak\" to \"%1.bak.%2\"")
        .arg(shownPath(path))
        .arg(kMaxCopies);
}

// Writes `bytes` to the first of path.bak, path.bak.2, path.bak.3 ... that does not exist yet,
// made like the file at `path` (its permissions and owner): a copy of a private file stays
// private. Returns the name used, or an empty string with `error` set.
QString keepCopy(const QString& path, const QByteArray& bytes, QString& error) {
    // Read once, before any copy is made. If it fails, the copy is written without a model, with
    // 0600 as the mode handed over.
    struct stat original {};
    const bool known = ::stat(QFile::encodeName(path).constData(), &original) == 0;
    for (int n = 1; n <= kMaxCopies; ++n) {
        const QString candidate = copyName(path, n);
        if (nameTaken(candidate))
            continue;
        // Never replacing a file (or following a link) that appeared since the check above.
        const int failure = writeNewFileLike(QFile::encodeName(candidate), bytes,
                                             known ? &original : nullptr, 0600);
        // Another process took the name between the check and the creation, so the next number is
        // tried. Other failures end the search.
        if (failure == EEXIST)
            continue;
        if (failure != 0) {
            error = QStringLiteral("\"%1\": %2").arg(shownPath(candidate), systemReason(failure));
            return {};
        }
        return candidate;
    }
    error = noFreeCopyName(path);
    return {};
}

// Renames the file at `path` to the first free name of those keepCopy uses, never replacing
// anything: a file too large to copy is kept this way. Returns the new name, or an empty string
// with `error` set.
QString moveAside(const QString& path, QString& error) {
    const QByteArray from = QFile::encodeName(path);
    for (int n = 1; n <= kMaxCopies; ++n) {
        const QString candidate = copyName(path, n);
        if (nameTaken(candidate))
            continue;
        const QByteArray to = QFile::encodeName(candidate);
        // The kernel checks and renames in one step, so a file that appears after nameTaken gives
        // EEXIST instead of being replaced.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) ==
            0)
            return candidate;
        if (errno == EEXIST)
            continue;
        // Without RENAME_NOREPLACE on this file system: a second name, then the first removed.
        if (errno == EINVAL && ::link(from.constData(), to.constData()) == 0) {
            // At this point the file has both names. Only when the old one is gone does the move
            // count as done; otherwise the new name is taken away again and the file stays where
            // it was.
            if (::unlink(from.constData()) == 0)
                return candidate;
            // Kept aside because the second unlink may overwrite errno, and the message below
            // should give the reason why the first one failed.
            const int unlinkError = errno;
            ::unlink(to.constData());
            errno = unlinkError;
        } else if (errno == EEXIST) {
            // Here EEXIST comes from link, which refuses an existing name just as the rename does:
            // the name was taken in the meantime.
            continue;
        }
        error = systemReason(errno);
        return {};
    }
    error = noFreeCopyName(path);
    return {};
}

} // namespace

// Always returns a result, never an error: trouble is put into `notice` for the user, beside
// whatever holidays could be loaded.
LoadedHolidays loadHolidayFile(const QString& path) {
    LoadedHolidays result;
    Result<std::optional<QByteArray>> file = readWholeFile(path, kHolidayFileLimit);
    // A successful read without content stands for no file: there is nothing to report, and
    // `found` keeps its initial value.
    if (file && !*file)
        return result;
    result.found = true;
    if (!file && file.cause() != Problem::Cause::TooLarge) {
        // The contents are unknown and no copy exists, so a later save must not replace the file.
        result.keepFile = true;
        result.notice = QCoreApplication::translate(
                            "HolidayFile", "Cannot read the holidays from \"%1\": %2. No holidays "
                                           "were loaded. The file is left as it is, so holidays "
                                           "entered now are not saved until it is moved away or "
                                           "repaired.")
                            .arg(shownPath(path), file.message());
        return result;
    }
    // Only the too-large case is left here. There are no bytes to decode or copy, so the file
    // itself is renamed. If that works, the path is free and keepFile stays unset; if not, the
    // file is still the only copy and keepFile is set.
    if (!file) {
        QString moveError;
        const QString aside = moveAside(path, moveError);
        QString message =
            QCoreApplication::translate("HolidayFile",
                                        "The holiday file \"%1\" is damaged: it holds more than "
                                        "the %2 bytes a holiday file can. No holidays were "
                                        "loaded")
                .arg(shownPath(path))
                .arg(kHolidayFileLimit);
        if (!aside.isEmpty()) {
            message +=
                QCoreApplication::translate("HolidayFile", "; the damaged file was kept as \"%1\".")
                    .arg(shownPath(aside));
        } else {
            result.keepFile = true;
            message +=
                QCoreApplication::translate(
                    "HolidayFile", "; it could not be renamed aside (%1), so it is left as it "
                                   "is, and holidays entered now are not saved until it is "
                                   "moved away.")
                    .arg(moveError);
        }
        result.notice = message;
        return result;
    }
    const QByteArray& bytes = **file;

    DecodedHolidays decoded = decodeHolidays(bytes);
    // Counted before the list is moved out on the next line, since `decoded.holidays` cannot be
    // relied on for its size afterwards.
    const auto loaded = int(decoded.holidays.size());
    result.holidays = std::move(decoded.holidays);
    if (decoded.damage.isEmpty())
        return result;

    QString copyError;
    // The copy is made from the bytes just decoded, not from a second read, so it holds exactly
    // what the damage text describes. The original stays at its path, and keepFile stays unset
    // even if the copy fails; the notice then says the file will be replaced.
    const QString copyName = keepCopy(path, bytes, copyError);
    QString message =
        QCoreApplication::translate("HolidayFile", "The holiday file \"%1\" is damaged: %2. %3")
            .arg(shownPath(path), decoded.damage, holidaysLoaded(loaded));
    if (!copyName.isEmpty())
        message +=
            QCoreApplication::translate("HolidayFile", "; the damaged file was kept as \"%1\".")
                .arg(shownPath(copyName));
    else
        message += QCoreApplication::translate(
                       "HolidayFile", "; a copy of the damaged file could not be kept (%1), so it "
                                      "will be replaced when the holidays are saved.")
                       .arg(copyError);
    result.notice = message;
    return result;
}

// The strict counterpart of loadHolidayFile, with three outcomes: a list, an empty optional when
// there is no file, or a Problem. It makes no copy and renames nothing.
Result<std::optional<HolidayList>> readHolidayFile(const QString& path) {
    using Cause = Problem::Cause;
    const QString shown = shownPath(path);
    // Nothing but a regular file is opened, and never more is read than a holiday file can hold.
    Result<std::optional<QByteArray>> file = readWholeFile(path, kHolidayFileLimit);
    if (!file) {
        switch (file.cause()) {
        case Cause::TooLarge:
            return Problem{Cause::TooLarge,
                           QCoreApplication::translate("HolidayFile",
                                                       "\"%1\" is too large to be a holiday file")
                               .arg(shown)};
        default:
            return Problem{file.cause(),
                           QCoreApplication::translate("HolidayFile",
                                                       "cannot read the holidays from \"%1\": %2")
                               .arg(shown, file.message())};
        }
    }
    if (!*file)
        return std::optional<HolidayList>();
    DecodedHolidays decoded = decodeHolidays(**file);
    // Any damage refuses the whole file, even if some holidays were decoded, so a caller never
    // takes a partial list for the full one.
    if (!decoded.damage.isEmpty())
        return Problem{
            Cause::Invalid,
            QCoreApplication::translate(
                "HolidayFile", "The holiday file \"%1\" is damaged: %2. It was left as it is.")
                .arg(shown, decoded.damage)};
    return std::optional<HolidayList>(std::move(decoded.holidays));
}

Result<void> saveHolidayFile(const QString& path, const HolidayList& holidays) {
    // Asked before writing, because a failure message has to say whether an earlier file is still
    // there or there was none.
    const bool existed = QFileInfo::exists(path);
    const Result<void> written = writeFileAtomically(path, encodeHolidays(holidays));
    if (written)
        return {};
    return Problem{
        written.cause(),
        QCoreApplication::translate("HolidayFile", "Cannot save the holidays to \"%1\": %2. %3")
            .arg(shownPath(path), written.message(),
                 existed ? QCoreApplication::translate("HolidayFile",
                                                       "The earlier file was left as it was.")
                         : QCoreApplication::translate("HolidayFile", "No file was written."))};
}

} // namespace periodix
