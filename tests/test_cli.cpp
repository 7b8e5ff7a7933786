// The command line, run as the real program in a scratch folder: counts and searches compared
// with the same cases through the calculations themselves, the batch mode, the holiday words, bad
// input, damaged files and the folder lock.

#include "core/counting.h"
#include "core/folder_lock.h"
#include "core/holiday_calendar.h"
#include "core/holiday_file.h"
#include "core/holiday_list.h"
#include "core/iso_date.h"
#include "core/text.h"
#include "core_support.h"
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace periodix;

namespace {

using Run = periodix::test::ProgramRun;
using periodix::test::endedRun;

// Runs the program in `folder` with no display to be had: a command word must need none.
Run runProgram(const QString& folder, const QStringList& arguments, const QByteArray& input = {}) {
    // Both display variables are taken out of the inherited environment while the xcb platform is
    // asked for. A graphical application cannot start under that combination, so a command word
    // that works here has shown that it opens no display connection.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    // The folder is both the working directory and the value of --folder, so relative names in the
    // arguments, such as germany.ics or other/h.dat, name files inside the test's own folder.
    process.setWorkingDirectory(folder);
    // The folder's own holiday list, not the user's.
    process.start(QStringLiteral(PERIODIX_EXECUTABLE),
                  QStringList{QStringLiteral("--folder"), folder} + arguments);
    // QProcess buffers what is written before the program reads it, and the channel closes once
    // that data has gone out. The close is what gives the program its end of input; a batch that
    // meets no bad line would otherwise wait for more, and endedRun with it.
    process.write(input);
    process.closeWriteChannel();
    return endedRun(process);
}

// Writes `line` to a batch running in `process` and returns its answer, once a whole line of it
// has come (twenty seconds at the most).
QByteArray answerTo(QProcess& process, const QByteArray& line) {
    // The input channel stays open afterwards, so an answer can arrive only if the program writes
    // and flushes it without waiting for more input or for the end of it.
    process.write(line);
    QByteArray out;
    QElapsedTimer waited;
    waited.start();
    // The wait goes in slices of 100 ms so that the total time is looked at again after each of
    // them. When the time runs out, whatever has come is returned, perhaps nothing, and the
    // caller's comparison fails. An answer that is just an empty line ends the loop too, since it
    // is the single byte "\n".
    while (!out.endsWith('\n') && waited.elapsed() < 20000) {
        process.waitForReadyRead(100);
        out += process.readAllStandardOutput();
    }
    return out;
}

// Runs the program with its standard output on a terminal `columns` wide (a pseudo-terminal),
// COLUMNS set to `columnsVariable` unless that is empty; returns what it printed there.
QByteArray runOnTerminal(const QStringList& arguments, int columns,
                         const QString& columnsVariable) {
    // The program gets the slave end as its standard output and this function reads the master
    // end. The width travels in the window size given to openpty, which is where a program on a
    // real terminal finds it.
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = 24;
    // Without a pseudo-terminal the result is empty, which helpFitsTheTerminal reports as a
    // failure, since it asks for some output at each width.
    if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0)
        return {};
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A COLUMNS inherited from the shell that runs the tests could override the width set above,
    // so it is taken out first and put back only when the caller names a value.
    environment.remove(QStringLiteral("COLUMNS"));
    if (!columnsVariable.isEmpty())
        environment.insert(QStringLiteral("COLUMNS"), columnsVariable);
    process.setProcessEnvironment(environment);
    // The modifier runs in the child after QProcess has set up its own pipes and before the
    // program is executed, so the terminal replaces the standard output pipe. Standard error stays
    // a pipe.
    process.setChildProcessModifier([slave] { ::dup2(slave, STDOUT_FILENO); });
    // No --folder is passed here, unlike in runProgram, so this suits words such as help that need
    // no folder. The child has its own copy of the slave end once start has returned, and the
    // parent's copy can then be closed.
    process.start(QStringLiteral(PERIODIX_EXECUTABLE), arguments);
    ::close(slave);
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    QByteArray out;
    // Read as it comes: a terminal holds only a few kilobytes unread.
    const auto drain = [&] {
        // The master end is non-blocking, so read returns -1 as soon as nothing is waiting and the
        // loop ends. Calling it while the program is still running is therefore harmless.
        char buffer[4096];
        for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
            out.append(buffer, n);
    };
    // Waiting and reading take turns every 10 ms. Waiting alone could hang: the program would
    // block on a full terminal buffer and never finish.
    while (!process.waitForFinished(10))
        drain();
    // Picks up what the program wrote between the last turn of the loop and its end.
    drain();
    ::close(master);
    // The terminal turns each line break into CR LF.
    return out.replace("\r\n", "\n");
}

// The words of a help text, whatever its line breaks: a command line broken with " \" reads as
// one.
QByteArray words(QByteArray text) {
    // The continuation mark has to go before the white space is collapsed, or its backslash would
    // stay behind as a word. For example "count \", a line break and four blanks before "START"
    // become "count START".
    return text.replace(" \\\n", " ").simplified();
}

// The parsed date is taken without a check, so this is for literal dates known to exist. A string
// such as "2026-02-29" would leave nothing to dereference.
DayNumber day(const char* iso) {
    return *parseIsoDate(std::string_view(iso));
}

// The list the calculation cases use, built as the window builds it.
HolidayList sampleList() {
    // Two entries share 25 December, and textOutput pins which of them is met: the one stored for
    // 2020. Other tests lean on this list as well. A refused removal in badInput names both dates,
    // and damagedFileIsLeftAsItIs needs "Boxing Day", 10 bytes long, to be the sixth and last
    // holiday in the encoded file.
    HolidayList list;
    for (const auto& [date, name] : std::initializer_list<std::pair<const char*, const char*>>{
             {"2001-12-25", "Christmas"},
             {"2020-12-25", "Christmas, again"},
             {"2026-01-01", "New Year"},
             {"2024-02-29", "Leap day"},
             {"2021-05-01", "Labour Day"},
             {"2019-12-26", "Boxing Day"}})
        addHoliday(list, day(date), name);
    return list;
}

// The digits run from Monday but the array runs from Sunday: digit 0 goes to index 1, digit 5
// (Saturday) to index 6, and digit 6 (Sunday) to index 7 % 7 = 0. Seven characters are read
// without a length check, and a character other than '1' leaves its day unticked.
WeekdayTicks ticksMondayFirst(const char* digits) {
    WeekdayTicks ticks{};
    for (int i = 0; i < 7; ++i)
        ticks[std::size_t((i + 1) % 7)] = digits[i] == '1';
    return ticks;
}

// Output that is no JSON object gives an empty object here, so a failed run shows up as missing
// keys or default values in the comparisons rather than as a crash.
QJsonObject jsonOf(const Run& run) {
    return QJsonDocument::fromJson(run.out).object();
}

// A missing weekday gives -1, a value no count can have, so a key left out of the output is not
// mistaken for a count of 0.
QList<int> weekdaysMondayFirst(const QJsonObject& counters) {
    QList<int> list;
    for (const char* name :
         {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"})
        list << counters.value(QLatin1String(name)).toInt(-1);
    return list;
}

// The counterpart for calculated results. It turns the Sunday-first array into the same
// Monday-first order as the JSON overload, so the two lists can be compared directly.
QList<int> weekdaysMondayFirst(const DayCounters& counters) {
    QList<int> list;
    for (int i = 0; i < 7; ++i)
        list << counters.weekday[std::size_t((i + 1) % 7)];
    return list;
}

// The holidays of a JSON result as "stored|name", in order.
QStringList storedNames(const QJsonArray& holidays) {
    // Entries from a calendar carry no "stored" key, as the JSON expected in countWithCalendars
    // shows, and would appear here as "|name". The callers therefore use this for runs with the
    // annual list alone.
    QStringList list;
    for (const QJsonValue& holiday : holidays)
        list << holiday[QLatin1String("stored")].toString() + QLatin1Char('|') +
                    holiday[QLatin1String("name")].toString();
    return list;
}

// Gives the calculated holidays the same "stored|name" form as the JSON overload. Comparing the
// two lists checks the order as well as the entries.
QStringList storedNames(const HolidaysMet& found) {
    QStringList list;
    for (const HolidayMet hit : found)
        list << formatIsoDate(hit.holiday->day) + QLatin1Char('|') + toDisplay(hit.holiday->name);
    return list;
}

// A file that cannot be opened reads as empty bytes. Tests that compare a file before and after a
// run rely on it being there at the start, or they would compare nothing with nothing.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An existing file is emptied first, so the bytes given become the whole content. The result is
// false if the file cannot be opened or a write falls short, and the tests check it with QVERIFY.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Qt Test calls the slots in the order they are declared, runs a test once for each row of its
// _data slot, and calls init before each of those runs. Every row thus starts in a new folder
// holding just the sample list, and no test depends on what an earlier one left behind.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void init();
    void countLikeTheCalculation_data();
    void countLikeTheCalculation();
    void shiftLikeTheCalculation_data();
    void shiftLikeTheCalculation();
    void textOutput();
    void batchLikeSingleCounts();
    void shiftBatchLikeShift_data();
    void shiftBatchLikeShift();
    void batchAsAFilter_data();
    void batchAsAFilter();
    void batchAnswersAsLinesArrive();
    void keptGoingBlankLinesAnsweredAtOnce();
    void batchUnderMemoryLimit_data();
    void batchUnderMemoryLimit();
    void badInput_data();
    void badInput();
    void holidayWords();
    void fullList();
    void damagedFileIsLeftAsItIs();
    void importAndExport();
    void lockedFolderIsRefused();
    void helpForEveryWord();
    void helpFitsTheTerminal_data();
    void helpFitsTheTerminal();
    void mistypedWords_data();
    void mistypedWords();
    void importTwiceChangesNothing();
    void importCalendarOfSeveralYears();
    void countWithCalendars();
    void keptCalendars();
    void keptCalendarRefusedAsCalendarIs();
    void noHolidayFileIsNoted();
    void todayAndHeaders();
    void argumentsAsGiven_data();
    void argumentsAsGiven();
    void outputIsPrintable();
    void brokenStandardStreams_data();
    void brokenStandardStreams();
    void exportToStandardOutputAppends();
    void unchangedListIsNotRewritten();
    void linkIntoALockedFolderIsRefused();
    void commandsTakeTurns();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    // Passes the current test's folder to runProgram, which is where both --folder and the working
    // directory come from.
    Run run(const QStringList& arguments, const QByteArray& input = {}) const {
        return runProgram(dir_->path(), arguments, input);
    }
    // A file of tests/data, copied into the folder as `name`.
    bool copyFixture(const char* fixture, const char* name) const {
        // QFile::copy does not overwrite, so the result is false if `name` is already in the
        // folder, as well as when the fixture cannot be read.
        return QFile::copy(QStringLiteral(PERIODIX_TEST_DATA "/") + QLatin1String(fixture),
                           path(QLatin1String(name)));
    }

    // Runs the program once for each of `runs` at the same time; the runs in their order.
    QList<Run> runAll(const QList<QStringList>& runs) const;

    // Replaced by init before each run. Destroying the old object deletes its folder with
    // everything in it, so files do not pile up between rows.
    std::unique_ptr<QTemporaryDir> dir_;
};

// Every process is started before the first is waited for, which is what makes them overlap. The
// second loop goes through them in starting order, so result i belongs to runs[i] whichever
// process ends first.
QList<Run> TestCli::runAll(const QList<QStringList>& runs) const {
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList& arguments : runs) {
        // QProcess can be neither copied nor moved, so the vector holds pointers; growing it moves
        // the pointers and leaves the running processes where they are.
        auto& process = processes.emplace_back(std::make_unique<QProcess>());
        process->setWorkingDirectory(dir_->path());
        process->start(QStringLiteral(PERIODIX_EXECUTABLE),
                       QStringList{QStringLiteral("--folder"), dir_->path()} + arguments);
        // These runs get no input. The close gives end of file at once to a word that reads
        // standard input.
        process->closeWriteChannel();
    }
    QList<Run> done;
    for (auto& process : processes) {
        done << endedRun(*process);
    }
    return done;
}

// The list is encoded here by the library, not by the program under test, so the program's reading
// of holidays.dat is tested from the first run on. Tests that need an empty start remove the file
// themselves.
void TestCli::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(writeFile(path("holidays.dat"), encodeHolidays(sampleList())));
}

// "weekdays" and "ticks" spell one choice twice. The program has to parse the first, while the
// expected result is calculated from the second, so a mistake in reading --weekdays shows up as a
// difference between the two.
void TestCli::countLikeTheCalculation_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("weekdays"); // as given to --weekdays; empty: the default
    QTest::addColumn<QString>("ticks");    // the same, as digits from Monday
    QTest::addColumn<bool>("holidaysCount");

    QTest::newRow("one week, all days") << "2026-12-14"
                                        << "2026-12-20"
                                        << ""
                                        << "1111111" << false;
    QTest::newRow("Monday to Friday over Christmas and New Year") << "2026-12-14"
                                                                  << "2027-01-08"
                                                                  << "Mon-Fri"
                                                                  << "1111100" << false;
    QTest::newRow("holidays count") << "2026-12-14"
                                    << "2027-01-08"
                                    << "mon,tue,wed,thu,fri"
                                    << "1111100" << true;
    // The period holds two such days, 2024-02-29 and 2028-02-29, while the sample list stores the
    // one of 2024.
    QTest::newRow("29 February in leap years only") << "2023-01-01"
                                                    << "2029-12-31"
                                                    << "1111111"
                                                    << "1111111" << false;
    // In the Sunday-first array Saturday is index 6 and Sunday index 0, so this range passes over
    // the end of the array.
    QTest::newRow("a weekend range wrapping the week") << "2020-01-01"
                                                       << "2031-12-31"
                                                       << "Sat-Sun"
                                                       << "0000011" << false;
    QTest::newRow("a start after the end") << "2027-01-08"
                                           << "2026-12-14"
                                           << ""
                                           << "1111111" << false;
    // For count, seven zeros mean that no day counts. The shift word treats the same digits as
    // every weekday; see shiftLikeTheCalculation.
    QTest::newRow("no weekday counts nothing") << "2026-01-01"
                                               << "2026-12-31"
                                               << "0000000"
                                               << "0000000" << false;
    QTest::newRow("the whole range of dates") << "0001-01-01"
                                              << "9999-12-31"
                                              << "Mon-Fri"
                                              << "1111100" << false;
}

