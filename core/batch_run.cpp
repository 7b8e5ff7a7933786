// The batches' loop: the input read in blocks that end at a line's end, each block's lines read
// and calculated (on one thread, or on several, a block each at a time), and the blocks' results
// written in input order.
//
// A block is calculated without knowing what came before it: the numbers of its lines, and the
// messages about its bad lines, are made when it is written, in order, by the thread that
// called runBatch. That thread alone writes and reports, and it stops where the batch stops, so
// what a batch writes does not depend on how many threads calculate it or where reads end. A
// fixed number of blocks go round between reading, calculating and writing, and they are the
// batch's memory, whatever the length of its input.

#include "core/batch_count.h"
#include "core/batch_lines.h"
#include "core/clock.h"
#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

namespace periodix {

namespace {

using namespace batch;

// A line this long or longer (its line feed left out) is refused, and read no further.
constexpr std::size_t kLongestLine = std::size_t(1) << 20;
// A block is read up to about this size: large enough that a block's work (some 3000 lines)
// outweighs passing it between threads many times over, small enough that the blocks touch few
// pages. Each page's first touch is a page fault, which on a virtual machine can take longer
// than calculating the lines the page holds: with blocks of 256 KiB two threads took half as
// much processor time again as one thread for the same lines, with blocks of 64 KiB a tenth.
constexpr std::size_t kBlockSize = std::size_t(1) << 16;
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
    // Room for the longest line (kLongestLine bytes) and, as results are never more than twice
    // the bytes of their lines, for its results (twice that and a few bytes). Of Blocks' memory.
    char* in = nullptr;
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

// The blocks of a batch, their room in one piece of memory: one allocation and one release for
// all (each a system call, which with several threads interrupts the processors they ran on).
// Not cleared: only what the reads fill is ever looked at, and pages never touched take no
// memory.
class Blocks {
public:
    explicit Blocks(std::size_t count)
        : memory_(std::make_unique_for_overwrite<char[]>(count * kRoom)), blocks_(count) {
        for (std::size_t i = 0; i < count; ++i) {
            blocks_[i].in = memory_.get() + i * kRoom;
            blocks_[i].out = blocks_[i].in + kLongestLine;
        }
    }
    std::vector<Block>& all() { return blocks_; }

private:
    // A block's input and output, in whole pages.
    static constexpr std::size_t kRoom = (3 * kLongestLine + 16 + 4095) / 4096 * 4096;

    std::unique_ptr<char[]> memory_;
    std::vector<Block> blocks_;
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
        char* const in = block.in;
        std::size_t held = carry_.size();
        std::copy(carry_.begin(), carry_.end(), in);
        carry_.clear();
        // One past the last line feed held, 0 for none (what is carried holds none).
        std::size_t linesEnd = 0;

        for (;;) {
            if (held == kLongestLine && linesEnd == 0) {
                // No line ends in a full block: its first bytes are shown, and the rest is read
                // past before the next block.
                block.tooLong = true;
                block.inSize = kShownBytes;
                skipping_ = true;
                return;
            }
            // Up to a block's size while lines end in it, up to the longest line while the
            // first has not ended.
            const std::size_t room = (held < kBlockSize ? kBlockSize : kLongestLine) - held;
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

private:
    // One past the last line feed of the `size` bytes from `from`, or 0.
    static std::size_t lastLineEnd(const char* in, std::size_t from, std::size_t size) {
        const auto* newline = static_cast<const char*>(memrchr(in + from, '\n', size));
        return newline ? std::size_t(newline - in) + 1 : 0;
    }

    const BatchStream& stream_;
    std::vector<char> carry_;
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
            // YYYY-MM-DD,N or YYYY-MM-DD,-N, N of one to four digits
            if (end - p < 13 || p[10] != ',' || !quickDate(p, start))
                return nullptr;
            const char* at = p + 11;
            const bool negative = *at == '-';
            at += negative;
            const char* const digits = at;
            std::int32_t value = 0;
            for (; at < end && at - digits < 5; ++at) {
                const unsigned digit = unsigned(static_cast<unsigned char>(*at)) - '0';
                if (digit > 9)
                    break;
                value = value * 10 + std::int32_t(digit);
            }
            const std::size_t lineEnd = lineEndAt(at, end);
            if (at == digits || at - digits > 4 || value > kMaxDayShift || lineEnd == 0)
                return nullptr;
            const BatchCounter::Reached reached = counter_.shift(start, negative ? -value : value);
            if (reached.where != BatchCounter::Reached::Where::Day)
                return nullptr;
            p = at + lineEnd;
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
            if (!put(block.out, block.trailingOut))
                return false;
            heldBlanks_ += block.trailingBlanks;
        }
        if (block.last) {
            // Blank lines at the end (an editor's or a script's line break too many) are no bad
            // lines; each still has its empty line, so the output keeps one line per line read
            // and a batch cut into parts gives the same lines as the whole.
            const std::int64_t blanks = std::exchange(heldBlanks_, 0);
            counts_.lines += blanks;
            if (!putEmptyLines(blanks))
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
        return putEmptyLines(blanks);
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
    std::optional<Problem> problem_;
};

// The batch on several threads, each taking the next lines of the input in a free block,
// calculating them and handing the block in. Blocks are written in order by whichever thread
// hands in the block that is next, together with those after it already handed in; a thread
// whose block is not next leaves it and goes on. So no thread waits for another except to read,
// one at a time, or for a free block when the blocks handed in wait for an earlier one.
template <typename Calculate> class Pipeline {
public:
    Pipeline(int jobs, Reader& reader, const Calculate& calculate, Writer& writer,
             const BatchStream& stream)
        : jobs_(jobs), reader_(reader), calculate_(calculate), writer_(writer), stream_(stream),
          blocks_(std::size_t(2 * jobs + 1)), handedIn_(blocks_.all().size()) {
        for (Block& block : blocks_.all())
            free_.push_back(&block);
    }

    Result<BatchCounts> run() {
        std::vector<std::thread> helpers;
        for (int i = 1; i < jobs_; ++i)
            helpers.emplace_back([this] { work(); });
        work();
        for (std::thread& thread : helpers)
            thread.join();
        return writer_.result();
    }

private:
    void work() {
        while (Block* block = take()) {
            calculate_(*block);
            handIn(block);
        }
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
            free_.push_back(writing);
            if (!going && !stopping_) {
                stopping_ = true;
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
    Blocks blocks_;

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
};

template <BatchCalculation calculation>
Result<BatchCounts> runCalculation(const BatchCounter& counter, const BatchStream& stream) {
    const QDate now = today();
    const CivilDate todayDate{now.year(), now.month(), now.day()};
    const Calculation<calculation> calculate(counter, stream, todayDate);
    Writer writer(counter, calculation, stream, todayDate);
    Reader reader(stream);
    if (stream.jobs <= 1) {
        Blocks blocks(1);
        Block& block = blocks.all().front();
        do {
            reader.fill(block);
            calculate(block);
        } while (writer.write(block));
        return writer.result();
    }
    return Pipeline(stream.jobs, reader, calculate, writer, stream).run();
}

} // namespace

Result<BatchCounts> runBatch(const BatchCounter& counter, const BatchStream& stream,
                             BatchCalculation calculation) {
    return calculation == BatchCalculation::Count
               ? runCalculation<BatchCalculation::Count>(counter, stream)
               : runCalculation<BatchCalculation::Shift>(counter, stream);
}

} // namespace periodix
