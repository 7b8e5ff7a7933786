/*
 * Splits a batch line at its one comma, reads both fields and, for a line that fails, builds the
 * text its message shows. The calculating threads call the two line readers only for lines the
 * quick path turned down, and take from them just a value or a failure. The reason is worked out
 * again later, when the block is written: badLineText runs the same reader on the same bytes. Both
 * passes must therefore judge a line alike, or a line counted as bad would be reported without a
 * reason. Nothing here keeps state between calls.
 */
#include "core/batch_lines.h"

#include "core/day_shift.h"
#include "core/text.h"
#include <QByteArrayView>
#include <QStringDecoder>
#include <algorithm>

namespace periodix {

namespace {

// Takes off one carriage return at most, so calling it on a line already stripped of its only one
// changes nothing.
std::string_view withoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

Problem invalid(QString message) {
    return Problem{Problem::Cause::Invalid, std::move(message)};
}

// The two fields of a line FIRST,SECOND, trimmed; `form` names them for the message.
Result<std::pair<std::string_view, std::string_view>> fields(std::string_view line,
                                                             const QString& form) {
    // Tested before the comma, so that a line of blanks gets its own message and not the one about
    // the form.
    if (blankTrimmed(line).empty())
        return invalid(QStringLiteral("the line is empty; expected ") + form);
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos)
        return invalid(QStringLiteral("expected ") + form);
    if (line.find(',', comma + 1) != std::string_view::npos)
        return invalid(QStringLiteral("expected %1, found more than one comma").arg(form));
    // Both views point into the caller's line and live no longer than it. Either may be empty:
    // "2024-01-01," gives an empty second field, which is left to that field's reader to judge.
    return std::pair{blankTrimmed(line.substr(0, comma)), blankTrimmed(line.substr(comma + 1))};
}

} // namespace

// The order of the two days is not checked: a start after the end reads well and
// BatchCounter::count then gives 0.
Result<PeriodLine> readPeriodLine(std::string_view line, const CivilDate& today) {
    const auto parts = fields(withoutCarriageReturn(line), QStringLiteral("START,END"));
    if (!parts)
        return parts.problem();
    const Result<CivilDate> start = readUserDay(parts->first, today);
    if (!start)
        return invalid(QStringLiteral("the start: ") + start.message());
    const Result<CivilDate> end = readUserDay(parts->second, today);
    if (!end)
        return invalid(QStringLiteral("the end: ") + end.message());
    return PeriodLine{*start, *end};
}

Result<ShiftLine> readShiftLine(std::string_view line, const CivilDate& today) {
    const auto parts = fields(withoutCarriageReturn(line), QStringLiteral("START,N"));
    if (!parts)
        return parts.problem();
    const Result<CivilDate> start = readUserDay(parts->first, today);
    if (!start)
        return invalid(QStringLiteral("the start: ") + start.message());
    // No value stands for a malformed number and for one out of range alike, hence one message
    // that names the range.
    const std::optional<std::int32_t> dayShift = readDayShift(parts->second);
    if (!dayShift)
        return invalid(QStringLiteral("N: \"%1\" is no whole number from %2 to %3")
                           .arg(batch::shown(parts->second))
                           .arg(-kMaxDayShift)
                           .arg(kMaxDayShift));
    return ShiftLine{*start, *dayShift};
}

namespace batch {

// Needs exactly one comma, as a data line does; a first line with none or with two goes on to the
// line readers and is reported there.
bool isHeader(std::string_view line) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos)
        return false;
    const auto field = [](std::string_view text) {
        return QByteArrayView(text.data(), qsizetype(text.size()));
    };
    return isHeaderLine({field(line.substr(0, comma)), field(line.substr(comma + 1))});
}