void TestCli::countLikeTheCalculation() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, weekdays);
    QFETCH(QString, ticks);
    QFETCH(bool, holidaysCount);
    QStringList arguments{"count", start, end, "--json"};
    // An empty cell leaves the option out altogether, so such rows test the default, which has to
    // equal seven ticked days.
    if (!weekdays.isEmpty())
        arguments << "--weekdays" << weekdays;
    if (holidaysCount)
        arguments << "--holidays-count";
    const Run result = run(arguments);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);

    CalcInputs inputs;
    inputs.weekdays = ticksMondayFirst(qPrintable(ticks));
    inputs.holidaysCount = holidaysCount;
    // The same list that init wrote to holidays.dat, so the program and the direct calculation
    // work from equal holidays.
    const HolidayList list = sampleList();
    const PeriodResult expected =
        countPeriod(*parseIsoDate(start), *parseIsoDate(end), inputs, list);
    // QJsonObject gives its keys in sorted order, so the expected names stand alphabetically and
    // not in the order the program writes them. The comparison also fails on an extra key such as
    // "notes", which must not appear here.
    const QJsonObject json = jsonOf(result);
    QCOMPARE(json.keys(),
             QStringList({"days", "end", "holidays", "holidays_met", "start", "weekdays"}));
    QCOMPARE(json["start"].toString(), start);
    QCOMPARE(json["end"].toString(), end);
    QCOMPARE(json["days"].toInt(), expected.dayTotal);
    QCOMPARE(weekdaysMondayFirst(json["weekdays"].toObject()),
             weekdaysMondayFirst(expected.counters));
    QCOMPARE(json["holidays_met"].toInt(), expected.counters.holidayHits);
    const QJsonArray holidays = json["holidays"].toArray();
    QCOMPARE(storedNames(holidays), storedNames(expected.holidays));
    // Each holiday met on its own day, in day order, on a counted weekday.
    DayNumber previous = kFirstDay - 1;
    // `previous` starts one day before the first date there is, so the first holiday passes even
    // if it falls on that first date. Strictly greater means that no day may be listed twice, even
    // where the list stores two holidays for it.
    for (const QJsonValue& holiday : holidays) {
        const auto met = parseIsoDate(holiday["date"].toString());
        QVERIFY(met && *met > previous);
        QVERIFY(inputs.weekdays[std::size_t(weekdayIndex(*met))]);
        // The date met has to match the annual list by itself, whatever year the entry is stored
        // under.
        QCOMPARE(matchHoliday(list, *met) != nullptr, true);
        previous = *met;
    }
}

// The weekday choice is given here as seven digits, which --weekdays takes directly, so one column
// serves both the program and the expected calculation.
void TestCli::shiftLikeTheCalculation_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("shift");
    QTest::addColumn<QString>("ticks"); // digits from Monday
    QTest::addColumn<bool>("holidaysCount");

    QTest::newRow("0 on a counted day") << "2026-12-15"
                                        << "0"
                                        << "1111100" << false;
    QTest::newRow("0 on a Sunday not counted") << "2026-12-20"
                                               << "0"
                                               << "1111100" << false;
    QTest::newRow("1 from a Friday") << "2026-12-18"
                                     << "1"
                                     << "1111100" << false;
    QTest::newRow("-1 from a Monday") << "2026-12-14"
                                      << "-1"
                                      << "1111111" << false;
    QTest::newRow("over Christmas, holidays skipped") << "2026-12-23"
                                                      << "5"
                                                      << "1111100" << false;
    QTest::newRow("over Christmas, holidays counted") << "2026-12-23"
                                                      << "5"
                                                      << "1111100" << true;
    QTest::newRow("back over New Year") << "2027-01-05"
                                        << "-6"
                                        << "1111100" << false;
    // Sunday is the one day ticked, so 3650 counted days need about 3650 weeks, or some 70 years.
    // The row below does the same backwards with Mondays.
    QTest::newRow("the longest walk forwards") << "2026-12-15"
                                               << "3650"
                                               << "0000001" << false;
    QTest::newRow("the longest walk backwards") << "2026-12-15"
                                                << "-3650"
                                                << "1000000" << true;
    QTest::newRow("no weekday counts every weekday") << "2026-12-15"
                                                     << "10"
                                                     << "0000000" << false;
    // N read as a batch line reads it: blanks and tabs around it taken away.
    QTest::newRow("N after a blank") << "2026-12-15"
                                     << " 5"
                                     << "1111100" << false;
    QTest::newRow("N between tabs") << "2026-12-15"
                                    << "\t-5\t"
                                    << "1111100" << false;
}

void TestCli::shiftLikeTheCalculation() {
    QFETCH(QString, start);
    QFETCH(QString, shift);
    QFETCH(QString, ticks);
    QFETCH(bool, holidaysCount);
    QStringList arguments{"shift", start, shift, "--json", "--weekdays", ticks};
    if (holidaysCount)
        arguments << "--holidays-count";
    const Run result = run(arguments);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);

    // With no weekday ticked a walk could never arrive, and the program counts every weekday
    // instead. searchOffset is therefore given seven ticks for "0000000"; the other rows pass
    // their digits on unchanged.
    CalcInputs inputs;
    inputs.weekdays =
        ticks == "0000000" ? ticksMondayFirst("1111111") : ticksMondayFirst(qPrintable(ticks));
    inputs.holidaysCount = holidaysCount;
    const HolidayList list = sampleList();
    const OffsetResult expected = searchOffset(*parseIsoDate(start), shift.toInt(), inputs, list);
    const QJsonObject json = jsonOf(result);
    // Sorted by key, as in countLikeTheCalculation. An extra key such as "notes" would fail the
    // comparison.
    QCOMPARE(json.keys(),
             QStringList({"holidays", "holidays_met", "result", "shift", "start", "weekdays"}));
    QCOMPARE(json["start"].toString(), start);
    QCOMPARE(json["shift"].toInt(), shift.toInt());
    QCOMPARE(json["result"].toString(), formatIsoDate(expected.resultDay));
    QCOMPARE(weekdaysMondayFirst(json["weekdays"].toObject()),
             weekdaysMondayFirst(expected.counters));
    QCOMPARE(json["holidays_met"].toInt(), expected.counters.holidayHits);
    QCOMPARE(storedNames(json["holidays"].toArray()), storedNames(expected.holidays));
}

void TestCli::textOutput() {
    // The period is 14 days with 10 weekdays from Monday to Friday. The two holidays, 25 December
    // and 1 January, both fall on a Friday and bring the total to 8. The weekday row still shows
    // Fri 2, because it counts ticked weekdays before holidays are taken off.
    Run result = run({"count", "2026-12-21", "2027-01-03", "--weekdays", "Mon-Fri"});
    QCOMPARE(result.status, 0);
    // Boxing Day falls on a Saturday.
    QCOMPARE(result.out, QByteArray("Days: 8 (2026-12-21 to 2027-01-03)\n"
                                    "Mon 2  Tue 2  Wed 2  Thu 2  Fri 2  Sat 0  Sun 0\n"
                                    "Holidays met: 2\n"
                                    "  2026-12-25  Christmas, again  (stored as 2020-12-25)\n"
                                    "  2027-01-01  New Year  (stored as 2026-01-01)\n"));
    // With --no-holidays, Friday 25 December is an ordinary day and is reached in one step. The
    // weekday row holds the day left, Thursday the 24th, and not the day reached.
    result = run({"shift", "2026-12-24", "1", "--weekdays", "Mon-Fri", "--no-holidays"});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, QByteArray("Result: 2026-12-25 (shift 1 from 2026-12-24)\n"
                                    "Mon 0  Tue 0  Wed 0  Thu 1  Fri 0  Sat 0  Sun 0\n"
                                    "Holidays met: 0\n"));
}

// Random periods of up to ten years through --batch, against the period count of each.
void TestCli::batchLikeSingleCounts() {
    // A fixed seed gives the same periods on each run, so a failure can be repeated.
    QRandomGenerator random(31337);
    QByteArray input;
    QList<std::pair<DayNumber, DayNumber>> periods;
    for (int i = 0; i < 3000; ++i) {
        const DayNumber start = day("1990-01-01") + random.bounded(20000);
        // bounded excludes its upper value, so the end lies from 30 days before the start to 3652
        // days after it. A small share of the periods therefore runs backwards.
        const DayNumber end = start + random.bounded(-30, 3653);
        periods.append({start, end});
        input +=
            (formatIsoDate(start) + ',' + formatIsoDate(end) + (i % 3 ? "\n" : "\r\n")).toLatin1();
    }
    for (const bool holidaysCount : {false, true}) {
        QStringList arguments{"count", "--batch", "--weekdays", "Mon-Fri"};
        if (holidaysCount)
            arguments << "--holidays-count";
        const Run result = run(arguments, input);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.status, 0);
        // Splitting at the line breaks leaves an empty piece after the last one. Hence the size is
        // one more than the number of periods, and the last piece has to be empty: 3000 totals and
        // nothing after them.
        const QList<QByteArray> lines = result.out.split('\n');
        QCOMPARE(lines.size(), periods.size() + 1);
        QVERIFY(lines.last().isEmpty());
        CalcInputs inputs;
        inputs.weekdays = ticksMondayFirst("1111100");
        inputs.holidaysCount = holidaysCount;
        const HolidayList list = sampleList();
        for (int i = 0; i < periods.size(); ++i)
            QCOMPARE(lines[i].toInt(),
                     countPeriod(periods[i].first, periods[i].second, inputs, list).dayTotal);
        // A few of them as single counts too.
        for (int i = 0; i < 3; ++i) {
            // Turns the batch arguments into a single count in place: "--batch" at index 1 gives
            // way to the start and the end goes in behind it. Afterwards the end and "--json" are
            // taken out again, leaving index 1 to be overwritten in the next turn.
            arguments[1] = formatIsoDate(periods[i].first);
            arguments.insert(2, formatIsoDate(periods[i].second));
            arguments << "--json";
            QCOMPARE(jsonOf(run(arguments))["days"].toInt(), lines[i].toInt());
            arguments.removeAt(2);
            arguments.removeLast();
        }
    }
}

// The files named in these rows, other.dat and germany.ics, are put into the folder by the test
// itself before it runs anything.
void TestCli::shiftBatchLikeShift_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("Monday to Friday, the holiday list") << QStringList{"--weekdays", "Mon-Fri"};
    QTest::newRow("holidays count") << QStringList{"--weekdays", "Mon-Fri", "--holidays-count"};
    QTest::newRow("without the list") << QStringList{"--weekdays", "Mon-Fri", "--no-holidays"};
    QTest::newRow("another holiday file")
        << QStringList{"--weekdays", "Mon-Sat", "--holidays", "other.dat"};
    QTest::newRow("a calendar and the list")
        << QStringList{"--weekdays", "Mon-Fri", "--calendar", "germany.ics"};
    QTest::newRow("every day, a calendar alone, holidays counted")
        << QStringList{"--calendar", "germany.ics", "--no-holidays", "--holidays-count"};
    QTest::newRow("no weekday ticked") << QStringList{"--weekdays", "0000000"};
    QTest::newRow("one day a week") << QStringList{"--weekdays", "0010000"};
}

// A table of walks through shift --batch (kept going) and, one by one, through shift itself:
// the same day for every line, and for a walk shift refuses an empty line and the same reason.
// Both limits of N and a step beyond, walks to and beyond both ends of the calendar, zero and
// negative N, starts on holidays of the list, of the other file and of the calendar, on
// weekends.
void TestCli::shiftBatchLikeShift() {
    // Comparing the batch with the single word avoids a table of expected days. The single shift
    // is checked against the calculation elsewhere, so agreement here is enough for the batch.
    QFETCH(QStringList, options);
    QVERIFY(copyFixture("germany-2025-2027.ics", "germany.ics"));
    HolidayList other;
    addHoliday(other, day("2020-12-18"), "Party");
    addHoliday(other, day("2021-02-27"), "Saturday");
    QVERIFY(writeFile(path("other.dat"), encodeHolidays(other)));
    // The starts are chosen from what each source holds: 2026-12-25 and 2024-02-29 from the sample
    // list, 2026-12-18 and 2027-02-27 from other.dat, 2026-04-03 and 2026-04-06 from the calendar.
    // The pair 3650 and 3651 lies on either side of the limit, and the last four lines reach or
    // pass the first and last date.
    const QList<std::pair<const char*, int>> walks{
        {"2026-12-25", 0},     {"2026-12-25", 1},    {"2026-12-25", -1},    {"2024-02-29", 0},
        {"2024-02-29", 3},     {"2026-12-18", 0},    {"2026-12-19", 0},     {"2026-12-20", -1},
        {"2027-02-27", 2},     {"2026-04-03", 0},    {"2026-04-06", -1},    {"2026-12-15", 3650},
        {"2026-12-15", -3650}, {"2026-12-15", 3651}, {"2026-12-15", -3651}, {"0001-01-03", -2},
        {"0001-01-01", -1},    {"9999-12-29", 2},    {"9999-12-31", 1}};
    QByteArray input;
    QList<QStringList> singles;
    // Each walk is written once as a batch line and once as the arguments of a single shift, so
    // index i stands for the same walk in both results.
    for (const auto& [start, n] : walks) {
        input += QByteArray(start) + ',' + QByteArray::number(n) + '\n';
        singles << (QStringList{"shift", start, QString::number(n)} + options);
    }
    // Without --keep-going the batch would end at the first refused walk and the later lines would
    // have no answer to compare.
    const Run batch = run(QStringList{"shift", "--batch", "--keep-going"} + options, input);
    const QList<Run> single = runAll(singles);
    const QList<QByteArray> days = batch.out.split('\n');
    // One answer line for each walk, plus the empty piece behind the last line break.
    QCOMPARE(days.size(), walks.size() + 1);
    // The walks reach years a calendar lacks: said once, before the lines' messages.
    QStringList expectedErrors;
    if (options.contains("--calendar"))
        expectedErrors << QStringLiteral("periodix shift: germany.ics has holidays for "
                                         "2025\u20132027 only: days of other years are counted "
                                         "as ordinary days");
    // Remembers how many messages are notes, so that the status can be checked at the end: notes
    // alone leave it at 0, while a refused line raises it to 2.
    const qsizetype notes = expectedErrors.size();
    for (qsizetype i = 0; i < walks.size(); ++i) {
        const Run& one = single[i];
        // Rebuilds the batch line exactly as it was fed in, because the message quotes it.
        const QString line = QStringLiteral("%1,%2").arg(walks[i].first).arg(walks[i].second);
        if (one.status == 0) {
            // "Result: YYYY-MM-DD (shift N from START)"
            QVERIFY2(one.out.startsWith("Result: "), qPrintable(line));
            QCOMPARE(days[i], one.out.mid(8, 10));
        } else {
            // A refused single shift has to print its reason and nothing else, since the whole of
            // its standard error goes into the message expected from the batch. The prefix
            // "periodix shift: " is cut off first, because the batch puts the line number and the
            // quoted line between the prefix and the reason.
            QCOMPARE(one.status, 2);
            QVERIFY2(days[i].isEmpty(), qPrintable(line));
            // "periodix shift: REASON" from the word, "line N: "LINE": REASON" from the batch.
            expectedErrors << QStringLiteral("periodix shift: line %1: \"%2\": %3")
                                  .arg(i + 1)
                                  .arg(line, QString::fromUtf8(one.err.trimmed())
                                                 .mid(QStringLiteral("periodix shift: ").size()));
        }
    }
    // The comparison covers the order too: the note on the calendar first, then the refused lines
    // by rising line number.
    QCOMPARE(QString::fromUtf8(batch.err).split('\n', Qt::SkipEmptyParts), expectedErrors);
    QCOMPARE(batch.status, expectedErrors.size() == notes ? 0 : 2);
}

