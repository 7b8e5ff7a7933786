// The batches of count and shift: their options, and standard input and output as the stream
// the core reads and writes.

#include "cli/calc_command.h"
#include "core/file_write.h"
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace periodix::cli {

namespace {

// More threads than this are never started unasked: the reading of the input, on one thread,
// would not keep them busy, and each holds a few blocks of memory (batchMemory).
constexpr int kMostDefaultJobs = 64;
constexpr int kMostJobs = 256;

QString errorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Standard input, read so that another thread can end a read that waits: a pipe's end is
// watched together with it, and a byte written into the pipe ends the wait as the end of the
// input would.
class StandardInput {
public:
    explicit StandardInput(bool interruptible) {
        if (interruptible && ::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0)
            wake_[0] = wake_[1] = -1;
    }
    ~StandardInput() {
        for (const int fd : wake_)
            if (fd >= 0)
                ::close(fd);
    }
    StandardInput(const StandardInput&) = delete;
    StandardInput& operator=(const StandardInput&) = delete;

    Result<std::size_t> read(char* data, std::size_t size) {
        for (;;) {
            if (wake_[0] >= 0) {
                pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_[0], POLLIN, 0}};
                if (::poll(watched, 2, -1) < 0) {
                    if (errno == EINTR)
                        continue;
                    return failed(errno);
                }
                if (watched[1].revents != 0)
                    return std::size_t(0);
            }
            const ssize_t n = ::read(STDIN_FILENO, data, size);
            if (n >= 0)
                return std::size_t(n);
            if (errno != EINTR)
                return failed(errno);
        }
    }

    void interrupt() {
        if (wake_[1] >= 0) [[maybe_unused]]
            const ssize_t written = ::write(wake_[1], "", 1);
    }

private:
    static Problem failed(int error) {
        // A folder given as input is bad input, as for an import from standard input.
        if (error == EISDIR)
            return problem(Problem::Cause::NotAFile,
                           QStringLiteral("cannot read standard input: it is a folder, not a "
                                          "file"));
        return problem(Problem::Cause::Unreadable,
                       QStringLiteral("cannot read standard input: %1").arg(errorText(error)));
    }

    int wake_[2] = {-1, -1};
};

// The processors the program may run on: all of them, unless it was started on fewer (taskset,
// a container's cpuset), where more threads would only take turns.
int processors() {
    int count = int(std::thread::hardware_concurrency());
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        count = count > 0 ? std::min(count, CPU_COUNT(&allowed)) : CPU_COUNT(&allowed);
    return count;
}

// A number from a file of the system, or nothing when it cannot be read (or reads "max").
std::optional<std::uint64_t> numberIn(const char* path) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const std::uint64_t value = file.readLine(64).trimmed().toULongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// The memory the program may still take, as far as a limit on it is set: its address space
// (ulimit -v) less what it has mapped, and its control group's memory less what the group uses.
// Nothing when no limit is set.
std::optional<std::uint64_t> memoryLeft() {
    std::optional<std::uint64_t> left;
    const auto within = [&](std::uint64_t limit, std::uint64_t used) {
        const std::uint64_t room = limit > used ? limit - used : 0;
        left = left ? std::min(*left, room) : room;
    };
    const auto page = std::uint64_t(::sysconf(_SC_PAGESIZE));
    if (rlimit limit{}; ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        // The first number of statm: the pages mapped.
        QFile statm(QStringLiteral("/proc/self/statm"));
        std::uint64_t mapped = 0;
        if (statm.open(QIODevice::ReadOnly))
            mapped = statm.readLine(128).split(' ').value(0).toULongLong() * page;
        within(limit.rlim_cur, mapped);
    }
    // Version 2: the group's own files, where /proc/self/cgroup names it ("0::/path").
    QFile groups(QStringLiteral("/proc/self/cgroup"));
    if (groups.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : groups.readAll().split('\n')) {
            if (!line.startsWith("0::/"))
                continue;
            const QByteArray folder = "/sys/fs/cgroup" + line.mid(3).trimmed();
            if (const auto limit = numberIn((folder + "/memory.max").constData()))
                within(*limit, numberIn((folder + "/memory.current").constData()).value_or(0));
        }
    }
    // Version 1.
    if (const auto limit = numberIn("/sys/fs/cgroup/memory/memory.limit_in_bytes"))
        if (*limit < (std::uint64_t(1) << 60)) // "no limit" reads as a huge number
            within(*limit, numberIn("/sys/fs/cgroup/memory/memory.usage_in_bytes").value_or(0));
    return left;
}

// The threads a batch runs on unasked: one for each processor it may run on, as many as half
// the memory left holds (the rest is for what the program takes besides), at least one.
int defaultJobs() {
    int jobs = std::clamp(processors(), 1, kMostDefaultJobs);
    if (const std::optional<std::uint64_t> left = memoryLeft())
        while (jobs > 1 && batchMemory(jobs) > *left / 2)
            --jobs;
    return jobs;
}

