// The batches' loop: the input read in blocks that end at a line's end, each block's lines read
// and calculated (on one thread, or on several, a block each at a time), and the blocks' results
// written in input order.
//
// A block is calculated without knowing what came before it: the numbers of its lines, and the
// messages about its bad lines, are made when it is written. Blocks are written in input order by
// whichever thread hands in the block that is next (see Pipeline), one thread at a time, and the
// writing stops where the batch stops, so what a batch writes does not depend on how many threads
// calculate it or where reads end. A fixed number of blocks of a fixed size go round between
// reading, calculating and writing; with the one buffer a line longer than a block borrows, they
// are the batch's memory, whatever the length of its input.

#include "core/batch_count.h"
#include "core/batch_lines.h"
#include "core/clock.h"
#include "core/day_shift.h"
#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <pthread.h>

namespace periodix {

namespace {

using namespace batch;

// A line longer than this (its line feed left out) is refused, and read no further.
constexpr std::size_t kLongestLine = std::size_t(1) << 20;
// The bytes of the longest line with its line feed.
constexpr std::size_t kLongestHeld = kLongestLine + 1;
// A block is read up to about this size: large enough that a block's work (some 3000 lines)
// outweighs passing it between threads many times over, small enough that the blocks touch few
// pages. Each page's first touch is a page fault, which on a virtual machine can take longer
// than calculating the lines the page holds: with blocks of 256 KiB two threads took half as
// much processor time again as one thread for the same lines, with blocks of 64 KiB a tenth.
constexpr std::size_t kBlockSize = std::size_t(1) << 16;
// A block's results. A line's result is at most 11 bytes ("YYYY-MM-DD" and its line feed) and the
// shortest line with one ("today,1") has 8, so results take less than twice their lines' bytes:
// those of a block's own kBlockSize bytes, or of a long line (one result) and the lines after it
// in the same read (less than kBlockSize bytes).
constexpr std::size_t kBlockResults = 2 * kBlockSize + 64;
// Of a line too long, the bytes kept for its message (which shows 60 characters).
constexpr std::size_t kShownBytes = 256;

// A bad line of a block.
struct BadLine {
    std::int64_t line = 0; // its number in the block, from 0
    std::size_t at = 0;    // its bytes in the block's input, without the line feed
    std::size_t size = 0;
    std::size_t outAt = 0; // where its empty line lies in the block's output
    bool blank = false;    // nothing but blanks on it
};

struct Block {
    // The block's input: its own kBlockSize bytes, or the long-line buffer while it holds a line
    // longer than those (`borrowed`). Of Blocks' memory.
    char* in = nullptr;
    char* own = nullptr;
    bool borrowed = false;
    // kBlockResults bytes.
    char* out = nullptr;
    std::size_t inSize = 0; // complete lines, but at the end of the input, where the last may lack
                            // its line feed
    std::size_t outSize = 0;
    std::int64_t sequence = 0;
    // Holds no lines but the first bytes of a line too long to take.
    bool tooLong = false;
    // The input ends after it; when it could not be read to its end, why.
    bool last = false;
    std::optional<Problem> readProblem;
    // Filled in by the calculation: the lines read (up to the bad line it stopped at), and the
    // bad ones.
    std::int64_t lines = 0;
    std::vector<BadLine> bad;
    // The blank lines that end the block's lines (whether they are bad lines depends on what
    // follows them), and where their empty lines begin in its output.
    std::int64_t trailingBlanks = 0;
    std::size_t trailingOut = 0;
    // The first and last years its lines' periods and walks reached (first > last: none).
    int firstYear = 0;
    int lastYear = 0;
};

// The years lines reach, widened line by line.
struct YearsMet {
    int first = std::numeric_limits<int>::max();
    int last = std::numeric_limits<int>::min();

