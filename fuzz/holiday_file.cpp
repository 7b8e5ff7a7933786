// holidays.dat loaded and saved on a real file: a damaged file is kept byte for byte beside it,
// the file itself is never changed by loading, the save writes exactly the encoded holidays, and
// nothing else is left in the folder.
#include "core/holiday_file.h"
#include "core/files.h"
#include "fuzz_check.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {

// A file that cannot be opened reads as a fixed text rather than as empty, so a missing copy does
// not pass for the copy of an empty input.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Hidden and system entries count too, so a leftover of either kind shows. Sorting by name puts
// holidays.dat before holidays.dat.bak, the order the comparisons below expect.
QStringList entries(const QDir& dir) {
    return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDir::Name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once and shared by every input of the run, so the loop below must empty it before each
    // one.
    static QTemporaryDir folder;
    PERIODIX_FUZZ_CHECK(folder.isValid());
    QDir dir(folder.path());
    for (const QString& name : entries(dir))
        PERIODIX_FUZZ_CHECK(dir.remove(name));
    const QString path = dir.filePath(QStringLiteral("holidays.dat"));
    const QString copy = path + QStringLiteral(".bak");

    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    PERIODIX_FUZZ_CHECK(periodix::writeFileAtomically(path, file).ok());

    const periodix::LoadedHolidays loaded = periodix::loadHolidayFile(path);
    PERIODIX_FUZZ_CHECK(loaded.found && !loaded.keepFile && loaded.holidays);
    const periodix::HolidayList& holidays = *loaded.holidays;
    // Whether the content is sound is asked of the decoder, and the loader must agree: a notice
    // exactly when there is damage.
    const bool sound = periodix::decodeHolidays(file).damage.isEmpty();
    PERIODIX_FUZZ_CHECK(loaded.notice.isEmpty() == sound);
    PERIODIX_FUZZ_CHECK(contents(path) == file);
    if (sound) {
        PERIODIX_FUZZ_CHECK(entries(dir) == QStringList{QStringLiteral("holidays.dat")});
    } else {
        PERIODIX_FUZZ_CHECK(contents(copy) == file);
        PERIODIX_FUZZ_CHECK(entries(dir) == QStringList({QStringLiteral("holidays.dat"),
                                                         QStringLiteral("holidays.dat.bak")}));
    }

    PERIODIX_FUZZ_CHECK(periodix::saveHolidayFile(path, holidays).ok());
    PERIODIX_FUZZ_CHECK(contents(path) == periodix::encodeHolidays(holidays));
    // Saving leaves an earlier copy alone and adds nothing: one entry after a sound file, two
    // after a damaged one.
    PERIODIX_FUZZ_CHECK(entries(dir).size() == (sound ? 1 : 2));

    const periodix::LoadedHolidays reloaded = periodix::loadHolidayFile(path);
    // Even when the first load found damage, what was saved from it must load without a notice.
    PERIODIX_FUZZ_CHECK(reloaded.notice.isEmpty() && reloaded.holidays);
    PERIODIX_FUZZ_CHECK(periodix::encodeHolidays(*reloaded.holidays) ==
                        periodix::encodeHolidays(holidays));
    return 0;
}
