#include "cli/holiday_list_command.h"

#include "core/files.h"
#include "core/folder_lock.h"
#include "core/holiday_file.h"
#include <QFileInfo>

namespace periodix::cli {

QCommandLineOption holidaysFileOption() {
    return QCommandLineOption(QStringLiteral("holidays"),
                              QStringLiteral("The holiday file (default: holidays.dat in the "
                                             "current folder, when there is one)."),
                              QStringLiteral("file"));
}

QCommandLineOption quietOption() {
    return QCommandLineOption({QStringLiteral("q"), QStringLiteral("quiet")},
                              QStringLiteral("Says nothing when all goes well."));
}

QString holidayFilePath(const QCommandLineParser& parser, bool* given) {
    const bool named = parser.isSet(QStringLiteral("holidays"));
    if (given)
        *given = named;
    return named ? parser.value(QStringLiteral("holidays")) : QString::fromLatin1(kHolidayFileName);
}

Result<HolidayList> readHolidayList(const QString& path, bool mustExist) {
    Result<std::optional<HolidayList>> read = readHolidayFile(path);
    if (!read)
        return read.problem();
    if (!*read && mustExist)
        return Problem{Problem::Cause::Missing,
                       QStringLiteral("there is no holiday file \"%1\"").arg(shownPath(path))};
    return std::move(*read).value_or(HolidayList{});
}

HolidayListCommand::HolidayListCommand(Declaration declaration, Access access)
    : Command([&] {
          declaration.options.prepend(holidaysFileOption());
          return std::move(declaration);
      }()),
      access_(access) {}

int HolidayListCommand::run(const QCommandLineParser& parser) {
    if (const auto status = prepare(parser))
        return *status;
    bool given = false;
    const QString path = holidayFilePath(parser, &given);
    int status = kDone;
    if (access_ == Access::Change) {
        status = change(path, parser);
    } else {
        Result<HolidayList> holidays = readHolidayList(path, given);
        if (!holidays)
            return fail(holidays.problem());
        status = runWithHolidays(parser, *holidays);
    }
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
    if (const Result<void> locked = lock.tryLock(); !locked)
        return fail(kNotDone, locked.message() +
                                  (locked.cause() == Problem::Cause::InUse
                                       ? QStringLiteral(" Nothing was changed; try again once it "
                                                        "has closed.")
                                       : QStringLiteral(" Nothing was changed.")));

    // Changing creates the file: the one named must exist only to be read.
    Result<HolidayList> holidays = readHolidayList(path, false);
    if (!holidays)
        return fail(holidays.problem());
    const QByteArray before = encodeHolidays(*holidays);
    const int status = runWithHolidays(parser, *holidays);
    if (status != kDone)
        return status;
    // Nothing changed (an import of nothing new, a name given again): the file is not touched.
    if (encodeHolidays(*holidays) == before)
        return kDone;
    if (const Result<void> saved = saveHolidayFile(path, *holidays); !saved)
        return fail(kNotDone, saved.message());
    return kDone;
}

} // namespace periodix::cli