void TestCli::batchAsAFilter_data() {
    QTest::addColumn<QString>("word");
    QTest::newRow("count") << "count";
    QTest::newRow("shift") << "shift";
}

// Random lines with bad ones among them through the program's standard input and output: the
// same bytes, messages and exit status on one thread and on three, and, cut into parts at line
// ends each run on its own with --no-header, the same output joined as in one run.
void TestCli::batchAsAFilter() {
    // The seed is fixed by the word, and as both words have five letters it is 8091 for each row.
    // The message below prints it, so the failing input can be built again.
    QFETCH(QString, word);
    const quint32 seed = 8086 + quint32(word.size());
    QRandomGenerator random(seed);
    QList<QByteArray> lines;
    for (int i = 0; i < 3000; ++i) {
        // The second field depends on the word: a date for count, which may lie before the start,
        // and a number from -3650 to 3650 for shift, both limits included.
        const QByteArray start =
            formatIsoDate(day("1990-01-01") + random.bounded(20000)).toLatin1();
        QByteArray line =
            start + ',' +
            (word == "count" ? formatIsoDate(day("1990-01-01") + random.bounded(20000)).toLatin1()
                             : QByteArray::number(random.bounded(-3650, 3651)));
        // Four of the 40 values change the line, so among 3000 lines each change comes about 75
        // times. The first three make a line that both words refuse: "9999" is no date for count
        // and too large a shift for the other. The fourth adds a carriage return, which is a valid
        // line end.
        switch (random.bounded(40)) {
        case 0:
            line = "";
            break;
        case 1:
            line = start + ",x";
            break;
        case 2:
            line = "9999-12-31,9999";
            break;
        case 3:
            line += "\r";
            break;
        default:
            break;
        }
        lines << line + '\n';
    }
    // Where the input is cut below: after a blank line, before a line that would pass for a
    // header and before a byte order mark, were they first lines.
    lines[1000] = "\n";
    lines[1002] = "n/a,n/a\n";
    lines[2222] = "\xEF\xBB\xBF" + lines[2222];
    const QByteArray input = lines.join();
    const QStringList batch{word, "--batch", "--weekdays", "Mon-Fri"};

    for (const bool keepGoing : {false, true}) {
        const QStringList arguments = keepGoing ? batch + QStringList{"--keep-going"} : batch;
        const Run one = run(arguments + QStringList{"--jobs", "1"}, input);
        // The blank line at 1000 and the words at 1002 make at least one bad line certain,
        // whatever the random part yields, so the status is 2 in both modes.
        QCOMPARE(one.status, 2);
        QVERIFY2(!one.err.isEmpty(), qPrintable(QStringLiteral("seed %1").arg(seed)));
        const Run three = run(arguments + QStringList{"--jobs", "3"}, input);
        // With several threads the answers and messages still have to come out in input order,
        // byte for byte, including the point at which a batch without --keep-going stops.
        QCOMPARE(three.out, one.out);
        QCOMPARE(three.err, one.err);
        QCOMPARE(three.status, one.status);
        // A batch that stops at its first bad line has no complete output to put together from
        // parts, so the cutting is tested with --keep-going alone.
        if (!keepGoing)
            continue;
        QCOMPARE(one.out.count('\n'), lines.size());

        // Parts of a longer input have no header.
        QByteArray joined;
        const QList<qsizetype> cuts{0, 700, 1001, 1002, 2222, lines.size()};
        for (qsizetype i = 0; i + 1 < cuts.size(); ++i)
            joined += run(arguments + QStringList{"--no-header"},
                          lines.mid(cuts[i], cuts[i + 1] - cuts[i]).join())
                          .out;
        // Standard output alone is compared. The messages cannot be equal, since line numbers
        // start again at 1 in each part.
        QCOMPARE(joined, one.out);
    }
}

// Fed as a coprocess is, a line at a time with standard input left open, the batch answers each
// line before the next comes, and a bad line ends it without waiting for the input's end.
void TestCli::batchUnderMemoryLimit_data() {
    // The column is in kibibytes because that is the unit of ulimit -v; 1000000 of them are about
    // 1.02 GB.
    QTest::addColumn<int>("kibibytes");
    QTest::addColumn<int>("jobs");
    // 64 threads are the default on a machine of 64 processors.
    QTest::newRow("64 threads in 1 GB") << 1000000 << 64;
    QTest::newRow("256 threads in 1 GB") << 1000000 << 256;
    QTest::newRow("64 threads in 700 MB") << 700000 << 64;
    QTest::newRow("256 threads in 700 MB") << 700000 << 256;
}

// A batch under a limit on its address space (ulimit -v) answers every line, on the threads it
// could start, or says why it cannot with status 1: it never aborts.
void TestCli::batchUnderMemoryLimit() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves terabytes of address space: no process of this build "
          "starts under ulimit -v");
#endif
    QFETCH(int, kibibytes);
    QFETCH(int, jobs);
    // 20000 equal lines, so a lost or doubled block shows in the output's length and nothing else
    // has to be looked at. The expected output comes from a run on one thread without a limit.
    QByteArray input;
    for (int i = 0; i < 20000; ++i)
        input += "2026-01-01,2026-01-31\n";
    const QStringList batch{"count", "--batch", "--weekdays", "Mon-Fri", "--jobs"};
    const Run unlimited = run(batch + QStringList{"1"}, input);
    QCOMPARE(unlimited.status, 0);
    // With sh -c the first argument after the script becomes $0 and the rest become "$@". The
    // script can thus run the program with its arguments untouched by the shell's own splitting
    // and quoting.
    QProcess process;
    process.setWorkingDirectory(dir_->path());
    // The limit set by the shell, as a user sets it; `exec` keeps it for the program.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("ulimit -v %1 && exec \"$0\" \"$@\"").arg(kibibytes),
                   QStringLiteral(PERIODIX_EXECUTABLE), QStringLiteral("--folder"), dir_->path(),
                   QStringLiteral("count"), QStringLiteral("--batch"), QStringLiteral("--weekdays"),
                   QStringLiteral("Mon-Fri"), QStringLiteral("--jobs"), QString::number(jobs)});
    process.write(input);
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    const QByteArray err = process.readAllStandardError();
    // Because exec replaced the shell, a program killed by a signal, as by abort, is seen here as
    // a crash. With a shell in between it would look like an ordinary exit with a high status.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // How many threads fit depends on the machine, so both ends are accepted: full output with
    // status 0, or a message under the program's name with status 1. Status 0 with output cut
    // short fails.
    if (process.exitCode() == 0) {
        QCOMPARE(process.readAllStandardOutput(), unlimited.out);
    } else {
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(err.contains("periodix"), err.constData());
    }
    // "terminate" is how the C++ runtime begins its message about an uncaught exception, for
    // instance when a thread could not be started.
    QVERIFY2(!err.contains("terminate"), err.constData());
}

// The first line goes from Friday over the weekend to Monday the 21st. The second starts on
// Thursday 24 December and passes the holiday and the weekend to Monday the 28th, and its CR LF
// must not hold the answer back.
void TestCli::batchAnswersAsLinesArrive() {
    QProcess process;
    process.setWorkingDirectory(dir_->path());
    process.start(
        QStringLiteral(PERIODIX_EXECUTABLE),
        {"--folder", dir_->path(), "shift", "--batch", "--weekdays", "Mon-Fri", "--jobs", "2"});
    QVERIFY(process.waitForStarted(10000));
    for (const auto& [line, answer] : QList<std::pair<QByteArray, QByteArray>>{
             {"2026-12-18,1\n", "2026-12-21\n"}, {"2026-12-24,1\r\n", "2026-12-28\n"}}) {
        QCOMPARE(answerTo(process, line), answer);
    }
    // The input channel is left open on purpose of the check that follows: the program has to end
    // because of the bad line alone. The line is the third, so the message also shows that the two
    // answered lines were counted.
    process.write("2026-12-24,one\n");
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(process.readAllStandardError(),
             QByteArray("periodix shift: line 3: \"2026-12-24,one\": N: \"one\" is no whole "
                        "number from -3650 to 3650\n"));
}

// Kept going, a blank line is answered with its empty line at once, not when the next line
// arrives; it is named as a bad line once one follows it.
void TestCli::keptGoingBlankLinesAnsweredAtOnce() {
    // Tried with one thread and with two, as the answer to a blank line must not wait in either
    // case.
    for (const char* jobs : {"1", "2"}) {
        QProcess process;
        process.setWorkingDirectory(dir_->path());
        process.start(
            QStringLiteral(PERIODIX_EXECUTABLE),
            {"--folder", dir_->path(), "count", "--batch", "--keep-going", "--jobs", jobs});
        QVERIFY(process.waitForStarted(10000));
        // The program cannot yet know whether a blank line is the last one, so it answers at once
        // and keeps the complaint back. The third line, of a blank, a tab and CR LF, counts as
        // blank too.
        for (const auto& [line, answer] :
             QList<std::pair<QByteArray, QByteArray>>{{"2026-03-01,2026-03-31\n", "31\n"},
                                                      {"\n", "\n"},
                                                      {" \t\r\n", "\n"},
                                                      {"2026-03-01,2026-03-02\n", "2\n"},
                                                      {"\n", "\n"}}) {
            QCOMPARE(answerTo(process, line), answer);
        }
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(20000));
        // answerTo has already taken the five answers, so something left over would mean an answer
        // given twice or an extra line at the end.
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
        // Three of the five lines are blank but two are named. The fifth is followed by no other
        // line and passes as a trailing blank line. The status is still 2 because of the two that
        // were named.
        QCOMPARE(process.readAllStandardError(),
                 QByteArray("periodix count: line 2: \"\": the line is empty; expected START,END\n"
                            "periodix count: line 3: \"\": the line is empty; expected "
                            "START,END\n"));
        QCOMPARE(process.exitCode(), 2);
    }
}

