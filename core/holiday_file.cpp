#include "core/holiday_file.h"

#include "core/files.h"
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
#include <unistd.h>

namespace periodix {

namespace {

constexpr qsizetype kCountSize = 4;
constexpr qsizetype kDateSize = 8;
constexpr qsizetype kLengthSize = 4;

std::int32_t readInt32(const char* at) {
    return qFromLittleEndian<std::int32_t>(at);
}

// Bit for bit, so a stored time of day (or any other fraction) comes back unchanged.
TDateTime readDate(const char* at) {
    const auto bits = qFromLittleEndian<std::uint64_t>(at);
    TDateTime date;
    std::memcpy(&date, &bits, sizeof date);
    return date;
}

void appendInt32(QByteArray& out, std::int32_t value) {
    char bytes[kLengthSize];
    qToLittleEndian(value, bytes);
    out.append(bytes, kLengthSize);
}

void appendDate(QByteArray& out, TDateTime date) {
    std::uint64_t bits;
    std::memcpy(&bits, &date, sizeof bits);
    char bytes[kDateSize];
    qToLittleEndian(bits, bytes);
    out.append(bytes, kDateSize);
}

QString holidaysLoaded(int count) {
    if (count == 0)
        return QStringLiteral("No holidays were loaded");
    if (count == 1)
        return QStringLiteral("1 holiday was loaded");
    return QStringLiteral("%1 holidays were loaded").arg(count);
}

// A fault that stops the holidays from `holiday` (1-based) onwards from being read whole.
struct Fault {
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

HolidayDecodeResult decodeHolidays(const QByteArray& bytes) {
    HolidayDecodeResult result;
    const qsizetype size = bytes.size();
    const char* const data = bytes.constData();

    if (size < kCountSize) {
        result.problem = size == 0 ? QStringLiteral("the file is empty")
                                   : QStringLiteral("the file ends inside the holiday count");
        return result;
    }
    const std::int32_t count = readInt32(data);
    if (count < 0) {
        result.problem = QStringLiteral("the holiday count is %1, expected 0 to %2")
                             .arg(count)
                             .arg(HolidayTable::kMaxHolidays);
        return result;
    }
    QString countProblem;
    if (count > HolidayTable::kMaxHolidays)
        countProblem = QStringLiteral("the holiday count is %1, expected 0 to %2")
                           .arg(count)
                           .arg(HolidayTable::kMaxHolidays);

    // The names follow all the dates, so a file that ends among the dates holds no name at all.
    const qint64 namesStart = kCountSize + qint64(count) * kDateSize;
    std::optional<Fault> fault;
    qint64 wholeHolidays = 0; // Holidays 1 .. wholeHolidays have a valid date and a whole name.
    std::array<qint64, HolidayTable::kSlots> nameAt{};
    std::array<std::int32_t, HolidayTable::kSlots> nameLength{};
    if (namesStart > size) {
        const qint64 holiday = (size - kCountSize) / kDateSize + 1;
        const bool between = (size - kCountSize) % kDateSize == 0;
        fault = Fault{1, QStringLiteral("the file ends %1 the date of holiday %2")
                             .arg(between ? QStringLiteral("before") : QStringLiteral("inside"))
                             .arg(holiday)};
    } else {
        for (qint64 i = 1; i <= count; ++i) {
            const TDateTime date = readDate(data + kCountSize + (i - 1) * kDateSize);
            if (!isValidDaySerial(date)) {
                fault = Fault{i, QStringLiteral("the date of holiday %1 (%2) is not a day from 1 "
                                                "January 0001 to 31 December 9999")
                                     .arg(i)
                                     .arg(date, 0, 'g', 17)};
                break;
            }
        }
        qint64 at = namesStart;
        for (qint64 i = 1; i <= count; ++i) {
            const qint64 left = size - at;
            if (left < kLengthSize) {
                keepEarliest(
                    fault,
                    {i, left == 0
                            ? QStringLiteral("the file ends before the name of holiday %1").arg(i)
                            : QStringLiteral("the file ends inside the name length of holiday %1")
                                  .arg(i)});
                break;
            }
            const std::int32_t length = readInt32(data + at);
            at += kLengthSize;
            if (length < 0) {
                keepEarliest(fault, {i, QStringLiteral("the name of holiday %1 has a length of %2 "
                                                       "bytes")
                                            .arg(i)
                                            .arg(length)});
                break;
            }
            if (length > size - at) {
                keepEarliest(fault,
                             {i, QStringLiteral("the file ends inside the name of holiday %1 (%2 "
                                                "bytes announced, %3 left)")
                                     .arg(i)
                                     .arg(length)
                                     .arg(size - at)});
                break;
            }
            if (i <= HolidayTable::kMaxHolidays) {
                nameAt[i] = at;
                nameLength[i] = length;
            }
            at += length;
        }
        if (!fault && at < size) {
            const qint64 extra = size - at;
            fault = Fault{
                count + qint64(1),
                extra == 1
                    ? QStringLiteral("1 byte is left over after the last holiday")
                    : QStringLiteral("%1 bytes are left over after the last holiday").arg(extra)};
        }
        wholeHolidays = fault ? fault->holiday - 1 : count;
    }

    const int loaded = int(std::min<qint64>(wholeHolidays, HolidayTable::kMaxHolidays));
    result.table.HolidayCount = loaded;
    for (int i = 1; i <= loaded; ++i) {
        result.table.HolidayDates[i] = readDate(data + kCountSize + (i - 1) * kDateSize);
        result.table.HolidayNames[i] = AnsiString(data + nameAt[i], nameLength[i]);
    }

    if (!countProblem.isEmpty() && fault)
        result.problem = countProblem + QStringLiteral(", and ") + fault->reason;
    else if (!countProblem.isEmpty())
        result.problem = countProblem;
    else if (fault)
        result.problem = fault->reason;
    return result;
}

QByteArray encodeHolidays(const HolidayTable& table) {
    const int count = std::clamp<int>(table.HolidayCount, 0, HolidayTable::kMaxHolidays);
    QByteArray out;
    out.reserve(kCountSize + count * (kDateSize + kLengthSize + 32));
    appendInt32(out, count);
    for (int i = 1; i <= count; ++i)
        appendDate(out, table.HolidayDates[i]);
    for (int i = 1; i <= count; ++i) {
        const AnsiString name = Trim(table.HolidayNames[i]);
        appendInt32(out, std::int32_t(name.size()));
        out.append(name);
    }
    return out;
}

namespace {

constexpr int kMaxCopies = 1000;

QString copyName(const QString& path, int n) {
    return n == 1 ? path + QStringLiteral(".bak") : path + QStringLiteral(".bak.%1").arg(n);
}

bool nameTaken(const QString& name) {
    return QFileInfo::exists(name) || QFileInfo(name).isSymLink();
}

QString noFreeCopyName(const QString& path) {
    return QStringLiteral("no free name from \"%1.bak\" to \"%1.bak.%2\"")
        .arg(shownPath(path))
        .arg(kMaxCopies);
}

// Writes `bytes` to the first of path.bak, path.bak.2, path.bak.3 ... that does not exist yet.
// Returns the name used, or an empty string with `error` set.
QString keepCopy(const QString& path, const QByteArray& bytes, QString& error) {
    for (int n = 1; n <= kMaxCopies; ++n) {
        const QString candidate = copyName(path, n);
        if (nameTaken(candidate))
            continue;
        QFile copy(candidate);
        // NewOnly: never replace a file that appeared since the check above.
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(candidate))
                continue;
            error = QStringLiteral("\"%1\": %2").arg(shownPath(candidate), copy.errorString());
            return {};
        }
        const bool written = copy.write(bytes) == bytes.size() && copy.flush();
        const QString writeError = copy.errorString();
        copy.close();
        if (!written || copy.error() != QFileDevice::NoError) {
            error = QStringLiteral("\"%1\": %2")
                        .arg(shownPath(candidate), written ? copy.errorString() : writeError);
            copy.remove();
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
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) ==
            0)
            return candidate;
        if (errno == EEXIST)
            continue;
        // Without RENAME_NOREPLACE on this file system: a second name, then the first removed.
        if (errno == EINVAL && ::link(from.constData(), to.constData()) == 0) {
            if (::unlink(from.constData()) == 0)
                return candidate;
            const int unlinkError = errno;
            ::unlink(to.constData());
            errno = unlinkError;
        } else if (errno == EEXIST) {
            continue;
        }
        error = qt_error_string(errno);
        return {};
    }
    error = noFreeCopyName(path);
    return {};
}

} // namespace

