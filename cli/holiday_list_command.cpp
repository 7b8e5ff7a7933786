/*
 * Runs the words that work on a holiday list, leaving each word only its own check and its own
 * work on the list in memory. A run first lets the word check its arguments, then finds the file,
 * and then either just reads it or takes the locked path that also writes it back. The word's note
 * is held until all of that has succeeded, so it never reports a change that could not be saved.
 */
#include "cli/holiday_list_command.h"

#include "core/data_folder.h"
#include "core/files.h"
#include "core/folder_lock.h"
#include "core/holiday_file.h"
#include <QDir>
#include <QFileInfo>

namespace periodix::cli {

QCommandLineOption holidaysFileOption() {
    return QCommandLineOption(QStringLiteral("holidays"),
                              QStringLiteral("The holiday file (default: holidays.dat in the "
                                             "program's folder)."),
                              kFileValue);
}

QCommandLineOption quietOption() {
    return QCommandLineOption({QStringLiteral("q"), QStringLiteral("quiet")},
                              QStringLiteral("Says nothing when all goes well."));
}

QString holidayFilePath(const QCommandLineParser& parser, const QString& folder, bool* given) {
    const bool named = parser.isSet(QStringLiteral("holidays"));
    if (given)
        *given = named;
    return named ? parser.value(QStringLiteral("holidays"))
                 : QDir(folder).filePath(QString::fromLatin1(kHolidayFileName));
}

Result<std::optional<HolidayList>> readHolidayList(const QString& path, bool mustExist) {
    Result<std::optional<HolidayList>> read = readHolidayFile(path);
    // The first test asks whether reading went without a problem, the second whether there was a
    // file at all. A missing file thus becomes a problem only on request.
    if (read && !*read && mustExist)
        return Problem{Problem::Cause::Missing,
                       QStringLiteral("there is no holiday file \"%1\"").arg(shownPath(path))};
    return read;
}

HolidayListCommand::HolidayListCommand(Declaration declaration, Access access)
    : Command([&] {
          // The option has to go in before the base class receives the declaration, hence the
          // lambda in the initializer. The move is spelled out because a variable captured by
          // reference is not moved on return by itself.
          declaration.options.prepend(holidaysFileOption());
          return std::move(declaration);
      }()),
      access_(access) {}

int HolidayListCommand::run(const QCommandLineParser& parser) {
    if (const auto status = prepare(parser))
        return *status;
    bool given = false;
    const QString path = holidayFilePath(parser, folder(), &given);
    int status = kDone;
    if (access_ == Access::Change) {
        // The program's folder is made on first use; a file named elsewhere must have one.
        if (!given)
            if (const Result<void> made = makeFolder(folder()); !made)
                return fail(kNotDone, QStringLiteral("cannot make the folder \"%1\": %2")
                                          .arg(shownPath(folder()), made.message()));
        status = change(path, parser);
    } else {
        // Passing given as mustExist makes a missing file an error only when --holidays named it;
        // the default file may be absent and then reads as an empty list.
        Result<std::optional<HolidayList>> holidays = readHolidayList(path, given);
        if (!holidays)
            return fail(holidays.problem());
        HolidayList list = std::move(*holidays).value_or(HolidayList{});
        status = runWithHolidays(parser, list);
    }
    // The note is tested first, so for a word that sets none the parser is not asked about
    // --quiet, an option the word may not have declared; Qt warns about unknown ones.
    if (status == kDone && !note_.isEmpty() && !parser.isSet(QStringLiteral("quiet")))
        printNote(note_);
    return status;
}

int HolidayListCommand::change(const QString& path, const QCommandLineParser& parser) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        return fail(kBadInput, QStringLiteral("there is no folder \"%1\"").arg(shownPath(folder)));
    // Also in the folder of the file a link leads to, where a window may have it open.
    FolderLock lock(folder, QFileInfo(path).fileName());
    // The lock is taken before the file is read and lives to the end of the function, so the list
    // changed below is the one read under it.
    if (const Result<void> locked = lock.tryLock(); !locked)
        return fail(kNotDone, lockRefused(locked.problem()));

    // Changing creates the file: the one named must exist only to be read.
    Result<std::optional<HolidayList>> read = readHolidayList(path, false);
    if (!read)
        return fail(read.problem());
    HolidayList holidays = std::move(*read).value_or(HolidayList{});
    // Encoded before the word runs, because the word changes the list in place and the comparison
    // below needs the earlier bytes.
    const QByteArray before = encodeHolidays(holidays);
    const int status = runWithHolidays(parser, holidays);
    if (status != kDone)
        return status;
    // Nothing changed (an import of nothing new, a name given again): the file is not touched.
    if (encodeHolidays(holidays) == before)
        return kDone;
    if (const Result<void> saved = saveHolidayFile(path, holidays); !saved)
        return fail(kNotDone, saved.message());
    return kDone;
}

} // namespace periodix::cli
