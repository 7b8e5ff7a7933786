#pragma once
// The words that work on the holiday list: holidays list, add, remove, import and export. The
// list's file (--holidays FILE, by default holidays.dat in the program's folder) is opened here,
// once for all of them; a word that changes the list has it locked, read, changed and written
// back in one step, under the folder's lock that the window holds while it is open.

#include "cli/command.h"
#include "core/holiday_list.h"

namespace periodix::cli {

QCommandLineOption holidaysFileOption();
// Says nothing when all goes well: words that say what they did take it.
QCommandLineOption quietOption();

// The holiday file --holidays names, or holidays.dat in `folder`. `given` is set when --holidays
// named it: it must then exist.
QString holidayFilePath(const QCommandLineParser& parser, const QString& folder,
                        bool* given = nullptr);

// The holidays of the file, read without changing anything on disk; nothing when it is missing,
// unless `mustExist`, which makes that a problem.
Result<std::optional<HolidayList>> readHolidayList(const QString& path, bool mustExist);

class HolidayListCommand : public Command {
public:
    enum class Access { Read, Change };

protected:
    // Adds --holidays before the word's own options.
    HolidayListCommand(Declaration declaration, Access access);

    // What the word checks before the list is opened (and, for a change, the folder locked):
    // its arguments, a file it reads. An exit status ends the word there.
    virtual std::optional<int> prepare(const QCommandLineParser&) { return std::nullopt; }
    // Does the word's work on the list. A word that changes the list changes `holidays`; when it
    // returns kDone the list is written back. The note set meanwhile is then said, unless
    // --quiet.
    virtual int runWithHolidays(const QCommandLineParser& parser, HolidayList& holidays) = 0;
    void setNote(const QString& note) { note_ = note; }

private:
    int run(const QCommandLineParser& parser) final;
    int change(const QString& path, const QCommandLineParser& parser);

    Access access_;
    QString note_;
};

} // namespace periodix::cli