    void add(int a, int b) {
        first = std::min(first, std::min(a, b));
        last = std::max(last, std::max(a, b));
    }
};

// The memory a batch takes for each thread: two blocks (see Pipeline) and a stack.
constexpr std::size_t kThreadStack = std::size_t(256) << 10;
constexpr std::size_t kRoomPerBlock = (kBlockSize + kBlockResults + 4095) / 4096 * 4096;

// The blocks of a batch, their room in one piece of memory: one allocation and one release for
// all (each a system call, which with several threads interrupts the processors they ran on).
// Not cleared: only what the reads fill is ever looked at, and pages never touched take no
// memory. Throws std::bad_alloc when the memory cannot be had.
class Blocks {
public:
    explicit Blocks(std::size_t count)
        : memory_(std::make_unique_for_overwrite<char[]>(count * kRoomPerBlock)), blocks_(count) {
        for (std::size_t i = 0; i < count; ++i) {
            blocks_[i].own = blocks_[i].in = memory_.get() + i * kRoomPerBlock;
            blocks_[i].out = blocks_[i].own + kBlockSize;
            // A block's bad lines: room for a few, so that most blocks never ask for more.
            blocks_[i].bad.reserve(8);
        }
    }
    std::vector<Block>& all() { return blocks_; }

private:
    std::unique_ptr<char[]> memory_;
    std::vector<Block> blocks_;
};

// The one buffer for a line longer than a block, lent to one block at a time and made larger as
// the line needs (up to kLongestHeld). A block that needs it while another holds it waits until
// that one is written; the batch stopping ends the wait.
class LongLine {
public:
    // The buffer, holding at least `size` bytes and keeping what it held when `keep`; nullptr when
    // the batch stopped while waiting for it. Throws std::bad_alloc when it cannot grow.
    char* borrow(std::size_t size, bool keep) {
        std::unique_lock lock(mutex_);
        if (!keep) {
            returned_.wait(lock, [&] { return !lent_ || stopped_; });
            if (stopped_)
                return nullptr;
            lent_ = true;
        }
        if (buffer_.size() < size)
            buffer_.resize(size);
        return buffer_.data();
    }
    void giveBack() {
        {
            const std::lock_guard lock(mutex_);
            lent_ = false;
        }
        returned_.notify_all();
    }
    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        returned_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<char> buffer_;
    bool lent_ = false;
    bool stopped_ = false;
};

// Cuts the input into blocks, carrying a line that a block does not hold whole over to the next.
class Reader {
public:
    // The carried bytes' room is made here, once, rather than by whichever thread reads first.
    explicit Reader(const BatchStream& stream) : stream_(stream) { carry_.reserve(kBlockSize); }

    // Fills `block` with the next lines of the input; the block that holds its end is `last`.
    // Not called again after that.
    void fill(Block& block) {
        block.sequence = sequence_++;
        block.tooLong = false;
        block.last = false;
        block.readProblem.reset();
        char* in = block.in = block.own;
        std::size_t held = carry_.size();
        std::copy(carry_.begin(), carry_.end(), in);
        carry_.clear();
        // One past the last line feed held, 0 for none (what is carried holds none).
        std::size_t linesEnd = 0;
        std::size_t capacity = kBlockSize;

        for (;;) {
            if (held == capacity && linesEnd == 0) {
                if (capacity == kLongestHeld) {
                    // No line ends in the longest line's room: its first bytes are shown, and
                    // the rest is read past before the next block.
                    std::memcpy(block.own, in, kShownBytes);
                    giveBack(block);
                    block.tooLong = true;
                    block.inSize = kShownBytes;
                    skipping_ = true;
                    return;
                }
                // The first line goes on past the room it has: on in the long-line buffer.
                const std::size_t larger = std::min(2 * capacity, kLongestHeld);
                char* moved = nullptr;
                try {
                    moved = longLine_.borrow(larger, block.borrowed);
                } catch (const std::bad_alloc&) {
                    block.last = true;
                    block.inSize = 0;
                    block.readProblem =
                        problem(Problem::Cause::NoMemory,
                                QStringLiteral("not enough memory for a line of more than %1 bytes")
                                    .arg(held));
                    return;
                }
                if (!moved) { // the batch stopped
                    block.last = true;
                    block.inSize = 0;
                    return;
                }
                if (!block.borrowed)
                    std::memcpy(moved, in, held);
                block.borrowed = true;
                in = block.in = moved;
                capacity = larger;
            }
            // Up to a block's size while lines end in it; a long line a block's size at a time,
            // so that what follows its end, carried over, fits a block.
            const std::size_t room =
                held < kBlockSize ? kBlockSize - held : std::min(capacity - held, kBlockSize);
            const Result<std::size_t> read = stream_.read(in + held, room);
            if (!read || *read == 0) {
                block.last = true;
                if (!read) {
                    // The lines read whole are calculated; a line cut off is lost with the rest.
                    block.readProblem = read.problem();
                    held = skipping_ ? 0 : linesEnd;
                }
                block.inSize = skipping_ ? 0 : held;
                return;
            }
            const std::size_t got = std::min(*read, room);
            if (skipping_) {
                // Still inside a line too long: what follows its line feed is the next line.
                const auto* newline = static_cast<const char*>(std::memchr(in, '\n', got));
                if (!newline)
                    continue;
                skipping_ = false;
                held = std::size_t(in + got - newline - 1);
                std::memmove(in, newline + 1, held);
                linesEnd = lastLineEnd(in, 0, held);
            } else {
                linesEnd = std::max(linesEnd, lastLineEnd(in, held, got));
                held += got;
            }
            // A read that gave less than asked: the lines there are answered before the batch
            // waits for more.
            if (linesEnd > 0 && (held >= kBlockSize || got < room)) {
                block.inSize = linesEnd;
                carry_.assign(in + linesEnd, in + held);
                return;
            }
        }
    }