// Each row pins the exact output, message and status. "FOLDER" in an expected message stands for
// the absolute path of the scratch folder, which differs from run to run and is put in by
// badInput.
void TestCli::badInput_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("a day that does not exist")
        << QStringList{"count", "2026-02-29", "2026-03-01"} << QByteArray() << 2 << QByteArray()
        << QByteArray("periodix count: START: \"2026-02-29\" is no date: there is no day 29 in "
                      "2026-02\n");
    QTest::newRow("a date in another form")
        << QStringList{"count", "2026-01-01", "1/2/2026"} << QByteArray() << 2 << QByteArray()
        << QByteArray("periodix count: END: \"1/2/2026\" is no date: expected a date as "
                      "YYYY-MM-DD\n");
    QTest::newRow("one date") << QStringList{"count", "2026-01-01"} << QByteArray() << 2
                              << QByteArray()
                              << QByteArray("periodix count: too few arguments; usage: periodix "
                                            "count START END\n");
    QTest::newRow("an unknown option")
        << QStringList{"count", "2026-01-01", "2026-01-02", "--frobnicate", "Mon"} << QByteArray()
        << 2 << QByteArray()
        << QByteArray("periodix count: unknown option 'frobnicate'; see \"periodix count "
                      "--help\"\n");
    // Starts with a hyphen and a digit, so it is read as an argument and refused as a date, not
    // reported as an unknown option.
    QTest::newRow("a date after a hyphen")
        << QStringList{"count", "-2026-01-01", "2026-01-02"} << QByteArray() << 2 << QByteArray()
        << QByteArray("periodix count: START: \"-2026-01-01\" is no date: expected a date as "
                      "YYYY-MM-DD\n");
    QTest::newRow("an option that takes one value, given twice")
        << QStringList{"count",   "2026-01-01", "2026-01-02", "--weekdays",
                       "Mon-Fri", "--weekdays", "Sat"}
        << QByteArray() << 2 << QByteArray()
        << QByteArray("periodix count: --weekdays is given more than once; give it once\n");
    // The two ways of writing a value, with "=" and as the next argument, are counted together,
    // and equal values do not excuse the repetition.
    QTest::newRow("the same value twice is still twice")
        << QStringList{"holidays", "import", "a.csv", "--year=2026", "--year", "2026"}
        << QByteArray() << 2 << QByteArray()
        << QByteArray("periodix holidays import: --year is given more than once; give it once\n");
    QTest::newRow("a bad weekday")
        << QStringList{"count", "2026-01-01", "2026-01-02", "--weekdays", "Mon-Fry"} << QByteArray()
        << 2 << QByteArray()
        << QByteArray("periodix count: --weekdays: \"Mon-Fry\" is no weekday or range of "
                      "weekdays; use a list such as Mon-Fri, Sat,Sun or mon,wed,fri, or seven "
                      "digits from Monday, such as 1111100\n");
    QTest::newRow("a shift too far")
        << QStringList{"shift", "2026-01-01", "-3651"} << QByteArray() << 2 << QByteArray()
        << QByteArray("periodix shift: N: \"-3651\" is no whole "
                      "number from -3650 to 3650\n");
    // The number is within its limits and the start is a valid date; it is the end of the calendar
    // that stops the walk. The message names the range instead of giving some nearest day.
    QTest::newRow("a walk beyond the last date")
        << QStringList{"shift", "9999-12-30", "3"} << QByteArray() << 2 << QByteArray()
        << QByteArray("periodix shift: the day reached lies after 9999-12-31; dates run from "
                      "0001-01-01 to 9999-12-31\n");
    QTest::newRow("a holiday file that is not there")
        << QStringList{"count", "2026-01-01", "2026-01-02", "--holidays", "none.dat"}
        << QByteArray() << 2 << QByteArray()
        << QByteArray("periodix count: there is no holiday "
                      "file \"FOLDER/none.dat\"\n");
    // /dev/zero can be opened and read without end, so it has to be recognised as a device before
    // reading begins, or the program would never come back.
    QTest::newRow("a holiday file that is a device")
        << QStringList{"count", "2026-01-01", "2026-01-02", "--holidays", "/dev/zero"}
        << QByteArray() << 2 << QByteArray()
        << QByteArray(
               "periodix count: cannot read the holidays from \"/dev/zero\": it is a device, "
               "not a file\n");
    // The format is given because the name has no ending to tell it from; without the option the
    // run would stop at that question and not at the device.
    QTest::newRow("an import file that never ends")
        << QStringList{"holidays", "import", "/dev/zero", "--format", "csv"} << QByteArray() << 2
        << QByteArray()
        << QByteArray("periodix holidays import: cannot read \"/dev/zero\": it is a device, not a "
                      "file\n");
    // The first line counts 14 to 20 December, 7 days, and its answer stays. The second has a
    // semicolon for the comma and ends the batch, so the good third line gets no answer.
    QTest::newRow("a batch stops at its first bad line")
        << QStringList{"count", "--batch"}
        << QByteArray("2026-12-14,2026-12-20\n2026-12-14;2026-12-20\n2026-12-14,2026-12-20\n") << 2
        << QByteArray("7\n")
        << QByteArray("periodix count: line 2: \"2026-12-14;2026-12-20\": expected START,END\n");
    // Each input line has one output line: empty for the first and third, 7 for the second. This
    // keeps line n of the output beside line n of the input. The "x" in first place is not skipped
    // as a header either.
    QTest::newRow("a batch kept going names every bad line")
        << QStringList{"count", "--batch", "--keep-going"}
        << QByteArray("x\n2026-12-14,2026-12-20\n2026-12-14,2026-12-32\n") << 2
        << QByteArray("\n7\n\n")
        << QByteArray("periodix count: line 1: \"x\": expected START,END\nperiodix count: line "
                      "3: \"2026-12-14,2026-12-32\": the end: there is no day 32 in 2026-12\n");
    QTest::newRow("a batch with dates on the command line")
        << QStringList{"count", "--batch", "2026-01-01", "2026-01-02"} << QByteArray() << 2
        << QByteArray()
        << QByteArray("periodix count: --batch reads the periods from standard input and takes "
                      "no dates\n");
    QTest::newRow("a shift batch with a start on the command line")
        << QStringList{"shift", "--batch", "2026-01-01"} << QByteArray() << 2 << QByteArray()
        << QByteArray("periodix shift: --batch reads the starts and shifts from standard input "
                      "and takes no START or N\n");
    QTest::newRow("a batch in JSON")
        << QStringList{"shift", "--batch", "--json"} << QByteArray() << 2 << QByteArray()
        << QByteArray("periodix shift: --batch writes plain days; --json does not go with it\n");
    QTest::newRow("no threads")
        << QStringList{"count", "--batch", "--jobs", "0"} << QByteArray() << 2 << QByteArray()
        << QByteArray("periodix count: --jobs: \"0\" is no whole number from 1 to 256\n");
    QTest::newRow("threads as a word")
        << QStringList{"shift", "--batch", "--jobs", "all"} << QByteArray() << 2 << QByteArray()
        << QByteArray("periodix shift: --jobs: \"all\" is no whole number from 1 to 256\n");
    QTest::newRow("a batch option without --batch")
        << QStringList{"shift", "2026-01-01", "1", "--no-header"} << QByteArray() << 2
        << QByteArray() << QByteArray("periodix shift: --no-header goes with --batch only\n");
    QTest::newRow("a word holidays does not have")
        << QStringList{"holidays", "delete", "2026-12-25"} << QByteArray() << 2 << QByteArray()
        << QByteArray("periodix holidays: \"delete\" is no word of holidays; use list, add, "
                      "remove, import or export\n");
    // The limit is in bytes and not in letters: é takes two bytes in UTF-8, so 101 of them make
    // 202.
    QTest::newRow("a name too long")
        << QStringList{"holidays", "add", "2026-12-25", QString(101, u'é')} << QByteArray() << 2
        << QByteArray()
        << QByteArray("periodix holidays add: NAME: the name is 202 bytes long; at most 200 "
                      "fit\n");
    // Removal goes by the full date. The sample list has two entries for that day of the year, but
    // neither is stored as 2026-12-25, so nothing is removed and both stored dates are named as a
    // help.
    QTest::newRow("removing a date not in the list")
        << QStringList{"holidays", "remove", "2026-12-25"} << QByteArray() << 2 << QByteArray()
        << QByteArray("periodix holidays remove: no holiday is stored on 2026-12-25; that day "
                      "of the year is stored as 2020-12-25 and 2001-12-25\n");
    QTest::newRow("an export file of no known kind")
        << QStringList{"holidays", "export", "list.txt"} << QByteArray() << 2 << QByteArray()
        << QByteArray("periodix holidays export: cannot tell the format of \"list.txt\": name a "
                      "file ending in .ics or .csv, or use --format\n");
    QTest::newRow("an empty value of an option")
        << QStringList{"count", "2026-01-01", "2026-01-02", "--holidays", ""} << QByteArray() << 2
        << QByteArray() << QByteArray("periodix count: --holidays: the value is empty\n");
    QTest::newRow("an option without its value")
        << QStringList{"count", "2026-01-01", "2026-01-02", "--weekdays"} << QByteArray() << 2
        << QByteArray()
        << QByteArray("periodix count: missing value after '--weekdays'; see \"periodix count "
                      "--help\"\n");
    // The value after an option that takes one is its value even with a hyphen in front, so the
    // complaint is about a missing file "-7" and not about an unknown option.
    QTest::newRow("a value that looks like a negative number")
        << QStringList{"count", "2026-01-01", "2026-01-02", "--holidays", "-7"} << QByteArray() << 2
        << QByteArray() << QByteArray("periodix count: there is no holiday file \"FOLDER/-7\"\n");
    QTest::newRow("an empty file to export to")
        << QStringList{"holidays", "export", "", "--format", "csv"} << QByteArray() << 2
        << QByteArray()
        << QByteArray("periodix holidays export: FILE is empty: name a file, or - for the "
                      "standard stream\n");
    QTest::newRow("an export over the holiday list")
        << QStringList{"holidays", "export", "holidays.dat", "--format", "csv"} << QByteArray() << 2
        << QByteArray()
        << QByteArray("periodix holidays export: cannot write \"FOLDER/holidays.dat\": it is the "
                      "holiday list being exported. No file was changed.\n");
    // The message shows the path with "/../" resolved. The refusal rests on the file name
    // holidays.dat, so it comes whether or not such a file exists there.
    QTest::newRow("an export over another folder's holiday list")
        << QStringList{"holidays", "export", "/tmp/../tmp/holidays.dat", "--format", "ics"}
        << QByteArray() << 2 << QByteArray()
        << QByteArray("periodix holidays export: cannot write \"/tmp/holidays.dat\": it is a "
                      "holiday list (holidays.dat), not a file to export to. No file was "
                      "changed.\n");
    // The escape byte and the line feed come back as \x1B and \x0A, so a message that quotes an
    // argument stays on one line and cannot move the cursor or clear the screen.
    QTest::newRow("control characters of an argument are written out")
        << QStringList{"count", "2026-01-01", "\x1b[2J\n2026-01-02"} << QByteArray() << 2
        << QByteArray()
        << QByteArray("periodix count: END: \"\\x1B[2J\\x0A2026-01-02\" is no date: expected a "
                      "date as YYYY-MM-DD\n");
    QTest::newRow("control characters of a word are written out")
        << QStringList{"holidays", "\x1b]0;owned\x07"} << QByteArray() << 2 << QByteArray()
        << QByteArray("periodix holidays: \"\\x1B]0;owned\\x07\" is no word of holidays; use list, "
                      "add, remove, import or export\n");
}

void TestCli::badInput() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const QByteArray before = readFile(path("holidays.dat"));
    const Run result = run(arguments, input);
    // The expected text is changed in a copy, since QFETCH gives a constant. absolutePath matches
    // the form in which the program writes the folder.
    QCOMPARE(result.err,
             QByteArray(err).replace("FOLDER", QDir(dir_->path()).absolutePath().toUtf8()));
    QCOMPARE(result.out, out);
    QCOMPARE(result.status, status);
    // Runs after every row, so no refused command may have changed the list, those that were meant
    // to change it included.
    QCOMPARE(readFile(path("holidays.dat")), before);
}

// add, remove and list work as the window's list does, and write the file the window reads.
void TestCli::holidayWords() {
    // Starts without a list at all. Listing then prints nothing, and the first add has to create
    // the file.
    QVERIFY(QFile::remove(path("holidays.dat")));
    QCOMPARE(run({"holidays", "list"}).out, QByteArray());

    HolidayList expected;
    // Keeps a second list beside the program's: each add goes through the command and through
    // addHoliday, and the file must then equal the encoding of that list byte for byte. The name
    // is trimmed on this side because the command trims it, as the "  Noël " below shows.
    const auto add = [&](const char* date, const QString& name, const QByteArray& note) {
        const Run result = run({"holidays", "add", date, name});
        QCOMPARE(result.err, note);
        QCOMPARE(result.out, QByteArray());
        QCOMPARE(result.status, 0);
        addHoliday(expected, day(date), trimmed(fromDisplay(name)));
        QCOMPARE(readFile(path("holidays.dat")), encodeHolidays(expected));
    };
    add("2020-12-25", "Christmas", "Added 2020-12-25 \"Christmas\"; the list holds 1 holiday.\n");
    add("2021-12-25", "  Noël ", "Added 2021-12-25 \"Noël\"; the list holds 2 holidays.\n");
    add("2026-01-01", "New Year", "Added 2026-01-01 \"New Year\"; the list holds 3 holidays.\n");
    // The date is already stored, so the entry gets a new name and the number of holidays stays at
    // 3. The 2021 entry on the same day of the year is another date and is left alone.
    add("2020-12-25", "Xmas", "Renamed 2020-12-25 from \"Christmas\" to \"Xmas\".\n");
    // Renaming sorts again, which exchanges the two on 25 December, as in the window.
    QCOMPARE(run({"holidays", "list"}).out,
             QByteArray("2026-01-01  New Year\n2021-12-25  Noël\n2020-12-25  Xmas\n"));
    QCOMPARE(run({"holidays", "list", "--json"}).out,
             QByteArray("{\"holidays\":[{\"date\":\"2026-01-01\",\"name\":\"New Year\"},"
                        "{\"date\":\"2021-12-25\",\"name\":\"Noël\"},"
                        "{\"date\":\"2020-12-25\",\"name\":\"Xmas\"}]}\n"));

    // --quiet leaves out the message that a change otherwise puts on standard error; the change
    // itself has to happen all the same.
    Run result = run({"holidays", "remove", "2020-12-25", "--quiet"});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);
    // The list is ordered by day of the year: 1 January, then the two entries for 25 December. The
    // one from 2020 stands last after the renaming, which puts it at index 2.
    expected.erase(expected.begin() + 2); // the third
    QCOMPARE(readFile(path("holidays.dat")), encodeHolidays(expected));

    // Another file, in another folder.
    QVERIFY(QDir(dir_->path()).mkdir("other"));
    result = run({"holidays", "add", "2026-10-03", "Unity", "--holidays", "other/h.dat", "-q"});
    QCOMPARE(result.status, 0);
    QCOMPARE(run({"holidays", "list", "--holidays", "other/h.dat"}).out,
             QByteArray("2026-10-03  Unity\n"));
    // Naming another file with --holidays must not touch the folder's own list.
    QCOMPARE(readFile(path("holidays.dat")), encodeHolidays(expected));
}

void TestCli::fullList() {
    // Consecutive days from 1 January fill the list to exactly kMaxHolidays entries, without two
    // on the same day that would be merged into one.
    HolidayList list;
    for (int i = 0; i < kMaxHolidays; ++i)
        addHoliday(list, day("2021-01-01") + i, "Day");
    const QByteArray full = encodeHolidays(list);
    QVERIFY(writeFile(path("holidays.dat"), full));

    // add compares full dates, so 2022-01-01 is a new entry beside 2021-01-01 and does not fit. It
    // fails with status 1, as the request itself is well formed.
    Run result = run({"holidays", "add", "2022-01-01", "One too many"});
    QCOMPARE(result.err, QByteArray("periodix holidays add: The list is full: it holds 99 "
                                    "holidays. Delete one before adding another.\n"));
    QCOMPARE(result.status, 1);
    QCOMPARE(readFile(path("holidays.dat")), full);

    // Renaming adds no entry, so it has to work on a full list. The check for room must come after
    // the search for a stored date.
    result = run({"holidays", "add", "2021-01-01", "Renamed", "-q"});
    QCOMPARE(result.status, 0);
    addHoliday(list, day("2021-01-01"), "Renamed");
    QCOMPARE(readFile(path("holidays.dat")), encodeHolidays(list));
}

