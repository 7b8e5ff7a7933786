/*
 * Supplies tests with inputs for the core, bytes of binary files, awkward kinds of file and child
 * processes to run and wait for. Much of it rests on Linux: fork, Unix sockets and /proc. The
 * locale, the clock and the read call are state shared by the whole process, which
 * restoreCoreState() sets back after a test has replaced them. The QTest checks inside the helpers
 * return from the helper alone, so a test goes on after a failed one unless it looks for the
 * failure itself.
 */
#include "core_support.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/folder_lock.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTest>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace periodix::test {

DayNumber day(int year, unsigned month, unsigned dayOfMonth) {
    return fromCivil(year, month, dayOfMonth);
}

WeekdayTicks ticks(const char* boxes) {
    WeekdayTicks t{};
    // "-" leaves a box unticked and any other character ticks it, so "x-x" begins on, off, on. The
    // loop goes by the boxes, so the string needs a character for each.
    for (std::size_t w = 0; w < t.size(); ++w)
        t[w] = boxes[w] != '-';
    return t;
}

CalcInputs inputsOf(const char* boxes, bool holidaysCount) {
    return {ticks(boxes), holidaysCount};
}

void appendHoliday(HolidayList& list, double serial, const QByteArray& name) {
    list.push_back(holidayFromSerial(serial, name));
}

HolidayList holidayList(const QList<Dated>& holidays) {
    HolidayList list;
    for (const Dated& holiday : holidays)
        appendHoliday(list, holiday.serial, holiday.name);
    return list;
}

HolidayList holidayList(const QList<double>& serials) {
    // Order and repeats are kept as given, unlike in datedHolidays(); names count from "holiday
    // 1".
    HolidayList list;
    for (const double serial : serials)
        appendHoliday(list, serial, "holiday " + QByteArray::number(qsizetype(list.size()) + 1));
    return list;
}

HolidayList datedHolidays(std::vector<DayNumber> days) {
    // std::unique drops only equal neighbours, so the days are sorted first: 5, 3, 5 become 3 and
    // 5, named "dated 1" and "dated 2".
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    HolidayList dated;
    for (const DayNumber d : days)
        dated.push_back({d, "dated " + QByteArray::number(qsizetype(dated.size()) + 1), {}});
    return dated;
}

std::uint64_t bitsOf(double serial) {
    std::uint64_t bits;
    // Copies the bit pattern instead of converting the number, so 0.0 and -0.0, equal as doubles,
    // come out different.
    std::memcpy(&bits, &serial, sizeof bits);
    return bits;
}

FileBytes& FileBytes::int32(std::int32_t value) {
    char bytes[4];
    // The byte order is fixed whatever the machine: 1 is written as 01 00 00 00.
    qToLittleEndian(value, bytes);
    data.append(bytes, sizeof bytes);
    return *this;
}

FileBytes& FileBytes::date(double serial) {
    char bytes[8];
    qToLittleEndian(bitsOf(serial), bytes);
    data.append(bytes, sizeof bytes);
    return *this;
}

FileBytes& FileBytes::name(const QByteArray& text) {
    // The length before the text counts bytes: "abc" becomes 03 00 00 00 61 62 63.
    int32(static_cast<std::int32_t>(text.size()));
    data.append(text);
    return *this;
}

FileBytes& FileBytes::raw(const QByteArray& bytes) {
    data.append(bytes);
    return *this;
}

void restoreCoreState() {
    QLocale::setDefault(QLocale::system());
    setTodayProvider({});
    setReadCall(nullptr);
}

int asOrdinaryUser(const std::function<int()>& work) {
    // Permission bits do not hold root back, so for root the work runs in a child process that has
    // given root up. Only its result comes back, as an exit status of 0 to 255; what it changes in
    // memory is lost.
    if (::geteuid() != 0)
        return work();
    constexpr uid_t kNobody = 65534;
    // Output still buffered would be copied into the child and written twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The groups go before the user, since after setuid() the process may no longer change
        // them. If any of the three calls fails, the work is not run and the status is 125.
        const int result =
            ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0
                ? work()
                : 125;
        // _exit() runs no exit handlers and flushes nothing, so the child's own output is flushed
        // by hand.
        std::fflush(nullptr);
        ::_exit(result);
    }
    int status = 0;
    // A signal can interrupt the wait, which is then begun again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void makeNamedPipe(const QString& path) {
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
}

void makeSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // Strictly less leaves room for the ending zero, which the zeroed address already holds.
    QVERIFY(size_t(name.size()) < sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // The result is checked only after the close, because a failing QCOMPARE returns at once and
    // would leave the descriptor open. The socket's file stays in the folder after the close.
    const int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::close(fd);
    QCOMPARE(bound, 0);
}

void linkToZeros(const QString& path) {
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
}

void linkToItself(const QString& path) {
    // The target is the bare file name, which is resolved in the link's own folder and so leads
    // back to the link.
    QCOMPARE(::symlink(QFile::encodeName(QFileInfo(path).fileName()).constData(),
                       QFile::encodeName(path).constData()),
             0);
}

void linkToNothing(const QString& path) {
    QVERIFY(QFile::link(path + QStringLiteral(".gone"), path));
}

ssize_t failingRead(int, void*, size_t) {
    errno = EIO;
    return -1;
}

bool waitForEventLoop(qint64 pid, int timeoutMs) {
    // The system call the process's main thread is in: poll or ppoll when it waits for events.
    const QString path = QStringLiteral("/proc/%1/syscall").arg(pid);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // The first field is the call's number, here as x86-64 counts them. A process busy on the
        // processor shows the word "running" instead, which matches neither.
        const QByteArray number = file.readAll().split(' ').value(0);
        if (number == "7" || number == "271")
            return true;
        QThread::msleep(5);
    }
    return false;
}

ProgramRun endedRun(QProcess& process) {
    ProgramRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        // A run that crashed or took over a minute is returned as constructed, with no output
        // read. The second wait lets the killed process end before its QProcess is used again or
        // destroyed.
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

bool startHoldingFolder(QProcess& program, const QString& executable, const QString& folder) {
    program.setWorkingDirectory(folder);
    program.start(executable, {QStringLiteral("--folder"), folder});
    if (!program.waitForStarted(10000))
        return false;
    QElapsedTimer waited;
    waited.start();
    const QString lock = QDir(folder).filePath(QLatin1String(kFolderLockName));
    while (!QFileInfo::exists(lock) && waited.elapsed() < 20000) {
        // This wait is both the pause between two looks for the lock and the check that the
        // program has not ended early.
        if (program.waitForFinished(20))
            return false;
    }
    // The lock does not show that the program is handling events yet, so its event loop is waited
    // for too.
    return program.state() == QProcess::Running && waitForEventLoop(program.processId());
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // An empty result stands for an empty file and for one that cannot be opened alike.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // QFile buffers what is written, so an error on the disk may show only at the flush.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

void knownDayRows() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("serial");
    QTest::addColumn<int>("weekday");
    // Values go in the order of the columns. Weekdays count from 1 for Sunday, so serial 0, a
    // Saturday, has 7.
    QTest::newRow("epoch") << 1899 << 12 << 30 << 0 << 7;
    QTest::newRow("1 Jan 1900") << 1900 << 1 << 1 << 2 << 2;
    QTest::newRow("1 Jan 2000") << 2000 << 1 << 1 << 36526 << 7;
    QTest::newRow("29 Feb 2024") << 2024 << 2 << 29 << 45351 << 5;
    QTest::newRow("first day") << 1 << 1 << 1 << -693593 << 2;
    QTest::newRow("last day") << 9999 << 12 << 31 << 2958465 << 6;
}

void shortDateRows() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("text");
    // The date is 25 December in every row, so only the year has a column. Row names give the
    // locale's own pattern; the texts have four-digit years even where that pattern has two.
    QTest::newRow("en_US, M/d/yy") << "en_US" << 2001 << "12/25/2001";
    QTest::newRow("de_DE, dd.MM.yy") << "de_DE" << 2001 << "25.12.2001";
    QTest::newRow("en_GB, dd/MM/yyyy") << "en_GB" << 2001 << "25/12/2001";
    QTest::newRow("ja_JP, yyyy/MM/dd") << "ja_JP" << 2001 << "2001/12/25";
    QTest::newRow("year 0045") << "de_DE" << 45 << "25.12.0045";
}

} // namespace periodix::test