    // `block` is written (or never will be): the long-line buffer it held may be lent again.
    void giveBack(Block& block) {
        if (block.borrowed) {
            block.borrowed = false;
            block.in = block.own;
            longLine_.giveBack();
        }
    }

    // The batch stopped: a read waiting for the long-line buffer waits no longer.
    void stop() { longLine_.stop(); }

private:
    // One past the last line feed of the `size` bytes from `from`, or 0.
    static std::size_t lastLineEnd(const char* in, std::size_t from, std::size_t size) {
        const auto* newline = static_cast<const char*>(memrchr(in + from, '\n', size));
        return newline ? std::size_t(newline - in) + 1 : 0;
    }

    const BatchStream& stream_;
    std::vector<char> carry_;
    LongLine longLine_;
    bool skipping_ = false;
    std::int64_t sequence_ = 0;
};

// Reads and calculates the lines of a block.
template <BatchCalculation calculation> class Calculation {
public:
    Calculation(const BatchCounter& counter, const BatchStream& stream, const CivilDate& today)
        : counter_(counter), keepGoing_(stream.keepGoing), header_(stream.header), today_(today) {}

    void operator()(Block& block) const {
        block.lines = 0;
        block.bad.clear();
        block.outSize = 0;
        block.trailingBlanks = 0;
        block.trailingOut = 0;
        block.firstYear = 1;
        block.lastYear = 0;
        if (block.tooLong)
            return;
        YearsMet years;
        const char* const in = block.in;
        const char* const end = in + block.inSize;
        char* out = block.out;
        std::int64_t line = 0;
        for (const char* p = in; p < end; ++line) {
            if (char* written = usualLine(p, end, out, years)) {
                out = written;
                continue;
            }
            // Any other line: read again, the slow way.
            const char* const lineStart = p;
            const auto* newline =
                static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
            const char* const lineEnd = newline ? newline : end;
            p = newline ? newline + 1 : end;
            std::string_view text(lineStart, std::size_t(lineEnd - lineStart));
            if (!text.empty() && text.back() == '\r')
                text.remove_suffix(1);
            if (isBlankLine(text)) {
                // Never where the batch stops: blank lines at the end of the input are no bad
                // lines, and only the writer knows whether more follow.
                block.bad.push_back({line, std::size_t(lineStart - in),
                                     std::size_t(lineEnd - lineStart), std::size_t(out - block.out),
                                     true});
                *out++ = '\n';
                continue;
            }
            if (header_ && block.sequence == 0 && line == 0) {
                if (text.starts_with(kByteOrderMark))
                    text.remove_prefix(kByteOrderMark.size());
                if (isHeader(text))
                    continue;
            }
            if (char* written = anyLine(text, out, years)) {
                out = written;
                continue;
            }
            block.bad.push_back({line, std::size_t(lineStart - in),
                                 std::size_t(lineEnd - lineStart), std::size_t(out - block.out)});
            if (!keepGoing_) {
                ++line;
                break;
            }
            *out++ = '\n';
        }
        block.lines = line;
        block.outSize = std::size_t(out - block.out);
        if (years.first <= years.last) {
            block.firstYear = years.first;
            block.lastYear = years.last;
        }
        const auto& bad = block.bad;
        while (block.trailingBlanks < std::int64_t(bad.size())) {
            const BadLine& before = bad[bad.size() - std::size_t(block.trailingBlanks) - 1];
            if (!before.blank || before.line != line - block.trailingBlanks - 1)
                break;
            ++block.trailingBlanks;
        }
        block.trailingOut = block.trailingBlanks > 0
                                ? bad[bad.size() - std::size_t(block.trailingBlanks)].outAt
                                : block.outSize;
    }

private:
    // The line at `p` in its usual form, calculated: its result written at `out` and `p` moved
    // past its line end; returns the end of the result, or nullptr for a line in another form.
    char* usualLine(const char*& p, const char* end, char* out, YearsMet& years) const {
        YearDay start;
        if constexpr (calculation == BatchCalculation::Count) {
            // YYYY-MM-DD,YYYY-MM-DD
            YearDay last;
            if (end - p < 22 || p[10] != ',')
                return nullptr;
            const std::size_t lineEnd = lineEndAt(p + 21, end);
            if (lineEnd == 0 || !quickDate(p, start) || !quickDate(p + 11, last))
                return nullptr;
            p += 21 + lineEnd;
            years.add(start.year, last.year);
            return writeTotal(out, counter_.count(start, last));
        } else {
            // YYYY-MM-DD,N or YYYY-MM-DD,-N, N digits up to the line end, its value read as
            // every N is
            if (end - p < 13 || p[10] != ',' || !quickDate(p, start))
                return nullptr;
            const char* const field = p + 11;
            const bool negative = *field == '-';
            const DayShiftDigits read =
                readDayShiftDigits(field + (negative ? 1 : 0), end, negative);
            const std::size_t lineEnd = lineEndAt(read.end, end);
            if (!read.value || lineEnd == 0)
                return nullptr;
            const BatchCounter::Reached reached = counter_.shift(start, *read.value);
            if (reached.where != BatchCounter::Reached::Where::Day)
                return nullptr;
            p = read.end + lineEnd;
            years.add(start.year, reached.day.year);
            return writeDay(out, reached.day);
        }
    }

    // A line of any other form (without its line end), calculated: the end of its result
    // written at `out`, or nullptr for a bad line.
    char* anyLine(std::string_view text, char* out, YearsMet& years) const {
        if constexpr (calculation == BatchCalculation::Count) {
            const Result<PeriodLine> read = readPeriodLine(text, today_);
            if (!read)
                return nullptr;
            years.add(read->start.year, read->end.year);
            return writeTotal(out, counter_.count(read->start, read->end));
        } else {
            const Result<ShiftLine> read = readShiftLine(text, today_);
            if (!read)
                return nullptr;
            const BatchCounter::Reached reached =
                counter_.shift(BatchCounter::yearDay(read->start), read->dayShift);
            if (reached.where != BatchCounter::Reached::Where::Day)
                return nullptr;
            years.add(read->start.year, reached.day.year);
            return writeDay(out, reached.day);
        }
    }

    const BatchCounter& counter_;
    bool keepGoing_;
    bool header_;
    CivilDate today_;
};

// Writes the calculated blocks in order, numbering their lines and reporting the bad ones.
class Writer {
public:
    Writer(const BatchCounter& counter, BatchCalculation calculation, const BatchStream& stream,
           const CivilDate& today)
        : counter_(counter), calculation_(calculation), stream_(stream), today_(today) {}