// Reported, never rewritten nor set aside, by reading and by changing words alike.
void TestCli::damagedFileIsLeftAsItIs() {
    // In the order of the year, Boxing Day on 26 December comes last in the encoded file. Cutting
    // 3 bytes leaves 7 of the 10 in its name, which are the numbers in the expected message.
    QByteArray damaged = encodeHolidays(sampleList());
    damaged.chop(3);
    QVERIFY(writeFile(path("holidays.dat"), damaged));
    const QByteArray message =
        "The holiday file \"" + QDir(dir_->path()).absoluteFilePath("holidays.dat").toUtf8() +
        "\" is damaged: the file ends inside the name of holiday 6 (10 bytes announced, 7 left). "
        "It was left as it is.\n";
    for (const QStringList& arguments :
         {QStringList{"count", "2026-01-01", "2026-12-31"}, QStringList{"count", "--batch"},
          QStringList{"holidays", "list"}, QStringList{"holidays", "add", "2026-10-03", "Unity"},
          QStringList{"holidays", "export", "h.csv"}}) {
        // The input matters to the batch alone; the other words do not read it. For the batch it
        // shows that the damaged list is refused before a first answer is written.
        const Run result = run(arguments, "2026-01-01,2026-01-02\n");
        // A message begins with the words of the command: one for count, two for a word of
        // holidays, such as "periodix holidays list: ".
        const QByteArray word =
            arguments.first() == "count" ? "count" : arguments.mid(0, 2).join(' ').toUtf8();
        QCOMPARE(result.err, "periodix " + word + ": " + message);
        QCOMPARE(result.out, QByteArray());
        QCOMPARE(result.status, 2);
        QCOMPARE(readFile(path("holidays.dat")), damaged);
        // Hidden files are looked for as well, so the run may leave no lock, no temporary file, no
        // copy of the damaged list and no h.csv from the refused export.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"holidays.dat"});
    }
    // --no-holidays counts without it.
    QCOMPARE(run({"count", "2026-01-01", "2026-01-01", "--no-holidays"}).status, 0);
}

void TestCli::importAndExport() {
    QVERIFY(QFile::remove(path("holidays.dat")));
    // The first event ends on the 27th, and as DTEND is exclusive it gives three days, 24 to 26
    // December. Its name has an escaped comma and is folded: the line break and one blank vanish
    // and the second blank remains. With the yearly New Year that makes 4 holidays; the event with
    // a time of day is skipped.
    const QByteArray ics = QByteArray("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Test//EN\n"
                                      "BEGIN:VEVENT\nUID:1\nDTSTART;VALUE=DATE:20261224\n"
                                      "DTEND;VALUE=DATE:20261227\nSUMMARY:Christmas\\, the whole"
                                      "\n  of it\nEND:VEVENT\n"
                                      "BEGIN:VEVENT\nUID:2\nDTSTART;VALUE=DATE:20000101\n"
                                      "RRULE:FREQ=YEARLY\nSUMMARY:New Year\nEND:VEVENT\n"
                                      "BEGIN:VEVENT\nUID:3\nDTSTART:20261231T200000Z\n"
                                      "SUMMARY:Party\nEND:VEVENT\nEND:VCALENDAR\n")
                               .replace("\n", "\r\n");
    QVERIFY(writeFile(path("public.ics"), ics));
    Run result = run({"holidays", "import", "public.ics"});
    QCOMPARE(result.err, QByteArray("Imported 4 holidays from \"public.ics\": 4 added, 0 "
                                    "renamed. Skipped 1 timed event.\n"));
    QCOMPARE(result.status, 0);
    QCOMPARE(run({"holidays", "list"}).out,
             QByteArray("2000-01-01  New Year\n2026-12-24  Christmas, the whole of it\n"
                        "2026-12-25  Christmas, the whole of it\n"
                        "2026-12-26  Christmas, the whole of it\n"));

    // Exported either way and imported into an empty list: the same file.
    const QByteArray list = readFile(path("holidays.dat"));
    // A round trip through each format. The comparison is on the encoded bytes, so a name with a
    // comma or a changed date would be noticed. --holidays names a file that does not exist yet,
    // and the import creates it.
    for (const char* file : {"out.csv", "out.ics"}) {
        QCOMPARE(run({"holidays", "export", file, "-q"}).status, 0);
        const QString copy = QStringLiteral("copy-%1.dat").arg(QLatin1String(file));
        result = run({"holidays", "import", file, "--holidays", copy});
        QCOMPARE(result.status, 0);
        QCOMPARE(readFile(path(copy)), list);
    }
    // Through standard input and output.
    result = run({"holidays", "export", "-", "--format", "csv"});
    QCOMPARE(result.out, readFile(path("out.csv")));
    result = run({"holidays", "import", "-", "--format", "csv", "--holidays", "piped.dat", "-q"},
                 result.out);
    QCOMPARE(result.status, 0);
    QCOMPARE(readFile(path("piped.dat")), list);

    // A file that would take the list past 99: nothing imported. (Its 1 January is a day the
    // list holds, which would only be renamed.)
    QByteArray many = "date,name\n";
    // 97 days from 1 January, of which 96 are new to the list. 4 + 96 = 100 is one more than fits.
    // Import compares the day of the year, so 2030-01-01 meets the stored 2000-01-01, while
    // holidays add goes by the full date.
    for (int i = 0; i < 97; ++i)
        many += (formatIsoDate(day("2030-01-01") + i) + ",Day\n").toLatin1();
    QVERIFY(writeFile(path("many.csv"), many));
    result = run({"holidays", "import", "many.csv"});
    QCOMPARE(result.err, QByteArray("periodix holidays import: Cannot import \"many.csv\": it "
                                    "holds 97 holidays, 96 on days the list does not hold, and "
                                    "the list has room for 95 more (it holds 4 of 99). Nothing "
                                    "was imported.\n"));
    // Status 1 says that the file was fine but the list cannot take it. The bad line further down
    // gives 2, the status for input that cannot be used.
    QCOMPARE(result.status, 1);
    QCOMPARE(readFile(path("holidays.dat")), list);
    // A bad line: nothing imported.
    QVERIFY(writeFile(path("bad.csv"), "2026-10-03,Unity\n2026-11-31,Nothing\n"));
    // The first line of the file is good, and it must not be imported either: the whole file is
    // read and checked before the list is changed.
    result = run({"holidays", "import", "bad.csv"});
    QCOMPARE(result.err, QByteArray("periodix holidays import: Cannot import \"bad.csv\": line "
                                    "2: the date \"2026-11-31\": there is no day 31 in 2026-11. "
                                    "Nothing was imported.\n"));
    QCOMPARE(result.status, 2);
    QCOMPARE(readFile(path("holidays.dat")), list);
}

// While the folder's lock is held (by the window, or here by a child process and by this one),
// the changing words refuse; a lock left by a process that has ended does not stop them.
void TestCli::lockedFolderIsRefused() {
    const QByteArray before = readFile(path("holidays.dat"));
    const QString lockPath = path(QLatin1String(kFolderLockName));
    // Checks for a refused command: status 1, a message naming the folder and the way out, and a
    // list that is unchanged.
    const auto refused = [&](const QStringList& arguments) {
        const Run result = run(arguments);
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.contains(": The holidays of " +
                                     QDir(dir_->path()).absolutePath().toUtf8() +
                                     " are open in another Periodix window. "),
                 result.err.constData());
        QVERIFY(result.err.endsWith("Nothing was changed; try again once it has closed.\n"));
        QCOMPARE(readFile(path("holidays.dat")), before);
    };

    {
        QLockFile held(lockPath);
        // A stale time of 0 means that the lock never counts as left over because of its age,
        // however long the refused commands take. Leaving the block releases it, so that the child
        // process below can take it.
        held.setStaleLockTime(0);
        QVERIFY(held.tryLock(0));
        refused({"holidays", "add", "2026-10-03", "Unity"});
        refused({"holidays", "remove", "2026-01-01"});
        // The file has to exist and be valid, or the import would be refused for another reason
        // than the lock.
        QVERIFY(writeFile(path("one.csv"), "2026-10-03,Unity\n"));
        refused({"holidays", "import", "one.csv"});
        refused({"calendars", "add", "one.csv"});
        refused({"calendars", "remove", "one.csv"});
        QVERIFY(!QFile::exists(path("calendars/one.csv")));
        // Reading goes on.
        QCOMPARE(run({"holidays", "list"}).status, 0);
        QCOMPARE(run({"count", "2026-01-01", "2026-01-02"}).status, 0);
    }

    // A child process holds it; killed, it leaves the lock file behind.
    QProcess holder;
    // The test program starts itself in its lock-holding mode; see main. The line "locked" arrives
    // only after the lock has been taken, so waiting for it rules out that the next command gets
    // there first.
    holder.start(QCoreApplication::applicationFilePath(), {"--hold-lock", dir_->path()});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine(), QByteArray("locked\n"));
    refused({"holidays", "add", "2026-10-03", "Unity"});
    ::kill(pid_t(holder.processId()), SIGKILL);
    // SIGKILL leaves the process no chance to clean up, so its lock file is still there. Waiting
    // for the end matters: the file may be taken over only once the process named in it is gone.
    QVERIFY(holder.waitForFinished(10000));
    QVERIFY(QFile::exists(lockPath));
    // The left-over lock is taken over without a word on standard error, and the command removes
    // the lock file when it is done.
    const Run result = run({"holidays", "add", "2026-10-03", "Unity", "-q"});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);
    QVERIFY(!QFile::exists(lockPath));
}

void TestCli::helpForEveryWord() {
    for (const QStringList& arguments :
         {QStringList{"help"}, QStringList{"count", "--help"}, QStringList{"help", "shift"},
          QStringList{"holidays", "--help"}, QStringList{"holidays", "add", "-h"},
          QStringList{"holidays", "remove", "--help"}, QStringList{"holidays", "import", "--help"},
          QStringList{"holidays", "export", "--help"}, QStringList{"holidays", "list", "--help"},
          QStringList{"help", "help"}}) {
        const Run result = run(arguments);
        QCOMPARE(result.status, 0);
        QCOMPARE(result.err, QByteArray());
        QVERIFY(result.out.startsWith("Usage: periodix "));
        // True for the five commands of two words, such as "holidays add". Their help must have an
        // example directly below "Examples:" that begins with the command itself.
        if (arguments.size() > 1 && arguments[0] != "help" && arguments[1] != "--help")
            QVERIFY2(result.out.contains("\nExamples:\n  periodix " +
                                         arguments.mid(0, 2).join(' ').toUtf8()),
                     result.out.constData());
    }
}

void TestCli::helpFitsTheTerminal_data() {
    QTest::addColumn<QStringList>("arguments");
    // The arguments joined by blanks serve as row names, for example "holidays import --help".
    for (const QStringList& arguments :
         {QStringList{"--help"}, QStringList{"help"}, QStringList{"help", "count"},
          QStringList{"shift", "--help"}, QStringList{"holidays", "--help"},
          QStringList{"holidays", "import", "--help"}})
        QTest::newRow(qPrintable(arguments.join(' '))) << arguments;
}

// Into a pipe every line fits 80 columns; on a terminal, its width or COLUMNS. The words are
// the same whatever the width.
void TestCli::helpFitsTheTerminal() {
    QFETCH(QStringList, arguments);
    const Run piped = run(arguments);
    QCOMPARE(piped.status, 0);
    QVERIFY(piped.out.startsWith("Usage: periodix "));
    // The third entry has a terminal of 100 columns but COLUMNS set to 50, and is held to 50: the
    // variable goes before the terminal's own width. A pipe has no width, so the first entry is
    // held to 80.
    const QList<std::pair<int, QByteArray>> outputs{
        {80, piped.out},
        {60, runOnTerminal(arguments, 60, QString())},
        {50, runOnTerminal(arguments, 100, QStringLiteral("50"))},
        {120, runOnTerminal(arguments, 120, QString())}};
    for (const auto& [width, out] : outputs) {
        QVERIFY2(!out.isEmpty(), qPrintable(QStringLiteral("at %1 columns").arg(width)));
        // Lines must stay below the width, so the longest allowed at 80 columns is 79 characters.
        // The widest line has to come within 15 of it, more than 45 at 60 columns, or the text
        // would merely be short and not fitted. At 120 columns that second check is left out.
        int widest = 0;
        for (const QByteArray& line : out.split('\n')) {
            QVERIFY2(QString::fromUtf8(line).size() < width, line.constData());
            widest = qMax(widest, int(line.size()));
        }
        // Paragraphs fill the width they have.
        QVERIFY2(widest > width - 15 || width > 100, qPrintable(QString::number(widest)));
        // Line breaks and continuation marks may differ from width to width, but no word may be
        // lost, doubled or split.
        QCOMPARE(words(out), words(piped.out));
    }
}

// The rows pair a mistyped word or option with the exact suggestion expected. Each message starts
// with the part of the command that was understood, such as "periodix holidays:" for a mistake in
// the word after it.
void TestCli::mistypedWords_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("letters swapped")
        << QStringList{"cuont", "2026-01-01", "2026-01-02"}
        << QByteArray("periodix: \"cuont\" is no command; did you mean 'count'?\n");
    QTest::newRow("a letter too many")
        << QStringList{"hollidays", "list"}
        << QByteArray("periodix: \"hollidays\" is no command; did you mean 'holidays'?\n");
    QTest::newRow("capitals") << QStringList{"Shift"}
                              << QByteArray("periodix: \"Shift\" is no command; did you mean "
                                            "'shift'?\n");
    QTest::newRow("help for a mistyped word")
        << QStringList{"help", "hlep"}
        << QByteArray("periodix help: \"hlep\" is no command; did you mean 'help'?\n");
    QTest::newRow("an option")
        << QStringList{"count", "2026-01-01", "2026-01-31", "--weekday", "Mon-Fri"}
        << QByteArray("periodix count: unknown option --weekday; did you mean --weekdays?\n");
    // Only the name before "=" is compared and quoted; the value does not appear in the message.
    QTest::newRow("an option with its value after =")
        << QStringList{"shift", "2026-01-01", "5", "--weekdys=Mon-Fri"}
        << QByteArray("periodix shift: unknown option --weekdys; did you mean --weekdays?\n");
    // With one hyphen and swapped letters, this could be taken for a bundle of short options. It
    // is still treated as one mistyped long name.
    QTest::newRow("an option of a word of holidays, after its arguments")
        << QStringList{"holidays", "import", "a.csv", "-yaer", "2026"}
        << QByteArray("periodix holidays import: unknown option -yaer; did you mean --year?\n");
    QTest::newRow("a word of holidays")
        << QStringList{"holidays", "improt", "a.csv"}
        << QByteArray("periodix holidays: \"improt\" is no word of holidays; did you mean "
                      "'import'?\n");
    // Nothing near: as before.
    QTest::newRow("no command near")
        << QStringList{"holidays.dat"}
        << QByteArray("periodix: Unexpected argument 'holidays.dat'.\nTry 'periodix --help'.\n");
    QTest::newRow("no command near, after help")
        << QStringList{"help", "calender"}
        << QByteArray("periodix help: \"calender\" is no command; did you mean 'calendars'?\n");
    QTest::newRow("a word of calendars")
        << QStringList{"calendars", "remvoe", "de.ics"}
        << QByteArray("periodix calendars: \"remvoe\" is no word of calendars; did you mean "
                      "'remove'?\n");
    QTest::newRow("no word of calendars")
        << QStringList{"calendars"}
        << QByteArray("periodix calendars: which? add, list or remove (see \"periodix calendars "
                      "--help\")\n");
}

