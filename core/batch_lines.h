#pragma once
// How the batches read and write their lines, internal to them (core/batch_count.h has what
// others call): the usual form of a line read and a result written without building anything,
// and what the slower reading of any other line shares with the messages.

#include "core/batch_count.h"
#include <QString>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace periodix::batch {

using YearDay = BatchCounter::YearDay;

// The `size` bytes at `p` as a number whose lowest byte is p[0].
template <typename T> inline T loadBytes(const char* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    if constexpr (std::endian::native == std::endian::big) {
        if constexpr (sizeof value == 8)
            value = T(__builtin_bswap64(value));
        else
            value = T(__builtin_bswap16(value));
    }
    return value;
}

// YYYY-MM-DD at `p`, a real day from 0001-01-01 to 9999-12-31: the usual form of every date,
// its ten bytes checked at once. Whatever fails here is read again the slow way, which accepts
// more (blanks, "today") and says what is wrong.
inline bool quickDate(const char* p, YearDay& date) {
    // Bytes 0 to 7, "YYYY-MM-": each must lie from its lowest to its highest allowed value.
    constexpr std::uint64_t kLowest = 0x2d30302d30303030;  // '-', '0', '0', '-', '0' ... '0'
    constexpr std::uint64_t kHighest = 0x2d39392d39393939; // '-', '9', '9', '-', '9' ... '9'
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    const auto head = loadBytes<std::uint64_t>(p);
    // A byte below its lowest borrows and sets its top bit; one above its highest carries into
    // its top bit; a byte beyond ASCII has it set already.
    if (((head - kLowest) | (head + (0x7f7f7f7f7f7f7f7f - kHighest)) | head) & kHighBits)
        return false;
    const unsigned d0 = unsigned(static_cast<unsigned char>(p[8])) - '0';
    const unsigned d1 = unsigned(static_cast<unsigned char>(p[9])) - '0';
    if (d0 > 9 || d1 > 9)
        return false;
    // Each byte a digit from 0 to 9; then each byte followed by its next: ten times it plus that.
    const std::uint64_t digits = head - kLowest;
    const std::uint64_t pairs = digits * 10 + (digits >> 8);
    const int year = int((pairs & 0xff) * 100 + ((pairs >> 16) & 0xff));
    const int day = BatchCounter::dayOfYear(BatchCounter::isLeap(year),
                                            unsigned(pairs >> 40) & 0xff, d0 * 10 + d1);
    if (year == 0 || day < 0)
        return false;
    date = {year, day};
    return true;
}

// A line feed at `p`, or a carriage return and a line feed, within `end`: the bytes it takes,
// else 0.
inline std::size_t lineEndAt(const char* p, const char* end) {
    if (p < end && *p == '\n')
        return 1;
    return end - p >= 2 && p[0] == '\r' && p[1] == '\n' ? 2 : 0;
}

// "00" to "99".
inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = char('0' + i / 10);
        pairs[2 * i + 1] = char('0' + i % 10);
    }
    return pairs;
}();

// A total and a line feed at `out`; returns the end.
inline char* writeTotal(char* out, std::int32_t value) {
    if (value >= 0 && value < 10000) {
        const auto v = unsigned(value);
        if (v < 10) {
            *out++ = char('0' + v);
        } else if (v < 100) {
            std::memcpy(out, &kDigitPairs[2 * v], 2);
            out += 2;
        } else if (v < 1000) {
            *out++ = char('0' + v / 100);
            std::memcpy(out, &kDigitPairs[2 * (v % 100)], 2);
            out += 2;
        } else {
            std::memcpy(out, &kDigitPairs[2 * (v / 100)], 2);
            std::memcpy(out + 2, &kDigitPairs[2 * (v % 100)], 2);
            out += 4;
        }
    } else {
        out = std::to_chars(out, out + 12, value).ptr;
    }
    *out++ = '\n';
    return out;
}

// "-MM-DD\n" by leap year and day of the year, each in eight bytes.
struct MonthDayText {
    std::array<std::array<char, 8>, 366> byDay;
};
inline constexpr std::array<MonthDayText, 2> kMonthDayText = [] {
    std::array<MonthDayText, 2> texts{};
    for (std::size_t leap = 0; leap < 2; ++leap) {
        for (std::size_t month = 1; month <= 12; ++month) {
            for (std::size_t day = 1; day <= 31; ++day) {
                const int d = kDayOfYear[leap][month][day];
                if (d >= 0)
                    texts[leap].byDay[std::size_t(d)] = {'-',
                                                         kDigitPairs[2 * month],
                                                         kDigitPairs[2 * month + 1],
                                                         '-',
                                                         kDigitPairs[2 * day],
                                                         kDigitPairs[2 * day + 1],
                                                         '\n',
                                                         '\0'};
            }
        }
    }
    return texts;
}();

// A day as YYYY-MM-DD and a line feed at `out`, with room for one byte more; returns the end.
inline char* writeDay(char* out, YearDay date) {
    const auto year = unsigned(date.year);
    std::memcpy(out, &kDigitPairs[2 * (year / 100)], 2);
    std::memcpy(out + 2, &kDigitPairs[2 * (year % 100)], 2);
    std::memcpy(
        out + 4,
        kMonthDayText[BatchCounter::isLeap(date.year) ? 1 : 0].byDay[std::size_t(date.day)].data(),
        8);
    return out + 11;
}

// A first line as spreadsheets write one above their columns ("start,end"): two fields that
// make a header as a CSV file's does (isHeaderLine), so no date, mistyped or "today", is taken
// for one.
bool isHeader(std::string_view line);

// The line as it is shown in a message: at most 60 characters, those that would act on a
// terminal written out (printable).
QString shown(std::string_view line);

// Nothing but blanks on the line (its carriage return left out).
bool isBlankLine(std::string_view line);

// What is wrong with a line, the message's end after its number: "TEXT": problem. The line as
// read, without its line feed; `first` when it is the input's first line.
QString badLineText(const BatchCounter& counter, BatchCalculation calculation,
                    std::string_view line, bool first, const CivilDate& today);

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace periodix::batch