    // Writes the next block; false when the batch ends with it.
    bool write(const Block& block) {
        // Lines other than the blank ones at its end: blank lines held back before them are bad.
        const std::int64_t solid = block.tooLong ? 1 : block.lines - block.trailingBlanks;
        if (solid > 0 && !blanksFollowed())
            return false;
        if (stream_.yearsMet && block.firstYear <= block.lastYear)
            stream_.yearsMet(block.firstYear, block.lastYear);
        if (block.tooLong) {
            ++counts_.lines;
            ++counts_.badLines;
            stream_.reportBadLine(
                QStringLiteral("line %1: \"%2\": the line is longer than %3 bytes")
                    .arg(counts_.lines)
                    .arg(shown(std::string_view(block.in, block.inSize)))
                    .arg(kLongestLine));
            if (!stream_.keepGoing || !put("\n", 1))
                return false;
        } else {
            const auto solidBad = block.bad.end() - std::ptrdiff_t(block.trailingBlanks);
            for (auto it = block.bad.begin(); it != solidBad; ++it) {
                const BadLine& bad = *it;
                ++counts_.badLines;
                const std::int64_t number = counts_.lines + bad.line + 1;
                if (!stream_.keepGoing) {
                    // The results before it, and no more.
                    counts_.lines = number;
                    if (!put(block.out, bad.outAt))
                        return false;
                    report(block, bad, number);
                    return false;
                }
                report(block, bad, number);
            }
            counts_.lines += solid;
            // Kept going, a blank line's empty line goes out at once, whatever follows: a
            // coprocess waits for its answer. Whether it was a bad line is told once that is known.
            if (!put(block.out, stream_.keepGoing ? block.outSize : block.trailingOut))
                return false;
            heldBlanks_ += block.trailingBlanks;
            if (stream_.keepGoing)
                writtenBlanks_ += block.trailingBlanks;
        }
        if (block.last) {
            // Blank lines at the end (an editor's or a script's line break too many) are no bad
            // lines; each still has its empty line, so the output keeps one line per line read
            // and a batch cut into parts gives the same lines as the whole.
            const std::int64_t blanks = std::exchange(heldBlanks_, 0);
            counts_.lines += blanks;
            if (!putEmptyLines(blanks - std::exchange(writtenBlanks_, 0)))
                return false;
        }
        if (block.readProblem) {
            problem_ = block.readProblem;
            return false;
        }
        return !block.last;
    }