// A mistyped command word is answered with the words meant, exit status 2, and nothing done.
void TestCli::mistypedWords() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, err);
    const QByteArray before = readFile(path("holidays.dat"));
    const Run result = run(arguments);
    QCOMPARE(result.err, err);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.status, 2);
    QCOMPARE(readFile(path("holidays.dat")), before);
    // Folders and hidden entries are looked at too, so a mistyped word may not leave a lock file,
    // a calendars folder or a new list behind.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"holidays.dat"});
}

// The same calendar imported twice: the second time leaves holidays.dat byte for byte as it was.
void TestCli::importTwiceChangesNothing() {
    // year.csv has two days that the sample list already holds, 25 and 26 December, and two it
    // does not. The first import thus renames as well as adds, and the second has to find nothing
    // left to do in both respects.
    QVERIFY(copyFixture("germany-2025-2027.ics", "germany.ics"));
    QVERIFY(writeFile(path("year.csv"), "date,name\n2026-10-03,Unity\n2026-12-25,Christmas\n"
                                        "2026-12-26,Boxing Day\n2026-04-06,Easter Monday\n"));
    for (const QStringList& arguments :
         {QStringList{"holidays", "import", "year.csv"},
          QStringList{"holidays", "import", "germany.ics", "--year", "2027"}}) {
        // Only the second run is checked for its report and for leaving the bytes alone; the first
        // may change the list.
        Run result = run(arguments);
        QCOMPARE(result.status, 0);
        const QByteArray once = readFile(path("holidays.dat"));
        result = run(arguments);
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, QByteArray());
        QVERIFY2(result.err.contains(": 0 added, 0 renamed, "), result.err.constData());
        QCOMPARE(readFile(path("holidays.dat")), once);
    }
    // The holiday met on 25 December (of the two the list holds) took the last import's name.
    const QByteArray met = run({"count", "2026-12-25", "2026-12-25"}).out;
    QVERIFY2(met.contains("Holidays met: 1\n  2026-12-25  1. Weihnachtstag  (stored as "),
             met.constData());
}

// A calendar of several years: refused without --year, naming its years; with it, that year's
// dates, and a word on the holidays that move.
void TestCli::importCalendarOfSeveralYears() {
    QVERIFY(QFile::remove(path("holidays.dat")));
    QVERIFY(copyFixture("germany-2025-2027.ics", "germany.ics"));
    Run result = run({"holidays", "import", "germany.ics"});
    QCOMPARE(result.err, QByteArray("periodix holidays import: Cannot import \"germany.ics\" as it "
                                    "is: it is a calendar of the years 2025, 2026 and 2027, and "
                                    "the holiday list keeps one date a holiday for every year. "
                                    "Choose the year to import with --year, or count with the "
                                    "calendar itself (--calendar). Nothing was imported.\n"));
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.status, 2);
    // A refused import creates neither a list nor a lock file that stays; the calendar copied in
    // above is the one file in the folder.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"germany.ics"});

    result = run({"holidays", "import", "germany.ics", "--year", "2026"});
    // The note names the four holidays whose date differs from year to year. The other five of the
    // nine are on fixed dates and serve for any year, so nothing is said of them.
    QCOMPARE(result.err,
             QByteArray("Imported 9 holidays of 2026 from \"germany.ics\": 9 added, 0 renamed. "
                        "Karfreitag, Ostermontag, Christi Himmelfahrt and Pfingstmontag fall on "
                        "another day each year: import again for another year, or keep the "
                        "file as a calendar, which counts each year's own dates (\"Calendars…\" "
                        "in the holiday list's menu, or periodix calendars add \"germany.ics\")."
                        "\n"));
    QCOMPARE(result.status, 0);
    QCOMPARE(run({"holidays", "list"}).out,
             QByteArray("2026-01-01  Neujahr\n2026-04-03  Karfreitag\n2026-04-06  Ostermontag\n"
                        "2026-05-01  Tag der Arbeit\n2026-05-14  Christi Himmelfahrt\n"
                        "2026-05-25  Pfingstmontag\n2026-10-03  Tag der Deutschen Einheit\n"
                        "2026-12-25  1. Weihnachtstag\n2026-12-26  2. Weihnachtstag\n"));
}

// --calendar: each holiday of the file on its own date, besides the annual list or alone.
void TestCli::countWithCalendars() {
    QVERIFY(copyFixture("germany-2025-2027.ics", "germany.ics"));
    // Its 6 April is also in germany.ics, under another name, and its 7 April is not. The first
    // shows which calendar wins a day, the second that both are used.
    QVERIFY(writeFile(path("local.csv"), "date,name\n2026-04-07,Bridge day\n2026-04-06,Easter "
                                         "Monday here\n"));
    // April 2026 from Monday to Friday: 22 days; Good Friday on the 3rd, Easter Monday on the 6th.
    Run result = run({"count", "2026-04-01", "2026-04-30", "--weekdays", "Mon-Fri", "--calendar",
                      "germany.ics", "--no-holidays"});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, QByteArray("Days: 20 (2026-04-01 to 2026-04-30)\n"
                                    "Mon 4  Tue 4  Wed 5  Thu 5  Fri 4  Sat 0  Sun 0\n"
                                    "Holidays met: 2\n"
                                    "  2026-04-03  Karfreitag  (calendar germany.ics)\n"
                                    "  2026-04-06  Ostermontag  (calendar germany.ics)\n"));
    // Two calendars: the first named wins a day both hold.
    result = run({"count", "2026-04-01", "2026-04-30", "--weekdays", "Mon-Fri", "--calendar",
                  "local.csv", "--calendar", "germany.ics", "--no-holidays"});
    // 22 weekdays less three holidays make 19. Changing the order of the two --calendar options
    // would change the name shown for 6 April but not the total.
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, QByteArray("Days: 19 (2026-04-01 to 2026-04-30)\n"
                                    "Mon 4  Tue 4  Wed 5  Thu 5  Fri 4  Sat 0  Sun 0\n"
                                    "Holidays met: 3\n"
                                    "  2026-04-03  Karfreitag  (calendar germany.ics)\n"
                                    "  2026-04-06  Easter Monday here  (calendar local.csv)\n"
                                    "  2026-04-07  Bridge day  (calendar local.csv)\n"));
    // With the annual list: its Labour Day is met on 1 May rather than the calendar's.
    result = run({"count", "2026-04-01", "2026-05-31", "--weekdays", "Mon-Fri", "--calendar",
                  "germany.ics", "--json"});
    // The two months have 43 days from Monday to Friday; five holidays bring that to 38. Entries
    // of the annual list carry "stored", the date they are kept under, while those of a calendar
    // carry "calendar" and its name, since their date is their own.
    QCOMPARE(result.status, 0);
    QCOMPARE(
        result.out,
        QByteArray("{\"start\":\"2026-04-01\",\"end\":\"2026-05-31\",\"days\":38,"
                   "\"weekdays\":{\"monday\":8,\"tuesday\":8,\"wednesday\":9,\"thursday\":9,"
                   "\"friday\":9,\"saturday\":0,\"sunday\":0},\"holidays_met\":5,"
                   "\"holidays\":["
                   "{\"date\":\"2026-04-03\",\"calendar\":true,\"calendar_name\":\"germany.ics\","
                   "\"name\":\"Karfreitag\"},"
                   "{\"date\":\"2026-04-06\",\"calendar\":true,\"calendar_name\":\"germany.ics\","
                   "\"name\":\"Ostermontag\"},"
                   "{\"date\":\"2026-05-01\",\"stored\":\"2021-05-01\",\"name\":\"Labour "
                   "Day\"},"
                   "{\"date\":\"2026-05-14\",\"calendar\":true,\"calendar_name\":\"germany.ics\","
                   "\"name\":\"Christi "
                   "Himmelfahrt\"},"
                   "{\"date\":\"2026-05-25\",\"calendar\":true,\"calendar_name\":\"germany.ics\","
                   "\"name\":\"Pfingstmontag\"}]}"
                   "\n"));
    // --holidays-count applies to them as to the annual list.
    result = run({"count", "2026-04-01", "2026-04-30", "--weekdays", "Mon-Fri", "--calendar",
                  "germany.ics", "--no-holidays", "--holidays-count", "--json"});
    QCOMPARE(jsonOf(result)["days"].toInt(), 22);
    QCOMPARE(jsonOf(result)["holidays_met"].toInt(), 2);

    // count, shift and count --batch against the calculations given the same dates.
    const Result<DatedHolidays> dated = readCalendarFile(path("germany.ics"));
    QVERIFY(dated.ok());
    CalcInputs inputs;
    inputs.weekdays = ticksMondayFirst("1111100");
    const HolidayList list = sampleList();
    QRandomGenerator random(20250421);
    QByteArray input;
    QList<std::pair<DayNumber, DayNumber>> periods;
    for (int i = 0; i < 200; ++i) {
        // Starts run from June 2024 over 1200 days and lengths go up to 399, so some periods lie
        // outside 2025 to 2027. That is why the batch has a note to give, and it must give it
        // once, not for each line.
        const DayNumber start = day("2024-06-01") + random.bounded(1200);
        periods.append({start, start + random.bounded(-3, 400)});
        input += (formatIsoDate(periods.last().first) + ',' + formatIsoDate(periods.last().second) +
                  '\n')
                     .toLatin1();
    }
    result = run({"count", "--batch", "--weekdays", "Mon-Fri", "--calendar", "germany.ics"}, input);
    QCOMPARE(result.err, QByteArray("periodix count: germany.ics has holidays for 2025\u20132027 "
                                    "only: days of other years are counted as ordinary days\n"));
    QCOMPARE(result.status, 0);
    const QList<QByteArray> lines = result.out.split('\n');
    QCOMPARE(lines.size(), periods.size() + 1);
    for (int i = 0; i < periods.size(); ++i)
        QCOMPARE(lines[i].toInt(),
                 countPeriod(periods[i].first, periods[i].second, inputs, list, *dated).dayTotal);
    // A few periods are repeated as single counts and as shifts. The shifts run with
    // --no-holidays, so searchOffset gets an empty list beside the calendar's dates. Standard
    // error is not compared here, since a period may leave the calendar's years.
    for (int i = 0; i < 4; ++i) {
        const auto [start, end] = periods[i];
        result = run({"count", formatIsoDate(start), formatIsoDate(end), "--weekdays", "Mon-Fri",
                      "--calendar", "germany.ics", "--json"});
        const PeriodResult expected = countPeriod(start, end, inputs, list, *dated);
        QCOMPARE(jsonOf(result)["days"].toInt(), expected.dayTotal);
        QCOMPARE(jsonOf(result)["holidays"].toArray().size(), qsizetype(expected.holidays.size()));
        const int shift = random.bounded(-300, 300);
        result = run({"shift", formatIsoDate(start), QString::number(shift), "--weekdays",
                      "Mon-Fri", "--calendar", "germany.ics", "--no-holidays", "--json"});
        const OffsetResult reached = searchOffset(start, shift, inputs, {}, *dated);
        QCOMPARE(jsonOf(result)["result"].toString(), formatIsoDate(reached.resultDay));
        QCOMPARE(jsonOf(result)["holidays_met"].toInt(), reached.counters.holidayHits);
    }
    // From Tuesday the 7th back one counted day: Monday the 6th is a holiday, the weekend is not
    // ticked, Friday the 3rd is a holiday, so Thursday the 2nd is reached. The row counts the 7th,
    // 6th and 3rd but not the day reached, and the holidays appear in the order of the walk, later
    // date first.
    result = run({"shift", "2026-04-07", "-1", "--weekdays", "Mon-Fri", "--calendar", "germany.ics",
                  "--no-holidays"});
    QCOMPARE(result.out, QByteArray("Result: 2026-04-02 (shift -1 from 2026-04-07)\n"
                                    "Mon 1  Tue 1  Wed 0  Thu 0  Fri 1  Sat 0  Sun 0\n"
                                    "Holidays met: 2\n"
                                    "  2026-04-06  Ostermontag  (calendar germany.ics)\n"
                                    "  2026-04-03  Karfreitag  (calendar germany.ics)\n"));

    // A calendar that cannot serve: a clear message, nothing counted.
    QVERIFY(writeFile(path("bad.ics"), "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:"
                                       "20261003\r\nSUMMARY:Bad \xff\r\nEND:VEVENT\r\n"
                                       "END:VCALENDAR\r\n"));
    QVERIFY(writeFile(path("notes.txt"), "2026-10-03,Unity\n"));
    const QByteArray folder = QDir(dir_->path()).absolutePath().toUtf8();
    for (const QStringList& arguments :
         {QStringList{"count", "2026-01-01", "2026-12-31"}, QStringList{"shift", "2026-01-01", "3"},
          QStringList{"count", "--batch"}}) {
        const QByteArray word = arguments.first().toUtf8();
        // A good calendar comes first, to show that one bad file among several refuses the whole
        // command: no part of the count is printed.
        result = run(QStringList(arguments) << "--calendar"
                                            << "germany.ics"
                                            << "--calendar"
                                            << "bad.ics",
                     "2026-01-01,2026-12-31\n");
        QCOMPARE(result.err, "periodix " + word + ": cannot use \"" + folder +
                                 "/bad.ics\" as a calendar: event 1: the name is not valid "
                                 "UTF-8\n");
        QCOMPARE(result.out, QByteArray());
        QCOMPARE(result.status, 2);
        result = run(QStringList(arguments) << "--calendar"
                                            << "notes.txt");
        QCOMPARE(result.err, "periodix " + word + ": cannot tell the format of the calendar \"" +
                                 folder + "/notes.txt\": name a file ending in .ics or .csv\n");
        QCOMPARE(result.status, 2);
        result = run(QStringList(arguments) << "--calendar"
                                            << "missing.ics");
        // Just the beginning is compared, because what follows the colon is the reason the file
        // could not be read.
        QVERIFY2(result.err.startsWith("periodix " + word + ": cannot read the calendar \"" +
                                       folder + "/missing.ics\": "),
                 result.err.constData());
        QCOMPARE(result.status, 2);
        QCOMPARE(result.out, QByteArray());
    }
}