HolidayLoadResult loadHolidayFile(const QString& path, HolidayTable& table) {
    HolidayLoadResult result;
    const WholeFile file = readWholeFile(path, kHolidayFileLimit);
    switch (file.outcome) {
    case WholeFile::Outcome::Missing:
        return result;
    case WholeFile::Outcome::NotAFile:
    case WholeFile::Outcome::Failed:
        result.found = true;
        result.keepFile = true;
        result.problem = QStringLiteral("Cannot read the holidays from \"%1\": %2. No holidays "
                                        "were loaded. The file is left as it is, so holidays "
                                        "entered now are not saved until it is moved away or "
                                        "repaired.")
                             .arg(shownPath(path), file.reason);
        return result;
    case WholeFile::Outcome::TooLarge: {
        result.found = true;
        QString moveError;
        const QString aside = moveAside(path, moveError);
        QString message = QStringLiteral("The holiday file \"%1\" is damaged: it holds more than "
                                         "the %2 bytes a holiday file can. No holidays were "
                                         "loaded")
                              .arg(shownPath(path))
                              .arg(kHolidayFileLimit);
        if (!aside.isEmpty()) {
            message +=
                QStringLiteral("; the damaged file was kept as \"%1\".").arg(shownPath(aside));
        } else {
            result.keepFile = true;
            message += QStringLiteral("; it could not be renamed aside (%1), so it is left as it "
                                      "is, and holidays entered now are not saved until it is "
                                      "moved away.")
                           .arg(moveError);
        }
        result.problem = message;
        return result;
    }
    case WholeFile::Outcome::Read:
        break;
    }
    result.found = true;
    const QByteArray& bytes = file.bytes;

    HolidayDecodeResult decoded = decodeHolidays(bytes);
    table = std::move(decoded.table);
    if (decoded.problem.isEmpty())
        return result;

    QString copyError;
    const QString copyName = keepCopy(path, bytes, copyError);
    QString message =
        QStringLiteral("The holiday file \"%1\" is damaged: %2. %3")
            .arg(shownPath(path), decoded.problem, holidaysLoaded(table.HolidayCount));
    if (!copyName.isEmpty())
        message +=
            QStringLiteral("; the damaged file was kept as \"%1\".").arg(shownPath(copyName));
    else
        message += QStringLiteral("; a copy of the damaged file could not be kept (%1), so it "
                                  "will be replaced when the holidays are saved.")
                       .arg(copyError);
    result.problem = message;
    return result;
}

QString saveHolidayFile(const QString& path, const HolidayTable& table) {
    const bool existed = QFileInfo::exists(path);
    const QByteArray bytes = encodeHolidays(table);
    const QString reason = writeFileAtomically(path, bytes);
    if (reason.isEmpty())
        return {};
    return QStringLiteral("Cannot save the holidays to \"%1\": %2. %3")
        .arg(shownPath(path), reason,
             existed ? QStringLiteral("The earlier file was left as it was.")
                     : QStringLiteral("No file was written."));
}

} // namespace periodix