    Result<BatchCounts> result() const {
        if (problem_)
            return *problem_;
        return counts_;
    }

private:
    // The blank lines held back, now that a line follows them: bad lines.
    bool blanksFollowed() {
        const std::int64_t blanks = std::exchange(heldBlanks_, 0);
        for (std::int64_t i = 0; i < blanks; ++i) {
            ++counts_.badLines;
            ++counts_.lines;
            stream_.reportBadLine(
                QStringLiteral("line %1: ").arg(counts_.lines) +
                badLineText(counter_, calculation_, std::string_view(), false, today_));
            if (!stream_.keepGoing)
                return false;
        }
        return putEmptyLines(blanks - std::exchange(writtenBlanks_, 0));
    }

    // `count` empty lines, many at a time: a run of blank lines may be long.
    bool putEmptyLines(std::int64_t count) {
        static constexpr std::array<char, 4096> kEmptyLines = [] {
            std::array<char, 4096> lines{};
            lines.fill('\n');
            return lines;
        }();
        for (; count > 0; count -= std::int64_t(kEmptyLines.size()))
            if (!put(kEmptyLines.data(),
                     std::size_t(std::min(count, std::int64_t(kEmptyLines.size())))))
                return false;
        return true;
    }

    bool put(const char* data, std::size_t size) {
        if (size == 0)
            return true;
        if (Result<void> written = stream_.write(data, size); !written) {
            problem_ = written.problem();
            return false;
        }
        return true;
    }

