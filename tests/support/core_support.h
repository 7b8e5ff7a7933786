#pragma once
// What the display-free test suites share: days, weekday boxes, holiday tables and the bytes of
// holidays.dat, each built one way for every suite. Links Qt Core and the core only.

#include "core/counting.h"
#include "core/day_serial.h"
#include "core/holiday_list.h"
#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QProcess>
#include <concepts>
#include <cstdint>
#include <functional>
#include <vector>

namespace periodix::test {

DayNumber day(int year, unsigned month, unsigned dayOfMonth);

// Weekday boxes written Sunday first, a letter for a ticked box and '-' for a cleared one:
// "-MTWTF-" is Monday to Friday.
WeekdayTicks ticks(const char* boxes);
CalcInputs inputsOf(const char* boxes, bool holidaysCount);

// A holiday as a table row writes it: a day serial (a whole day, or one with a time of day as
// another program may have stored it) and a name.
struct Dated {
    Dated() = default;
    // From a day serial or a whole day (DayNumber) alike.
    Dated(std::convertible_to<double> auto day, QByteArray text)
        : serial(static_cast<double>(day)), name(std::move(text)) {}

    double serial = 0;
    QByteArray name;
};

// Puts a holiday after the list's last one. The serial must name a day of the calendar.
void appendHoliday(HolidayList& list, double serial, const QByteArray& name);
// The holidays in list order.
HolidayList holidayList(const QList<Dated>& holidays);
// The same, named "holiday 1", "holiday 2", ...
HolidayList holidayList(const QList<double>& serials);

// Holidays on exact dates as a calendar gives them: `days` in order, each once, named
// "dated 1", "dated 2", ... in that order.
HolidayList datedHolidays(std::vector<DayNumber> days);

// A day serial's bits, for comparing stored dates exactly (fraction, sign of zero and all).
std::uint64_t bitsOf(double serial);

// The bytes of a holiday file built piece by piece, little-endian, so that a damaged file is as
// easy to write down as a sound one.
struct FileBytes {
    QByteArray data;

    FileBytes& int32(std::int32_t value);
    FileBytes& date(double serial);
    // A name record: the length, then the bytes.
    FileBytes& name(const QByteArray& text);
    FileBytes& raw(const QByteArray& bytes);
};

// Tables more than one suite checks against, each adding its columns and rows to the current
// test's data:
//  - known days: "year", "month", "day", their day serial "serial" and "weekday" (1 = Sunday);
//  - the locales' short dates, four-digit years shown: "locale", "year", and "text", the short
//    date of 25 December of that year.
void knownDayRows();
void shortDateRows();

// A step of a test, for a table column that says what to do: a plain function, typically a
// lambda that captures nothing.
using Action = void (*)();

// Puts back what a test may change for the whole process: the default locale, the source of
// today's date and the read call of the file readers. Called from cleanup(), so a failed check
// cannot pass a change on.
void restoreCoreState();

// Runs `work` as a user who is not the superuser, for what permissions must stop: directly when
// the tests already run as such a user, else in a child process that has become "nobody".
// Returns what `work` returns (0 for success, by convention), or -1 if the child could not be
// started or did not end normally. `work` reports its own failures on standard error.
int asOrdinaryUser(const std::function<int()>& work);

// Things in the place of a file that no reader may take for one, each made at `path`.
void makeNamedPipe(const QString& path);
void makeSocket(const QString& path);
void linkToZeros(const QString& path);   // a symbolic link to /dev/zero, which never ends
void linkToItself(const QString& path);  // a symbolic link that leads to itself
void linkToNothing(const QString& path); // a symbolic link to a file that does not exist
// A read call for setReadCall that fails as a bad sector does (EIO).
ssize_t failingRead(int fd, void* buffer, size_t size);

// Waits until the process `pid` (the program, run from outside) waits in its event loop: its
// start-up is over and a signal is now handled by the running program. False after `timeoutMs`
// or when the process has gone.
bool waitForEventLoop(qint64 pid, int timeoutMs = 30000);
// What the program, run from outside, printed and the status it ended with; status -1 when it
// did not end normally within a minute.
struct ProgramRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};
// Waits for `process` to end, a minute at the most (then it is killed), and takes what it
// printed.
ProgramRun endedRun(QProcess& process);
// Starts the window program `executable` on `folder` (--folder, and run from it) and returns
// once it holds the folder's lock and waits in its event loop; false if it ended first.
bool startHoldingFolder(QProcess& program, const QString& executable, const QString& folder);

// The bytes of a file, or an empty array when it cannot be read.
QByteArray fileBytes(const QString& path);
// Writes a whole file; false if that failed.
bool writeFileBytes(const QString& path, const QByteArray& bytes);

} // namespace periodix::test

Q_DECLARE_METATYPE(periodix::test::Dated)
Q_DECLARE_METATYPE(periodix::HolidayList)
Q_DECLARE_METATYPE(periodix::CalcInputs)
Q_DECLARE_METATYPE(periodix::test::Action)
