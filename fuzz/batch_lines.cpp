// The batch count's line reader against a reader written the plain way: every line split at its
// comma, each half trimmed and read as a date. Both must agree on every line, whatever the bytes
// and wherever the reads split them: a total for a good line, an empty line and one message for a
// bad one, nothing for blank lines at the end.
#include "core/batch_count.h"
#include "core/iso_date.h"
#include "fuzz_check.h"
#include <cstdint>

namespace {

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

// The total the line should give, or an empty text for a bad line.
QByteArray expectedTotal(const periodix::BatchCounter& counter, std::string_view line, bool first) {
    line = withoutCr(line);
    if (first && line.substr(0, 3) == "\xEF\xBB\xBF")
        line.remove_prefix(3);
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos)
        return {};
    const auto start = periodix::parseIsoDate(trimmed(line.substr(0, comma)));
    const auto end = periodix::parseIsoDate(trimmed(line.substr(comma + 1)));
    if (!start || !end)
        return {};
    return QByteArray::number(counter.count(*start, *end));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks how much each read gives.
    const std::size_t piece = data[0] % 16 + 1;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

    static const periodix::BatchCounter counter = [] {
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
    stream.read = [&](char* buffer, std::size_t room) {
        const std::size_t n = std::min({room, piece, input.size() - at});
        std::copy_n(input.data() + at, n, buffer);
        at += n;
        return std::ptrdiff_t(n);
    };
    stream.write = [&](const char* bytes, std::size_t count) {
        output.append(bytes, qsizetype(count));
        return true;
    };
    stream.reportBadLine = [&](const QString& message) {
        PERIODIX_FUZZ_CHECK(message.startsWith(QStringLiteral("line ")));
        ++messages;
    };
    stream.keepGoing = true;
    const periodix::BatchResult result = periodix::runBatch(counter, stream);

    std::vector<std::string_view> lines;
    for (std::size_t from = 0; from < input.size();) {
        const std::size_t newline = input.find('\n', from);
        const std::size_t end = newline == std::string_view::npos ? input.size() : newline;
        lines.push_back(input.substr(from, end - from));
        from = end + 1;
    }
    while (!lines.empty() && trimmed(withoutCr(lines.back())).empty())
        lines.pop_back();

    PERIODIX_FUZZ_CHECK(result.lines == std::int64_t(lines.size()));
    PERIODIX_FUZZ_CHECK(result.badLines == messages);
    PERIODIX_FUZZ_CHECK(result.status == (messages > 0 ? periodix::BatchStatus::BadLines
                                                       : periodix::BatchStatus::Done));
    QByteArray expected;
    qsizetype bad = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QByteArray total = expectedTotal(counter, lines[i], i == 0);
        bad += total.isEmpty();
        expected += total + '\n';
    }
    PERIODIX_FUZZ_CHECK(output == expected);
    PERIODIX_FUZZ_CHECK(messages == bad);
    return 0;
}