QString shown(std::string_view line) {
    constexpr qsizetype kShown = 60;
    // A byte order mark is kept: it is what makes such a line bad.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    // Being stateless, the decoder also counts a character cut off at the end as an error, as can
    // happen when only the first bytes of a too long line were kept.
    QString text = decoder.decode(QByteArrayView(line.data(), qsizetype(line.size())));
    if (decoder.hasError()) {
        // Bytes that make no UTF-8 are written out as \xHH, each as it is, never as a
        // replacement sign that would hide which bytes they were.
        text.clear();
        qsizetype shownCharacters = 0;
        std::size_t i = 0;
        // The limit counts characters read, not characters written: a byte shown as \xFF counts as
        // one though it takes four places.
        for (; i < line.size() && shownCharacters < kShown; ++shownCharacters) {
            const auto lead = static_cast<unsigned char>(line[i]);
            // The length is only a guess from the lead byte: 0x41 gives 1, 0xC3 gives 2, 0xE2
            // gives 3. A stray 0x80 also gives 2, and the decoding below then turns it down.
            const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            QStringDecoder one(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                         QStringDecoder::Flag::ConvertInitialBom);
            const QString character =
                i + length <= line.size()
                    ? one.decode(QByteArrayView(line.data() + i, qsizetype(length)))
                    : QString();
            if (character.isEmpty() || one.hasError()) {
                text += QStringLiteral("\\x") +
                        QString::number(unsigned(lead), 16).toUpper().rightJustified(2, u'0');
                // Moves on by one byte, not by the guessed length, so a good character right after
                // a bad byte is still shown: C3 41 becomes \xC3A.
                ++i;
            } else {
                text += printable(character);
                i += length;
            }
        }
        if (i < line.size())
            text += QStringLiteral("...");
        return text;
    }
    // Measured before printable, which may lengthen the text by writing characters out.
    const bool cut = text.size() > kShown;
    text.truncate(kShown);
    text = printable(text);
    if (cut)
        text += QStringLiteral("...");
    return text;
}

bool isBlankLine(std::string_view line) {
    return blankTrimmed(withoutCarriageReturn(line)).empty();
}

// Takes the same `today` as the calculation, so both passes read "today" as one day. The shown
// line and the problem are put in by a single arg call, so a "%2" within the line itself stays as
// it is.
QString badLineText(const BatchCounter& counter, BatchCalculation calculation,
                    std::string_view line, bool first, const CivilDate& today) {
    line = withoutCarriageReturn(line);
    if (first && line.starts_with(kByteOrderMark))
        line.remove_prefix(kByteOrderMark.size());
    QString problem;
    // The encoding comes first, since the readers would otherwise blame a missing comma or a bad
    // date for what is really the wrong encoding.
    const TextEncoding encoding = textEncoding(QByteArrayView(line.data(), qsizetype(line.size())));
    if (encoding == TextEncoding::Utf16) {
        problem = QStringLiteral("the input is UTF-16 (it holds NUL bytes); give it as UTF-8");
    } else if (encoding == TextEncoding::NotUtf8) {
        problem = QStringLiteral("the line is not valid UTF-8");
    } else if (calculation == BatchCalculation::Count) {
        const Result<PeriodLine> read = readPeriodLine(line, today);
        if (!read)
            problem = read.message();
    } else if (const Result<ShiftLine> read = readShiftLine(line, today); !read) {
        problem = read.message();
    } else {
        // A shift line can read well and still be bad, when its walk leaves the calendar; a period
        // line that reads well has no such second way to fail.
        const BatchCounter::Reached reached =
            counter.shift(BatchCounter::yearDay(read->start), read->dayShift);
        if (reached.where != BatchCounter::Reached::Where::Day)
            problem = QStringLiteral("the day reached lies %1; dates run from 0001-01-01 to "
                                     "9999-12-31")
                          .arg(reached.where == BatchCounter::Reached::Where::BeforeFirstDay
                                   ? QStringLiteral("before 0001-01-01")
                                   : QStringLiteral("after 9999-12-31"));
    }
    // A line of blanks is shown as empty: what matters is that nothing is on it.
    return QStringLiteral("\"%1\": %2")
        .arg(shown(blankTrimmed(line).empty() ? std::string_view() : line), problem);
}

} // namespace batch

} // namespace periodix