    void report(const Block& block, const BadLine& bad, std::int64_t number) {
        const std::string_view text(block.in + bad.at, bad.size);
        stream_.reportBadLine(QStringLiteral("line %1: ").arg(number) +
                              badLineText(counter_, calculation_, text,
                                          stream_.header && block.sequence == 0 && bad.line == 0,
                                          today_));
    }

    const BatchCounter& counter_;
    BatchCalculation calculation_;
    const BatchStream& stream_;
    CivilDate today_;
    BatchCounts counts_;
    // Blank lines read and not yet written: bad lines when a line follows them, else the end.
    std::int64_t heldBlanks_ = 0;
    // Of those, the ones whose empty lines are already written (kept going).
    std::int64_t writtenBlanks_ = 0;
    std::optional<Problem> problem_;
};

// The batch on several threads, each taking the next lines of the input in a free block,
// calculating them and handing the block in. Blocks are written in order by whichever thread
// hands in the block that is next, together with those after it already handed in; a thread
// whose block is not next leaves it and goes on. So no thread waits for another except to read,
// one at a time, or for a free block when the blocks handed in wait for an earlier one.
template <typename Calculate> class Pipeline {
public:
    // `blocks`: 2 * jobs + 1 of them.
    Pipeline(int jobs, Blocks& blocks, Reader& reader, const Calculate& calculate, Writer& writer,
             const BatchStream& stream)
        : jobs_(jobs), reader_(reader), calculate_(calculate), writer_(writer), stream_(stream),
          handedIn_(blocks.all().size()) {
        for (Block& block : blocks.all())
            free_.push_back(&block);
    }

    // Runs the batch on the calling thread and up to jobs - 1 more, on those that start.
    Result<BatchCounts> run() {
        std::vector<pthread_t> helpers;
        helpers.reserve(std::size_t(jobs_ - 1));
        int startError = 0;
        pthread_attr_t attributes;
        if (pthread_attr_init(&attributes) == 0) {
            // Small stacks: a thread's work takes little, and a process's address space may be
            // limited (ulimit -v), where 8 MiB for each of many threads soon adds up.
            pthread_attr_setstacksize(&attributes, kThreadStack);
            for (int i = 1; i < jobs_; ++i) {
                pthread_t thread;
                startError = pthread_create(&thread, &attributes, &Pipeline::helper, this);
                if (startError != 0)
                    break;
                helpers.push_back(thread);
            }
            pthread_attr_destroy(&attributes);
        }
        if (const int started = int(helpers.size()) + 1; started < jobs_ && stream_.note)
            stream_.note(QStringLiteral("%1 of the %2 threads asked for could not be started (%3); "
                                        "the batch runs on %4")
                             .arg(jobs_ - started)
                             .arg(jobs_)
                             .arg(QString::fromLocal8Bit(std::strerror(startError)))
                             .arg(started));
        work();
        for (const pthread_t thread : helpers)
            pthread_join(thread, nullptr);
        if (failure_)
            return *failure_;
        return writer_.result();
    }

private:
    static void* helper(void* pipeline) {
        static_cast<Pipeline*>(pipeline)->work();
        return nullptr;
    }

    // Takes, calculates and hands in blocks until the batch is over. A failure to get memory on
    // the way stops the batch (nothing escapes a thread).
    void work() noexcept {
        try {
            while (Block* block = take()) {
                calculate_(*block);
                handIn(block);
            }
        } catch (const std::bad_alloc&) {
            fail(problem(Problem::Cause::NoMemory,
                         QStringLiteral("not enough memory to go on with the batch")));
        } catch (const std::exception& error) {
            fail(problem(Problem::Cause::NoMemory, QStringLiteral("the batch cannot go on: %1")
                                                       .arg(QString::fromLocal8Bit(error.what()))));
        }
    }

    // Stops the batch for `why`; the first failure is the one the batch ends with.
    void fail(Problem why) noexcept {
        bool interrupt = false;
        {
            const std::lock_guard lock(mutex_);
            if (!failure_)
                failure_ = std::move(why);
            interrupt = reading_ && !stopping_;
            stopping_ = true;
        }
        changed_.notify_all();
        reader_.stop();
        if (interrupt && stream_.interruptRead)
            stream_.interruptRead();
    }

    // A free block filled with the next lines, or nullptr when the batch is over.
    Block* take() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock,
                      [&] { return stopping_ || inputEnded_ || (!reading_ && !free_.empty()); });
        if (stopping_ || inputEnded_)
            return nullptr;
        Block* const block = free_.back();
        free_.pop_back();
        reading_ = true;
        lock.unlock();
        reader_.fill(*block);
        lock.lock();
        reading_ = false;
        inputEnded_ = block->last;
        lock.unlock();
        changed_.notify_all();
        return block;
    }

