#include "core/batch_count.h"

#include "core/calendar_math.h"
#include "core/text.h"
#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string_view>

namespace periodix {

using namespace calendar;

BatchCounter::BatchCounter(const CalcInputs& inputs, const HolidayList& list,
                           const HolidayList& dated)
    : yearsBefore_(std::size_t(kLastYear) + 1), kind_(std::size_t(kLastYear) + 1) {
    const TickedWeekdays ticked(inputs.weekdays);
    const AnnualHolidays holidays(list);

    for (int leap = 0; leap < 2; ++leap) {
        const int length = leap ? 366 : 365;
        std::array<bool, 366> holiday{};
        for (int e = 0; e < holidays.size; ++e) {
            const int day = dayOfYearAt(holidays.place[std::size_t(e)], leap != 0);
            if (day >= 0)
                holiday[std::size_t(day)] = true;
        }
        for (int weekday = 0; weekday < 7; ++weekday) {
            auto& before = inYearBefore_[std::size_t(7 * leap + weekday)];
            int counted = 0;
            for (int day = 0; day < length; ++day) {
                before[std::size_t(day)] = std::int16_t(counted);
                if (ticked.ticked((weekday + day) % 7) &&
                    (inputs.holidaysCount || !holiday[std::size_t(day)]))
                    ++counted;
            }
            before[std::size_t(length)] = std::int16_t(counted);
            if (length < 366)
                before[366] = std::int16_t(counted);
        }
    }

    // The holidays on exact dates that the annual list does not hold and that would count, as
    // days of their years. (When holidays count, they change nothing.)
    std::vector<std::pair<int, int>> datedDays; // year, day of the year
    if (!inputs.holidaysCount) {
        const AnnualDays annualDays(holidays);
        Year year = yearNumbered(1);
        for (const Holiday& holiday : dated) {
            if (holiday.day < kFirstDay || holiday.day > kLastDay || !ticked.tickedDay(holiday.day))
                continue;
            if (holiday.day > year.last)
                year = yearNumbered(yearOf(holiday.day));
            if (!annualDays.holds(holiday.day, year))
                datedDays.push_back({yearOf(holiday.day), holiday.day - year.first});
        }
    }
    if (!datedDays.empty()) {
        datedFirstYear_ = datedDays.front().first;
        datedYears_ = unsigned(datedDays.back().first - datedFirstYear_ + 1);
        datedBefore_.assign(std::size_t(datedYears_) * 367, 0);
        // One holiday each at its day, then summed up within each year.
        std::vector<std::int16_t> onDay(datedBefore_.size(), 0);
        for (const auto& [year, day] : datedDays)
            ++onDay[std::size_t(year - datedFirstYear_) * 367 + std::size_t(day)];
        for (std::size_t y = 0; y < datedYears_; ++y)
            for (std::size_t day = 1; day < 367; ++day)
                datedBefore_[y * 367 + day] =
                    std::int16_t(datedBefore_[y * 367 + day - 1] + onDay[y * 367 + day - 1]);
    }

    std::int32_t sum = 0;
    for (int year = 1; year <= kLastYear; ++year) {
        const Year y = yearNumbered(year);
        const auto kind = std::uint8_t(7 * (y.leap ? 1 : 0) + y.weekday);
        kind_[std::size_t(year)] = kind;
        yearsBefore_[std::size_t(year)] = sum;
        sum += inYearBefore_[kind][y.leap ? 366 : 365];
        const auto datedYear = unsigned(year - datedFirstYear_);
        if (datedYear < datedYears_)
            sum -= datedBefore_[datedYear * 367 + 366];
    }
}

std::int32_t BatchCounter::count(DayNumber start, DayNumber end) const {
    const auto civil = [](DayNumber day) {
        const std::chrono::year_month_day ymd{toSysDays(day)};
        return CivilDate{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
    };
    return count(civil(start), civil(end));
}

namespace {

constexpr std::size_t kFirstBlockSize = std::size_t(1) << 16;
constexpr std::size_t kBlockSize = std::size_t(1) << 20;
constexpr std::size_t kLongestLine = kBlockSize;
constexpr std::size_t kOutputSize = std::size_t(1) << 16;

constexpr std::array<std::array<std::uint8_t, 13>, 2> kMonthLength{{
    {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
}};

unsigned digit(char c) {
    return unsigned(static_cast<unsigned char>(c)) - unsigned('0');
}

// YYYY-MM-DD at `p`, a real day from 0001-01-01 to 9999-12-31. The usual form of every line,
// checked without building anything; whatever fails here is looked at again for the message.
bool quickDate(const char* p, CivilDate& date) {
    const unsigned y0 = digit(p[0]), y1 = digit(p[1]), y2 = digit(p[2]), y3 = digit(p[3]);
    const unsigned m0 = digit(p[5]), m1 = digit(p[6]), d0 = digit(p[8]), d1 = digit(p[9]);
    if ((y0 | y1 | y2 | y3 | m0 | m1 | d0 | d1) > 9 || p[4] != '-' || p[7] != '-')
        return false;
    const int year = int(((y0 * 10 + y1) * 10 + y2) * 10 + y3);
    const int month = int(m0 * 10 + m1);
    const int day = int(d0 * 10 + d1);
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    if (year == 0 || month == 0 || month > 12 || day == 0 ||
        day > kMonthLength[leap][std::size_t(month)])
        return false;
    date = {year, month, day};
    return true;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The line as it is shown in a message: at most 60 characters, those that would act on a
// terminal written out (printable).
QString shown(std::string_view line) {
    constexpr qsizetype kShown = 60;
    // A byte order mark is kept: it is what makes such a line bad.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(QByteArrayView(line.data(), qsizetype(line.size())));
    const bool cut = text.size() > kShown;
    text.truncate(kShown);
    text = printable(text);
    if (cut)
        text += QStringLiteral("...");
    return text;
}

// A line that quickDate refused or whose form is not the usual one: both dates, allowing blanks
// around them; else what is wrong with it.
bool slowLine(std::string_view line, CivilDate& start, CivilDate& end, QString& problem) {
    if (trimmed(line).empty()) {
        problem = QStringLiteral("the line is empty; expected START,END");
        return false;
    }
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
        problem = QStringLiteral("expected START,END");
        return false;
    }
    if (line.find(',', comma + 1) != std::string_view::npos) {
        problem = QStringLiteral("expected START,END, found more than one comma");
        return false;
    }
    const std::string_view first = trimmed(line.substr(0, comma));
    const std::string_view second = trimmed(line.substr(comma + 1));
    const Result<CivilDate> startDate = parseUserCivil(first);
    if (!startDate) {
        problem = QStringLiteral("the start: ") + startDate.message();
        return false;
    }
    const Result<CivilDate> endDate = parseUserCivil(second);
    if (!endDate) {
        problem = QStringLiteral("the end: ") + endDate.message();
        return false;
    }
    start = *startDate;
    end = *endDate;
    return true;
}

// A first line as spreadsheets write one above their columns ("start,end"): two fields and no
// digit in either, so no mistyped date is taken for one.
bool isHeader(std::string_view line) {
    const std::size_t comma = line.find(',');
    return comma != std::string_view::npos && line.find(',', comma + 1) == std::string_view::npos &&
           !trimmed(line.substr(0, comma)).empty() && !trimmed(line.substr(comma + 1)).empty() &&
           std::none_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class Output {
public:
    explicit Output(const BatchStream& stream) : stream_(stream), buffer_(kOutputSize) {}

    void number(std::int32_t value) {
        if (used_ > kOutputSize - 16)
            flush();
        char* at = buffer_.data() + used_;
        at = std::to_chars(at, at + 12, value).ptr;
        *at++ = '\n';
        used_ = std::size_t(at - buffer_.data());
    }
    void emptyLine() {
        if (used_ > kOutputSize - 16)
            flush();
        buffer_[used_++] = '\n';
    }
    bool flush() {
        if (used_ > 0 && ok_)
            ok_ = stream_.write(buffer_.data(), used_);
        used_ = 0;
        return ok_;
    }
    bool ok() const { return ok_; }

private:
    const BatchStream& stream_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool ok_ = true;
};

} // namespace

BatchResult runBatch(const BatchCounter& counter, const BatchStream& stream) {
    BatchResult result;
    Output out(stream);
    // Small at first, grown as a line needs it up to the longest line: a batch of a few lines
    // takes no megabyte. Not cleared: nothing in it is looked at before a read fills it.
    std::size_t capacity = kFirstBlockSize;
    std::unique_ptr<char[]> block = std::make_unique_for_overwrite<char[]>(capacity);
    char* buffer = block.get();
    std::size_t held = 0;  // bytes in the buffer, from its start
    bool skipping = false; // inside a line too long to hold, already reported
    bool atEnd = false;

    // Blank lines are held back until a line follows them: blank lines at the end of the input
    // (an editor's or a script's last line break too many) are no periods and go unreported.
    std::int64_t blankLines = 0;
    const auto bad = [&](std::string_view text, const QString& problem) {
        ++result.badLines;
        stream.reportBadLine(
            QStringLiteral("line %1: \"%2\": %3").arg(result.lines).arg(shown(text), problem));
        if (!stream.keepGoing)
            return false;
        out.emptyLine();
        return out.ok();
    };
    const auto heldBack = [&] {
        for (; blankLines > 0; --blankLines) {
            ++result.lines;
            if (!bad({}, QStringLiteral("the line is empty; expected START,END")))
                return false;
        }
        return true;
    };
    // Counts one line; false when the batch stops at it.
    const auto line = [&](std::string_view text) {
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        CivilDate start, end;
        if (blankLines == 0 && text.size() == 21 && text[10] == ',' &&
            quickDate(text.data(), start) && quickDate(text.data() + 11, end)) {
            ++result.lines;
            out.number(counter.count(start, end));
            return out.ok();
        }
        if (trimmed(text).empty()) {
            ++blankLines;
            return true;
        }
        if (!heldBack())
            return false;
        ++result.lines;
        QString problem;
        if (result.lines == 1 && text.substr(0, 3) == "\xEF\xBB\xBF")
            text.remove_prefix(3); // a byte order mark
        if (result.lines == 1 && isHeader(text))
            return true;
        if (slowLine(text, start, end, problem)) {
            out.number(counter.count(start, end));
            return out.ok();
        }
        return bad(text, problem);
    };
    const auto tooLong = [&](std::string_view start) {
        if (!heldBack())
            return false;
        ++result.lines;
        return bad(start, QStringLiteral("the line is longer than %1 bytes").arg(kLongestLine));
    };

    bool going = true;
    while (going && !atEnd) {
        const std::ptrdiff_t n = stream.read(buffer + held, capacity - held);
        if (n < 0) {
            out.flush();
            result.status = BatchStatus::ReadFailed;
            return result;
        }
        atEnd = n == 0;
        held += std::size_t(n);

        const char* at = buffer;
        const char* const last = buffer + held;
        while (going) {
            const auto* newline = static_cast<const char*>(std::memchr(at, '\n', last - at));
            if (!newline)
                break;
            if (skipping)
                skipping = false;
            else
                going = line(std::string_view(at, std::size_t(newline - at)));
            at = newline + 1;
        }
        held = std::size_t(last - at);
        if (!going)
            break;
        if (atEnd) {
            // The last line may lack its newline.
            if (held > 0 && !skipping)
                going = line(std::string_view(at, held));
            break;
        }
        if (held == capacity && capacity < kBlockSize && !skipping) {
            // No line ends in a full buffer: room for a longer one.
            capacity = std::min(2 * capacity, kBlockSize);
            std::unique_ptr<char[]> larger = std::make_unique_for_overwrite<char[]>(capacity);
            std::memcpy(larger.get(), buffer, held);
            block = std::move(larger);
            buffer = block.get();
        } else if (held == capacity) {
            // No line ends in a full buffer as large as it grows.
            if (!skipping)
                going = tooLong(std::string_view(at, held));
            skipping = true;
            held = 0;
        } else if (at != buffer) {
            std::memmove(buffer, at, held);
        }
    }
    if (!out.flush()) {
        result.status = BatchStatus::WriteFailed;
        return result;
    }
    if (result.badLines > 0)
        result.status = BatchStatus::BadLines;
    return result;
}

} // namespace periodix