// Without a holiday file the calculating words say so once on standard error, and count as
// with --no-holidays.
// A calendar kept in the folder counts in every count, shift and batch as --calendar does, names
// the yearly entries it contradicts (and removes them when asked), tells of the years it lacks,
// and goes again with --no-calendars or calendars remove. The copy serves once the original has
// gone.
void TestCli::keptCalendars() {
    QVERIFY(copyFixture("germany-2025-2027.ics", "germany.ics"));
    // Easter Monday as imported for 2027: on 29 March in every year.
    HolidayList list;
    // The entry matches the calendar in 2027 alone; in other years Easter Monday falls elsewhere
    // and 29 March would be skipped wrongly. The second entry has a fixed date, so it is not named
    // below and survives --replace-yearly.
    addHoliday(list, day("2027-03-29"), "Ostermontag");
    addHoliday(list, day("2026-10-03"), "Tag der Deutschen Einheit");
    QVERIFY(writeFile(path("holidays.dat"), encodeHolidays(list)));
    const QStringList spring{"count", "2026-03-01", "2026-04-30", "--weekdays", "Mon-Fri"};
    // Taken before a calendar is kept, as the reference that the kept copy has to reproduce, name
    // included.
    const Run withFile = run(spring + QStringList{"--calendar", "germany.ics"});

    Run result = run({"calendars", "add", "germany.ics"});
    QCOMPARE(result.status, 0);
    // 27 days are the nine holidays of each of the three years.
    QCOMPARE(result.err,
             QByteArray("Kept germany.ics (2025\u20132027, 27 days).\n"
                        "The holiday list still holds 2027-03-29 \"Ostermontag\", on the same day "
                        "every year, though the calendar moves them; \"periodix calendars add "
                        "FILE --replace-yearly\" removes them.\n"));
    QVERIFY(QFile::remove(path("germany.ics")));
    QCOMPARE(run(spring).out, withFile.out);
    // Again, replacing the yearly entry: 29 March 2026 (a Sunday) is no holiday either way, but
    // 29 March 2028 would have been.
    result = run({"calendars", "add", QStringLiteral(PERIODIX_TEST_DATA "/germany-2025-2027.ics"),
                  "--replace-yearly"});
    QCOMPARE(result.status, 0);
    QVERIFY2(result.err.startsWith("Kept germany-2025-2027.ics (2025\u20132027, 27 days).\n"
                                   "Removed from the holiday list, as the calendar gives their "
                                   "exact dates: 2027-03-29 \"Ostermontag\".\n"),
             result.err.constData());
    const Result<std::optional<HolidayList>> after = readHolidayFile(path("holidays.dat"));
    // Both have to hold before the list is taken out below: the file was read without an error,
    // and there was a list in it. The one entry left is the one of 3 October.
    QVERIFY(after.ok() && *after);
    QCOMPARE((*after)->size(), std::size_t(1));
    result = run(
        {"calendars", "add", QStringLiteral(PERIODIX_TEST_DATA "/germany-2025-2027.ics"), "-q"});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.status, 0);
    // Adding a calendar under a name already kept exchanges the copy, and the message says
    // "Replaced" for "Kept". The run before it did the same silently because of -q.
    QVERIFY(run({"calendars", "add", QStringLiteral(PERIODIX_TEST_DATA "/germany-2025-2027.ics")})
                .err.startsWith("Replaced germany-2025-2027.ics"));

    result = run({"calendars", "list"});
    QCOMPARE(result.out, QByteArray("germany-2025-2027.ics  2025\u20132027  27 days\n"
                                    "germany.ics  2025\u20132027  27 days\n"));
    result = run({"calendars", "list", "--json"});
    QCOMPARE(result.out, QByteArray("{\"calendars\":[{\"name\":\"germany-2025-2027.ics\","
                                    "\"first_year\":2025,\"last_year\":2027,\"every_year\":false,"
                                    "\"days\":27},{\"name\":\"germany.ics\",\"first_year\":2025,"
                                    "\"last_year\":2027,\"every_year\":false,\"days\":27}]}\n"));

    // Inside the years covered nothing is said; beyond them, on standard error and in JSON.
    result = run({"count", "2027-03-01", "2027-04-30", "--weekdays", "Mon-Fri", "--json"});
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(jsonOf(result)["days"].toInt(), 43); // 45 weekdays, Good Friday, Easter Monday
    // The key "notes" is left out altogether when there is nothing to tell, which is also what the
    // key lists of the first two tests expect.
    QVERIFY(!jsonOf(result).contains("notes"));
    result = run({"count", "2027-12-01", "2029-01-31", "--weekdays", "Mon-Fri", "--json"});
    QCOMPARE(result.status, 0);
    // The period ends in January 2029, so two years are lacking. Each kept calendar answers for
    // itself, which gives two messages here and two notes in the JSON, in the order of calendars
    // list.
    const QByteArray lacks = " has no holidays for 2028\u20132029: those days are counted as "
                             "ordinary days\n";
    QCOMPARE(result.err, "periodix count: germany-2025-2027.ics" + lacks +
                             "periodix count: germany.ics" + lacks);
    QCOMPARE(jsonOf(result)["notes"].toArray().size(), 2);
    // Ten counted days back from 10 January 2025 lead into December 2024. A single lacking year is
    // written without a range.
    result = run({"shift", "2025-01-10", "-10", "--weekdays", "Mon-Fri", "--no-holidays"});
    QCOMPARE(result.status, 0);
    QVERIFY2(result.err.contains("germany.ics has no holidays for 2024: those days are counted "
                                 "as ordinary days\n"),
             result.err.constData());
    const QByteArray periods = "2026-01-01,2026-12-31\n2020-01-01,2020-12-31\n";
    // Two calendars with the same dates must not take a holiday off twice, so the totals have to
    // equal those with the one file given by --calendar. The note differs in form from that of a
    // single count: it comes ahead of the lines and names the years covered, not the years
    // lacking.
    result = run({"count", "--batch", "--weekdays", "Mon-Fri"}, periods);
    QCOMPARE(result.out,
             run({"count", "--batch", "--weekdays", "Mon-Fri", "--no-calendars", "--calendar",
                  QStringLiteral(PERIODIX_TEST_DATA "/germany-2025-2027.ics")},
                 periods)
                 .out);
    QCOMPARE(result.err, "periodix count: germany-2025-2027.ics has holidays for 2025\u20132027 "
                         "only: days of other years are counted as ordinary days\n"
                         "periodix count: germany.ics has holidays for 2025\u20132027 only: days "
                         "of other years are counted as ordinary days\n");

    // Out again: --no-calendars, then calendars remove.
    const Run without = run(spring + QStringList{"--no-calendars"});
    const Run bare = run(spring + QStringList{"--no-calendars", "--no-holidays"});
    // Makes sure that the calendar changes this count at all; otherwise the comparisons after the
    // removal would prove nothing.
    QVERIFY(without.out != withFile.out);
    QCOMPARE(run({"calendars", "remove", "germany.ics", "-q"}).status, 0);
    QCOMPARE(run({"calendars", "remove", "germany-2025-2027.ics"}).err,
             QByteArray("Removed the calendar germany-2025-2027.ics.\n"));
    QCOMPARE(run(spring).out, without.out);
    QCOMPARE(run(spring + QStringList{"--no-holidays"}).out, bare.out);
    // Removing what is no longer there is an error of the request, status 2, and the message says
    // that the folder keeps no calendar.
    result = run({"calendars", "remove", "germany.ics"});
    QCOMPARE(result.status, 2);
    QVERIFY(result.err.endsWith("it keeps none\n"));
    QCOMPARE(run({"calendars", "list"}).out, QByteArray());
}

// What --calendar refuses, calendars add refuses with the same message and status, keeping
// nothing.
void TestCli::keptCalendarRefusedAsCalendarIs() {
    // Four ways to fail: a name that is not UTF-8, an ending that tells no format, a file that is
    // not there, and a date with month 13.
    QVERIFY(writeFile(path("bad.ics"), "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:"
                                       "20261003\r\nSUMMARY:Bad \xff\r\nEND:VEVENT\r\n"
                                       "END:VCALENDAR\r\n"));
    QVERIFY(writeFile(path("notes.txt"), "2026-10-03,Unity\n"));
    QVERIFY(writeFile(path("empty.csv"), "date,name\n2026-13-01,Nothing\n"));
    for (const char* file : {"bad.ics", "notes.txt", "missing.ics", "empty.csv"}) {
        const Run asCalendar = run({"count", "2026-01-01", "2026-01-02", "--calendar", file});
        const Run kept = run({"calendars", "add", file});
        QVERIFY(asCalendar.status != 0);
        QCOMPARE(kept.status, asCalendar.status);
        // The messages are compared from the first colon on, as what stands before it is the
        // command's own name, "periodix count" or "periodix calendars add".
        QCOMPARE(kept.err.mid(kept.err.indexOf(':')),
                 asCalendar.err.mid(asCalendar.err.indexOf(':')));
        // The folder for calendars may or may not have been made by the refused command, but
        // nothing may be in it.
        QVERIFY(!QFileInfo::exists(path("calendars")) || QDir(path("calendars")).isEmpty());
    }
}

void TestCli::noHolidayFileIsNoted() {
    QVERIFY(QFile::remove(path("holidays.dat")));
    const QByteArray file = QDir(dir_->path()).absoluteFilePath("holidays.dat").toUtf8();
    const QByteArray batch = "2026-12-14,2026-12-20\n2026-12-21,2027-01-03\n";
    // The same input goes to each run, though the batch alone reads it. The row with --json shows
    // that the note goes to standard error and leaves the JSON as it is.
    for (const QStringList& arguments :
         {QStringList{"count", "2026-12-14", "2027-01-08", "--weekdays", "Mon-Fri"},
          QStringList{"count", "2026-12-14", "2027-01-08", "--json"},
          QStringList{"shift", "2026-12-23", "5", "--weekdays", "Mon-Fri"},
          QStringList{"count", "--batch", "--weekdays", "Mon-Fri"}}) {
        const Run noted = run(arguments, batch);
        QCOMPARE(noted.err, "periodix " + arguments.first().toUtf8() +
                                ": there is no holiday file \"" + file +
                                "\"; counting without the holiday list\n");
        QCOMPARE(noted.status, 0);
        const Run without = run(QStringList(arguments) << "--no-holidays", batch);
        QCOMPARE(without.err, QByteArray());
        // Apart from the note, a missing list and --no-holidays have to give the same output. The
        // check after it makes sure that two empty outputs do not pass as equal.
        QCOMPARE(noted.out, without.out);
        QVERIFY(!noted.out.isEmpty());
    }
    // Counted with a calendar, the count has holidays: nothing to note (the calendar covering
    // the years counted).
    QVERIFY(writeFile(path("calendar.csv"), "2026-12-25,Christmas\n2027-01-01,New Year\n"));
    for (const QStringList& arguments :
         {QStringList{"count", "2026-12-14", "2027-01-08", "--calendar", "calendar.csv"},
          QStringList{"shift", "2026-12-23", "5", "--calendar", "calendar.csv", "--no-holidays"}}) {
        const Run counted = run(arguments);
        QCOMPARE(counted.err, QByteArray());
        QCOMPARE(counted.status, 0);
    }
    // A bad date or N is the only thing said: the arguments are read before the list.
    for (const auto& [arguments, err] :
         {std::pair{QStringList{"count", "2026-13-01", "2026-12-31"},
                    QByteArray("periodix count: START: \"2026-13-01\" is no date: the month is "
                               "13; months run from 01 to 12\n")},
          std::pair{QStringList{"shift", "2026-12-23", "x"},
                    QByteArray("periodix shift: N: \"x\" is no whole number from -3650 to "
                               "3650\n")}}) {
        const Run refused = run(arguments);
        QCOMPARE(refused.err, err);
        QCOMPARE(refused.status, 2);
    }
    QVERIFY(QFile::remove(path("calendar.csv")));
    // None of the runs above may create a list, a lock file or anything else just by reading.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// "today" wherever a date goes, in any case; a batch's header line is skipped.
void TestCli::todayAndHeaders() {
    // The date is taken before and after the runs, and either is accepted below, so the test does
    // not fail when midnight passes in between.
    const QString before = QDate::currentDate().toString(Qt::ISODate);
    const Run counted = run({"count", "today", "TODAY", "--json"});
    const Run shifted = run({"shift", "Today", "0", "--json"});
    const Run batch = run({"count", "--batch", "--no-holidays"},
                          "start,end\ntoday,today\n2026-12-14,2026-12-20\n");
    // A first line of today is a period, not a header.
    const Run todayFirst =
        run({"count", "--batch", "--no-holidays"}, "today,today\n2026-01-01,2026-01-31\n");
    QCOMPARE(todayFirst.out, QByteArray("1\n31\n"));
    QCOMPARE(todayFirst.err, QByteArray());
    const QString after = QDate::currentDate().toString(Qt::ISODate);
    QCOMPARE(counted.status, 0);
    const QString start = jsonOf(counted)["start"].toString();
    QVERIFY2(start == before || start == after, qPrintable(start));
    // Both words stood in one command, so they must give the same day even if midnight passes
    // during the run.
    QCOMPARE(jsonOf(counted)["end"].toString(), start);
    // One day is either counted or met as a holiday. On most dates this is 1 + 0; on 25 December,
    // which the sample list holds, it is 0 + 1.
    QCOMPARE(jsonOf(counted)["days"].toInt() + jsonOf(counted)["holidays_met"].toInt(), 1);
    QCOMPARE(shifted.status, 0);
    const QString from = jsonOf(shifted)["start"].toString();
    QVERIFY2(from == before || from == after, qPrintable(from));
    QCOMPARE(batch.err, QByteArray());
    QCOMPARE(batch.status, 0);
    QCOMPARE(batch.out, QByteArray("1\n7\n"));

    // A bad first line is not excused as a header just because it is no period: this one has no
    // comma. The batch stops there, and the good second line gets no answer.
    const Run bad = run({"count", "--batch", "--no-holidays"}, "x\n2026-12-14,2026-12-20\n");
    QCOMPARE(bad.status, 2);
    QCOMPARE(bad.err, QByteArray("periodix count: line 1: \"x\": expected START,END\n"));
    QCOMPARE(bad.out, QByteArray());
}

// Run as "--hold-lock FOLDER", the test holds that folder's lock until it is killed.
// Arguments reach the words as they were given: a name or a file name that begins with a hyphen
// is no option after "--", a negative number is no option anywhere, and an option's value is the
// value whatever it looks like.
void TestCli::argumentsAsGiven_data() {
    // "file" names the one file that should exist afterwards, which shows whether an argument was
    // taken as a file name or as something else.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file"); // the holiday file changed
    QTest::addColumn<QByteArray>("listed");

    QTest::newRow("a negative number as a name after --")
        << QStringList{"holidays", "add", "2026-03-01", "--", "-5"} << "holidays.dat"
        << QByteArray("2026-03-01  -5\n");
    QTest::newRow("a negative number as a name")
        << QStringList{"holidays", "add", "2026-03-01", "-5", "-q"} << "holidays.dat"
        << QByteArray("2026-03-01  -5\n");
    QTest::newRow("a name that begins with a hyphen, after --")
        << QStringList{"holidays", "add", "-q", "2026-03-01", "--", "-Carnival-"} << "holidays.dat"
        << QByteArray("2026-03-01  -Carnival-\n");
    QTest::newRow("a file name that looks like a negative number")
        << QStringList{"holidays", "add", "2026-03-01", "Day", "--holidays", "-7"} << "-7"
        << QByteArray("2026-03-01  Day\n");
    QTest::newRow("a file name that begins with a hyphen, as --holidays=")
        << QStringList{"holidays", "add", "--holidays=-x.dat", "2026-03-01", "Day"} << "-x.dat"
        << QByteArray("2026-03-01  Day\n");
}

void TestCli::argumentsAsGiven() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(QByteArray, listed);
    // The folder is empty before the command, so the only file found afterwards is the one the
    // command wrote.
    QVERIFY(QFile::remove(path("holidays.dat")));
    const Run result = run(arguments);
    QCOMPARE(result.status, 0);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{file});
    // The form with "=" is used so that a file name such as -x.dat cannot be read as an option of
    // its own.
    QCOMPARE(run({"holidays", "list", "--holidays=" + file}).out, listed);
}