Result<int> jobsOf(const QCommandLineParser& parser) {
    if (!parser.isSet(QStringLiteral("jobs")))
        return defaultJobs();
    const QString text = parser.value(QStringLiteral("jobs"));
    bool ok = false;
    const int jobs = text.toInt(&ok, 10);
    if (!ok || jobs < 1 || jobs > kMostJobs)
        return problem(Problem::Cause::Invalid,
                       QStringLiteral("--jobs: \"%1\" is no whole number from 1 to %2")
                           .arg(text)
                           .arg(kMostJobs));
    return jobs;
}

} // namespace

QList<QCommandLineOption> CalcCommand::batchOptions(const QString& lines) {
    return {
        {QStringLiteral("batch"), QStringLiteral("Reads %1 lines from standard input.").arg(lines)},
        {QStringLiteral("keep-going"),
         QStringLiteral("With --batch: an empty line for a bad line, and on.")},
        {QStringLiteral("no-header"),
         QStringLiteral("With --batch: the first line is read as any other, never skipped as a "
                        "header (for the parts of a longer input).")},
        {QStringLiteral("jobs"),
         QStringLiteral("With --batch: the threads that calculate (default: one for each "
                        "processor it may run on, up to %1, as many as its memory limit holds).")
             .arg(kMostDefaultJobs),
         QStringLiteral("n")}};
}

bool CalcCommand::batch(const QCommandLineParser& parser) {
    return parser.isSet(QStringLiteral("batch"));
}

std::optional<int> CalcCommand::checkBatch(const QCommandLineParser& parser,
                                           const BatchWords& words) const {
    if (batch(parser)) {
        if (!parser.positionalArguments().isEmpty())
            return fail(kBadInput,
                        QStringLiteral("--batch reads %1 from standard input and takes no %2")
                            .arg(words.lines, words.arguments));
        if (parser.isSet(QStringLiteral("json")))
            return fail(kBadInput,
                        QStringLiteral("--batch writes plain %1; --json does not go with it")
                            .arg(words.results));
        if (const Result<int> jobs = jobsOf(parser); !jobs)
            return fail(jobs.problem());
    } else {
        for (const char* option : {"keep-going", "no-header", "jobs"})
            if (parser.isSet(QLatin1String(option)))
                return fail(
                    kBadInput,
                    QStringLiteral("--%1 goes with --batch only").arg(QLatin1String(option)));
    }
    return std::nullopt;
}

int CalcCommand::runBatchWord(const QCommandLineParser& parser, const CalcSetup& setup,
                              BatchCalculation calculation, const BatchWords& words) const {
    // Closed when the program started, they now lead to /dev/null: reading nothing and writing
    // into nothing would pass for a batch done.
    if (standardStreams().input)
        return fail(kBadInput,
                    QStringLiteral("cannot read %1: standard input is closed").arg(words.lines));
    if (standardStreams().output)
        return fail(
            kNotDone,
            QStringLiteral("cannot write the %1: standard output is closed").arg(words.results));
    const int jobs = *jobsOf(parser);
    const BatchCounter counter(setup.inputs, setup.holidays, setup.dated());
    StandardInput input(jobs > 1);
    BatchStream stream;
    stream.read = [&](char* data, std::size_t size) { return input.read(data, size); };
    stream.write = [&](const char* data, std::size_t size) -> Result<void> {
        if (const int error = writeAll(STDOUT_FILENO, data, size))
            return problem(
                Problem::Cause::Unwritable,
                QStringLiteral("cannot write the %1: %2").arg(words.results, errorText(error)));
        return {};
    };
    stream.reportBadLine = [this](const QString& message) { fail(kBadInput, message); };
    stream.interruptRead = [&] { input.interrupt(); };
    // Each calendar that lacks a year a line reaches is told of once, when first met.
    std::vector<bool> told(setup.calendars.members().size());
    if (!setup.calendars.empty())
        stream.yearsMet = [&](int firstYear, int lastYear) {
            for (const std::size_t member : setup.calendars.lacking(firstYear, lastYear))
                if (!told[member]) {
                    told[member] = true;
                    fail(kDone, setup.calendars.batchNote(member));
                }
        };
    stream.note = [this](const QString& message) { fail(kDone, message); };
    stream.keepGoing = parser.isSet(QStringLiteral("keep-going"));
    stream.header = !parser.isSet(QStringLiteral("no-header"));
    stream.jobs = jobs;

    const Result<BatchCounts> counts = runBatch(counter, stream, calculation);
    if (!counts)
        return fail(counts.problem());
    return counts->badLines > 0 ? kBadInput : kDone;
}

} // namespace periodix::cli
