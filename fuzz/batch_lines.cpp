// The batches' line reader against one written the plain way: every line split at its comma,
// each half trimmed and read as a date or a number. Both must agree on every line, whatever the
// bytes, wherever the reads split them and however many threads calculate them: an answer for a
// good line; for a bad one an empty line and a message, or the end of the batch; for blank lines
// at the end, an empty line each and no message.
//
// The first byte picks the run: bits 0 to 2 how much each read gives (1 to 8 bytes), bit 3 no
// header (the first line as any other), bit 4 the offset search instead of the count, bits 5
// and 6 the threads (1 to 4), bit 7 stopping at the first bad line instead of going on.
#include "core/batch_count.h"
#include "core/clock.h"
#include "core/iso_date.h"
#include "fuzz_check.h"
#include <QDate>
#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

using periodix::CivilDate;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string_view withoutCr(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

const CivilDate kToday{2026, 12, 14};

std::optional<CivilDate> date(std::string_view text) {
    if (text.size() == 5) {
        std::string lower(text);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
        if (lower == "today")
            return kToday;
    }
    const auto day = periodix::parseIsoCivil(text);
    return day ? std::optional(*day) : std::nullopt;
}

std::optional<std::int32_t> number(std::string_view text) {
    bool negative = false;
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    } else if (text.starts_with("\xE2\x88\x92")) {
        negative = true;
        text.remove_prefix(3);
    }
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size() - 1));
    if (text.size() > 4)
        return std::nullopt;
    const std::int32_t value = std::stoi(std::string(text));
    if (value > periodix::kMaxDayShift)
        return std::nullopt;
    return negative ? -value : value;
}

// The answer the line should give, or nothing for a bad line.
std::optional<QByteArray> expectedAnswer(const periodix::BatchCounter& counter, bool shift,
                                         std::string_view line) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos)
        return std::nullopt;
    const auto start = date(trimmed(line.substr(0, comma)));
    if (!start)
        return std::nullopt;
    const std::string_view second = trimmed(line.substr(comma + 1));
    if (!shift) {
        const auto end = date(second);
        if (!end)
            return std::nullopt;
        return QByteArray::number(counter.count(*start, *end));
    }
    const auto n = number(second);
    if (!n)
        return std::nullopt;
    const auto reached = counter.shift(
        periodix::fromCivil(start->year, unsigned(start->month), unsigned(start->day)), *n);
    if (!reached)
        return std::nullopt;
    return periodix::formatIsoDate(*reached).toLatin1();
}

// Two fields, each holding more than blanks and control characters, neither "today" and no digit
// of any script in either.
bool isHeader(std::string_view line) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos)
        return false;
    for (const std::string_view field : {line.substr(0, comma), line.substr(comma + 1)}) {
        const std::u32string text =
            QString::fromUtf8(field.data(), qsizetype(field.size())).toStdU32String();
        const auto first =
            std::find_if(text.begin(), text.end(), [](char32_t c) { return c > 32; });
        const auto last =
            std::find_if(text.rbegin(), text.rend(), [](char32_t c) { return c > 32; }).base();
        if (first >= last)
            return false;
        const std::u32string word(first, last);
        if (QString::fromStdU32String(word).compare(QLatin1String("today"), Qt::CaseInsensitive) ==
                0 ||
            std::any_of(word.begin(), word.end(), [](char32_t c) { return QChar::isDigit(c); }))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t piece = data[0] % 8 + 1;
    const bool header = (data[0] & 0x08) == 0;
    const bool shift = (data[0] & 0x10) != 0;
    const int jobs = ((data[0] >> 5) & 3) + 1;
    const bool keepGoing = (data[0] & 0x80) == 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

    static const periodix::BatchCounter counter = [] {
        periodix::setTodayProvider([] { return QDate(kToday.year, kToday.month, kToday.day); });
        periodix::CalcInputs inputs;
        inputs.weekdays = {false, true, true, true, true, true, false};
        periodix::HolidayList holidays;
        periodix::addHoliday(holidays, *periodix::parseIsoDate(std::string_view("2001-12-25")),
                             "Christmas");
        periodix::addHoliday(holidays, *periodix::parseIsoDate(std::string_view("2024-02-29")),
                             "Leap day");
        return periodix::BatchCounter(inputs, holidays);
    }();

    std::size_t at = 0;
    QByteArray output;
    qsizetype messages = 0;
    periodix::BatchStream stream;
    stream.read = [&](char* buffer, std::size_t room) -> periodix::Result<std::size_t> {
        const std::size_t n = std::min({room, piece, input.size() - at});
        std::copy_n(input.data() + at, n, buffer);
        at += n;
        return n;
    };
    stream.write = [&](const char* bytes, std::size_t count) -> periodix::Result<void> {
        output.append(bytes, qsizetype(count));
        return {};
    };
    stream.reportBadLine = [&](const QString& message) {
        PERIODIX_FUZZ_CHECK(message.startsWith(QStringLiteral("line ")));
        ++messages;
    };
    stream.keepGoing = keepGoing;
    stream.header = header;
    stream.jobs = jobs;
    const auto result = periodix::runBatch(counter, stream,
                                           shift ? periodix::BatchCalculation::Shift
                                                 : periodix::BatchCalculation::Count);
    PERIODIX_FUZZ_CHECK(result.ok());

    std::vector<std::string_view> lines;
    for (std::size_t from = 0; from < input.size();) {
        const std::size_t newline = input.find('\n', from);
        const std::size_t end = newline == std::string_view::npos ? input.size() : newline;
        lines.push_back(withoutCr(input.substr(from, end - from)));
        from = end + 1;
    }
    std::size_t solid = lines.size(); // the lines before the blank ones at the end
    while (solid > 0 && trimmed(lines[solid - 1]).empty())
        --solid;

    QByteArray expected;
    std::int64_t expectedLines = 0;
    qsizetype bad = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ++expectedLines;
        std::string_view line = lines[i];
        if (i >= solid) {
            expected += '\n';
            continue;
        }
        std::optional<QByteArray> answer;
        if (!trimmed(line).empty()) {
            if (header && i == 0 && line.starts_with("\xEF\xBB\xBF"))
                line.remove_prefix(3);
            if (header && i == 0 && isHeader(line))
                continue;
            answer = expectedAnswer(counter, shift, line);
        }
        if (!answer) {
            ++bad;
            if (!keepGoing)
                break;
        }
        expected += answer.value_or(QByteArray()) + '\n';
    }

    PERIODIX_FUZZ_CHECK(result->lines == expectedLines);
    PERIODIX_FUZZ_CHECK(result->badLines == messages);
    PERIODIX_FUZZ_CHECK(output == expected);
    PERIODIX_FUZZ_CHECK(messages == bad);
    return 0;
}
