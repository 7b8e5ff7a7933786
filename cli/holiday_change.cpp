/*
 * Carries out a change to a holiday file as one sequence: lock its folder, read the list, let the
 * caller's function alter it in memory, save it. Any step that fails ends the sequence with an
 * exit status, and since saving comes last, the file is not written in that case.
 */
#include "cli/holiday_change.h"

#include "core/files.h"
#include "core/folder_lock.h"
#include "core/holiday_file.h"
#include <QFileInfo>

namespace periodix::cli {

QCommandLineOption quietOption() {
    return QCommandLineOption({QStringLiteral("q"), QStringLiteral("quiet")},
                              QStringLiteral("Says nothing when all goes well."));
}

QString holidays(const HolidayTable& table) {
    if (table.HolidayCount == 0)
        return QStringLiteral("no holidays");
    if (table.HolidayCount == 1)
        return QStringLiteral("1 holiday");
    return QStringLiteral("%1 holidays").arg(table.HolidayCount);
}

int changeHolidayList(const Command& command, const HolidaySource& source,
                      const std::function<int(HolidayTable& table)>& change) {
    // A bare name such as holidays.dat resolves against the current folder, so that is the folder
    // checked and locked.
    const QFileInfo file(source.path);
    const QString folder = file.absolutePath();
    if (!QFileInfo(folder).isDir())
        return command.fail(kBadInput,
                            QStringLiteral("there is no folder \"%1\"").arg(shownPath(folder)));
    // Declared at function level so that it lives until the return and spans reading, changing and
    // saving.
    FolderLock lock(folder);
    if (!lock.tryLock())
        return command.fail(kNotDone, lock.problem() +
                                          (lock.heldElsewhere()
                                               ? QStringLiteral(" Nothing was changed; try again "
                                                                "once it has closed.")
                                               : QStringLiteral(" Nothing was changed.")));

    // Changing creates the file: the one named must exist only to be read.
    HolidaySource reading = source;
    // Makes readHolidayList take a missing file for an empty list; the caller's source stays as it
    // was.
    reading.given = false;
    HolidayTable table;
    if (const auto status = readHolidayList(command, reading, table))
        return *status;
    const int status = change(table);
    // A status other than kDone drops the changed table unsaved.
    if (status != kDone)
        return status;
    const QString problem = saveHolidayFile(source.path, table);
    if (!problem.isEmpty())
        return command.fail(kNotDone, problem);
    return kDone;
}

} // namespace periodix::cli