// Names from a holiday file another program wrote, and arguments quoted back, reach the terminal
// with every character that would act on it written out: no escape sequence, no line of its own.
void TestCli::outputIsPrintable() {
    HolidayList list;
    addHoliday(list, day("2026-01-01"), "A\x1b[2J\x1b[31mRed");
    addHoliday(list, day("2026-01-02"), "Fake\n2026-01-03  Line");
    // The bytes are U+202E, which reverses the direction of the text after it, and U+009B, a
    // control character. The literal is split because the d and e after \xae are hexadecimal
    // digits and would be read as part of the escape.
    addHoliday(list, day("2026-01-04"),
               "\xe2\x80\xae"
               "desrever\xc2\x9b");
    QVERIFY(writeFile(path("holidays.dat"), encodeHolidays(list)));
    Run result = run({"holidays", "list"});
    QCOMPARE(result.status, 0);
    // The second entry would look like two holidays if its line break were printed as it is.
    // Written out as \x0A, each holiday keeps to one line.
    QCOMPARE(result.out, QByteArray("2026-01-01  A\\x1B[2J\\x1B[31mRed\n"
                                    "2026-01-02  Fake\\x0A2026-01-03  Line\n"
                                    "2026-01-04  \\u202Edesrever\\x9B\n"));
    result = run({"count", "2026-01-01", "2026-01-02"});
    QVERIFY2(result.out.contains("  2026-01-02  Fake\\x0A2026-01-03  Line  (stored as "
                                 "2026-01-02)\n"),
             result.out.constData());
    // JSON escapes them its own way; what it reads back is the name.
    result = run({"holidays", "list", "--json"});
    QCOMPARE(result.out.count('\n'), 1);
    QVERIFY2(result.out.contains("\\u202Edesrever\\u009B"), result.out.constData());
    QCOMPARE(jsonOf(result)["holidays"][2]["name"].toString(),
             QString::fromUtf8("\xe2\x80\xae"
                               "desrever\xc2\x9b"));
    result = run({"holidays", "remove", "2026-01-01"});
    QCOMPARE(result.err,
             QByteArray("Removed 2026-01-01 \"A\\x1B[2J\\x1B[31mRed\"; the list holds 2 "
                        "holidays.\n"));
}

// Standard streams that are closed, full or no stream at all: the word says so and fails, and no
// file takes what was meant for the terminal.
void TestCli::brokenStandardStreams_data() {
    // In the scripts, "<&-" and ">&-" start the program with that stream closed, and /dev/full
    // refuses each write as a full disk would. Input that cannot be read ends with status 2,
    // output that cannot be written with 1.
    QTest::addColumn<QString>("script"); // for sh, $P the program
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("an import from a folder")
        << "\"$P\" --folder . holidays import - --format csv < ." << 2
        << QByteArray("periodix holidays import: cannot read standard input: it is a folder, not "
                      "a file\n");
    QTest::newRow("an import from a closed standard input")
        << "\"$P\" --folder . holidays import - --format csv <&-" << 2
        << QByteArray("periodix holidays import: cannot read standard input: it is closed\n");
    QTest::newRow("a batch from a closed standard input")
        << "\"$P\" --folder . count --batch <&-" << 2
        << QByteArray("periodix count: cannot read the periods: standard input is closed\n");
    // A pipeline has the status of its last command, so the 1 seen here is the program's and not
    // that of echo.
    QTest::newRow("a batch to a closed standard output")
        << "echo 2026-01-01,2026-01-05 | \"$P\" --folder . count --batch >&-" << 1
        << QByteArray("periodix count: cannot write the totals: standard output is closed\n");
    QTest::newRow("a count to a closed standard output")
        << "\"$P\" --folder . count 2026-01-01 2026-01-05 >&-" << 1
        << QByteArray("periodix count: cannot write the output: standard output is closed\n");
    QTest::newRow("the version to a full disk")
        << "\"$P\" --version > /dev/full" << 1
        << QByteArray("periodix: cannot write the output: No space left on device\n");
    QTest::newRow("the help to a full disk")
        << "\"$P\" help > /dev/full" << 1
        << QByteArray("periodix help: cannot write the output: No space left on device\n");
}

void TestCli::brokenStandardStreams() {
    QFETCH(QString, script);
    QFETCH(int, status);
    QFETCH(QByteArray, err);
    const QByteArray before = readFile(path("holidays.dat"));
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The path reaches the script through the environment and is quoted there as "$P", so blanks
    // in it do no harm.
    environment.insert(QStringLiteral("P"), QStringLiteral(PERIODIX_EXECUTABLE));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    shell.setProcessEnvironment(environment);
    shell.setWorkingDirectory(dir_->path());
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    QVERIFY(shell.waitForFinished(30000));
    QCOMPARE(shell.readAllStandardError(), err);
    QCOMPARE(shell.exitCode(), status);
    // With standard output closed, the next file a program opens can receive its number, and text
    // meant for the terminal would land in that file. The list is therefore compared, and the
    // folder is searched for new files.
    QCOMPARE(readFile(path("holidays.dat")), before);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"holidays.dat"});
}

// An export to /dev/stdout is added to whatever standard output is, here a log the shell opened
// for appending (">>"): its earlier lines stay.
void TestCli::exportToStandardOutputAppends() {
    QVERIFY(writeFile(path("log.txt"), "earlier line\n"));
    QProcess process;
    process.setWorkingDirectory(dir_->path());
    // The file is opened for appending by the parent and handed over as standard output. If the
    // program opened /dev/stdout by itself as a new file, it would empty the log.
    process.setStandardOutputFile(path("log.txt"), QIODevice::Append);
    process.start(
        QStringLiteral(PERIODIX_EXECUTABLE),
        {"--folder", dir_->path(), "holidays", "export", "/dev/stdout", "--format", "csv", "-q"});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.readAllStandardError(), QByteArray());
    QCOMPARE(process.exitCode(), 0);
    // What is added must equal an export to "-", which writes to the standard output it was given.
    QCOMPARE(readFile(path("log.txt")),
             "earlier line\n" + run({"holidays", "export", "-", "--format", "csv"}).out);
}

// A list that does not change is not written again: its file keeps its place on the disk.
void TestCli::unchangedListIsNotRewritten() {
    HolidayList list;
    addHoliday(list, day("2026-01-01"), "New Year");
    QVERIFY(writeFile(path("holidays.dat"), encodeHolidays(list)));
    // A file written anew under another name and then put in place has a different inode number,
    // so an equal number shows that the list was not replaced in that way. Comparing bytes could
    // not tell, as the content would be equal.
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(path("holidays.dat")).constData(), &before), 0);
    // Three ways to change nothing: a file with just a header, a file with a holiday already
    // stored under that name, and an add that repeats it. All of them count as success.
    QVERIFY(writeFile(path("none.csv"), "date,name\n"));
    QVERIFY(writeFile(path("same.csv"), "2026-01-01,New Year\n"));
    for (const QStringList& arguments :
         {QStringList{"holidays", "import", "none.csv"},
          QStringList{"holidays", "import", "same.csv"},
          QStringList{"holidays", "add", "2026-01-01", "New Year"}}) {
        QCOMPARE(run(arguments).status, 0);
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(path("holidays.dat")).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
    }
}

// A holiday file that is a link into a folder a window has open is as locked as the window's own.
void TestCli::linkIntoALockedFolderIsRefused() {
    QDir folder(dir_->path());
    QVERIFY(folder.mkdir("window") && folder.mkdir("elsewhere"));
    // The list moves into "window" and "elsewhere" gets a link to it. The link's target is
    // relative to the folder the link is in, hence the "../".
    QVERIFY(QFile::rename(path("holidays.dat"), path("window/holidays.dat")));
    QVERIFY(QFile::link("../window/holidays.dat", path("elsewhere/holidays.dat")));
    const QByteArray before = readFile(path("window/holidays.dat"));
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), {"--hold-lock", path("window")});
    QVERIFY(holder.waitForReadyRead(10000));
    // Works on "elsewhere", where no lock is held. To be refused, the command has to follow the
    // link and take the lock of the folder the list is really in, and that folder is the one the
    // message names.
    const Run result = runProgram(path("elsewhere"), {"holidays", "add", "2026-10-03", "Unity"});
    ::kill(pid_t(holder.processId()), SIGKILL);
    // The holder is ended before the comparisons, because a failing QCOMPARE leaves the function
    // at once.
    holder.waitForFinished(10000);
    QCOMPARE(result.status, 1);
    QCOMPARE(result.err, "periodix holidays add: The holidays of " +
                             QDir(path("window")).absolutePath().toUtf8() +
                             " are open in another Periodix window. Nothing was changed; try "
                             "again once it has closed.\n");
    QCOMPARE(readFile(path("window/holidays.dat")), before);
}

// Short commands take turns on a folder: many at once all get their change in, and one that
// holds the folder is named as a command, not as a window.
void TestCli::commandsTakeTurns() {
    // Starting without a file makes the first add create it while the others are already waiting,
    // and lets the count at the end be exactly the number of commands.
    QVERIFY(QFile::remove(path("holidays.dat")));
    std::vector<std::unique_ptr<QProcess>> adds;
    // Twenty different dates, 2 to 21 January, so no two of the commands rename the same entry.
    for (int i = 1; i <= 20; ++i) {
        auto process = std::make_unique<QProcess>();
        process->setWorkingDirectory(dir_->path());
        process->start(QStringLiteral(PERIODIX_EXECUTABLE),
                       {"--folder", dir_->path(), "holidays", "add",
                        formatIsoDate(day("2026-01-01") + i), "Day", "-q"});
        adds.push_back(std::move(process));
    }
    for (const auto& process : adds) {
        QVERIFY(process->waitForFinished(30000));
        QCOMPARE(process->readAllStandardError(), QByteArray());
        QCOMPARE(process->exitCode(), 0);
    }
    // A command that read the list before it had the lock would write back a state without the
    // changes made in the meantime, and fewer than 20 lines would remain.
    QCOMPARE(run({"holidays", "list"}).out.count('\n'), 20);

    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(),
                 {"--hold-lock", dir_->path(), "--as-command"});
    QVERIFY(holder.waitForReadyRead(10000));
    // The process number is fetched while the holder is running, since QProcess gives 0 once it
    // has ended, and the message compared below contains the number.
    const qint64 pid = holder.processId();
    // The date is in the list, so the removal would succeed but for the lock.
    const Run result = run({"holidays", "remove", "2026-01-02"});
    ::kill(pid_t(pid), SIGKILL);
    holder.waitForFinished(10000);
    QCOMPARE(result.status, 1);
    QCOMPARE(result.err, "periodix holidays remove: The holidays of " +
                             QDir(dir_->path()).absolutePath().toUtf8() +
                             " are in use by another Periodix command (process " +
                             QByteArray::number(pid) +
                             "). Nothing was changed; try again once it has closed.\n");
}

// Run as "--hold-lock FOLDER", the test holds that folder's lock until it is killed; with
// "--as-command" after it, as a command of the command line would.
int main(int argc, char** argv) {
    // QProcess and the other Qt classes used in the tests need an application object. A core
    // application is enough, so the test program itself needs no display.
    QCoreApplication application(argc, argv);
    // Looked at before Qt Test sees the arguments, as it would reject an option it does not know.
    if (argc >= 3 && qstrcmp(argv[1], "--hold-lock") == 0) {
        if (argc == 4 && qstrcmp(argv[3], "--as-command") == 0)
            markProcessAsCommand();
        FolderLock lock(QString::fromLocal8Bit(argv[2]));
        // On failure nothing is printed, so the parent waiting for "locked" gets no line and its
        // test fails at that point.
        if (!lock.tryLock())
            return 1;
        // Tells the parent that the lock is held. The flush is needed because standard output is a
        // pipe here and buffered in blocks; without it the line would stay in the buffer while the
        // process sleeps.
        std::printf("locked\n");
        std::fflush(stdout);
        // The lock lasts as long as `lock` and this process do. The loop has no end of its own:
        // the parent kills the process, which also leaves the lock file behind for
        // lockedFolderIsRefused to find.
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    TestCli test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_cli.moc"