    void handIn(Block* block) {
        std::unique_lock lock(mutex_);
        handedIn_[std::size_t(block->sequence) % handedIn_.size()] = block;
        if (writing_)
            return; // the thread writing gets to it
        writing_ = true;
        bool interrupt = false;
        for (;;) {
            // No two blocks under way are as many apart as there are blocks.
            Block*& next = handedIn_[std::size_t(written_) % handedIn_.size()];
            if (!next || next->sequence != written_) {
                break;
            }
            Block* const writing = std::exchange(next, nullptr);
            bool going = false;
            if (!stopping_) {
                lock.unlock();
                going = writer_.write(*writing);
                lock.lock();
            }
            ++written_;
            reader_.giveBack(*writing);
            free_.push_back(writing);
            if (!going && !stopping_) {
                stopping_ = true;
                reader_.stop();
                // Stopped early, a reader may wait for input that never comes.
                interrupt = reading_ && !writing->last;
            }
        }
        writing_ = false;
        lock.unlock();
        changed_.notify_all();
        if (interrupt && stream_.interruptRead)
            stream_.interruptRead();
    }

    const int jobs_;
    Reader& reader_;
    const Calculate& calculate_;
    Writer& writer_;
    const BatchStream& stream_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Block*> free_;
    // By sequence, modulo their number.
    std::vector<Block*> handedIn_;
    std::int64_t written_ = 0; // the sequence of the block written next
    bool reading_ = false;
    bool writing_ = false;
    bool inputEnded_ = false;
    // The last block is written, or the batch stopped early: nothing more is written.
    bool stopping_ = false;
    // Memory that could not be had on one of the threads, which stopped the batch.
    std::optional<Problem> failure_;
};

template <BatchCalculation calculation>
Result<BatchCounts> runCalculation(const BatchCounter& counter, const BatchStream& stream) {
    const QDate now = today();
    const CivilDate todayDate{now.year(), now.month(), now.day()};
    const Calculation<calculation> calculate(counter, stream, todayDate);
    Writer writer(counter, calculation, stream, todayDate);
    Reader reader(stream);
    std::optional<Blocks> blocks;
    try {
        blocks.emplace(std::size_t(stream.jobs <= 1 ? 1 : 2 * stream.jobs + 1));
    } catch (const std::bad_alloc&) {
        return problem(Problem::Cause::NoMemory,
                       QStringLiteral("not enough memory for a batch on %1 threads (%2 KiB); "
                                      "fewer --jobs take less")
                           .arg(stream.jobs)
                           .arg(batchMemory(stream.jobs) >> 10));
    }
    if (stream.jobs <= 1) {
        Block& block = blocks->all().front();
        bool going = true;
        while (going) {
            reader.fill(block);
            calculate(block);
            going = writer.write(block);
            reader.giveBack(block);
        }
        return writer.result();
    }
    return Pipeline(stream.jobs, *blocks, reader, calculate, writer, stream).run();
}

} // namespace

std::size_t batchMemory(int jobs) {
    if (jobs <= 1)
        return kRoomPerBlock;
    return std::size_t(2 * jobs + 1) * kRoomPerBlock + std::size_t(jobs - 1) * kThreadStack;
}

Result<BatchCounts> runBatch(const BatchCounter& counter, const BatchStream& stream,
                             BatchCalculation calculation) {
    return calculation == BatchCalculation::Count
               ? runCalculation<BatchCalculation::Count>(counter, stream)
               : runCalculation<BatchCalculation::Shift>(counter, stream);
}

} // namespace periodix
