// Holidays as CSV: a header line "date,name", then one holiday a line, as RFC 4180 writes them
// (a field in double quotes may hold commas, quotes doubled, and line breaks), in UTF-8. Read
// also with semicolons between the fields and the locale's short date, as spreadsheets write
// CSV where the comma is the decimal sign. A name that a spreadsheet would take for a formula is
// written after an apostrophe, which reading takes away again.

#include "core/holiday_transfer.h"
#include "core/iso_date.h"
#include "core/short_date.h"
#include "core/text.h"
#include <QCoreApplication>
#include <QStringDecoder>
#include <algorithm>

namespace periodix {

namespace {

constexpr std::size_t kMaxEntries = 100000;

struct Record {
    int line = 0; // where it begins, from 1
    std::vector<QByteArray> fields;
};

bool isBlank(const Record& record) {
    return record.fields.size() == 1 && trimmed(record.fields[0]).isEmpty();
}

// Splits the bytes into records, their fields separated by `separator`; with `firstOnly`, up to
// the first record that is not blank. Returns what is wrong, or an empty string.
QString splitRecords(const QByteArray& bytes, std::vector<Record>& records, char separator,
                     bool firstOnly = false) {
    const qsizetype size = bytes.size();
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0; // a byte order mark
    int line = 1;
    while (i < size) {
        Record record;
        record.line = line;
        for (;;) {
            QByteArray field;
            // Blanks before an opening quote are taken as padding, not as part of the field.
            qsizetype text = i;
            while (text < size && (bytes[text] == ' ' || bytes[text] == '\t'))
                ++text;
            if (text < size && bytes[text] == '"') {
                i = text;
                const int opened = line;
                for (++i;; ++i) {
                    if (i >= size)
                        return QCoreApplication::translate("HolidayCsv",
                                                           "line %1: a quoted field is not closed")
                            .arg(opened);
                    const char c = bytes[i];
                    if (c == '"') {
                        if (i + 1 < size && bytes[i + 1] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (c == '\n')
                        ++line;
                    field += c;
                }
                while (i < size && (bytes[i] == ' ' || bytes[i] == '\t'))
                    ++i;
                if (i < size && bytes[i] == '\r' && (i + 1 == size || bytes[i + 1] == '\n'))
                    ++i;
                if (i < size && bytes[i] != separator && bytes[i] != '\n')
                    return QCoreApplication::translate(
                               "HolidayCsv", "line %1: text follows the closing quote of field %2")
                        .arg(line)
                        .arg(record.fields.size() + 1);
            } else {
                const qsizetype start = i;
                while (i < size && bytes[i] != separator && bytes[i] != '\n')
                    ++i;
                qsizetype end = i;
                // The CR of a CR LF line end, or of the file's last line.
                if (end > start && bytes[end - 1] == '\r' && (i == size || bytes[i] == '\n'))
                    --end;
                field = bytes.mid(start, end - start);
            }
            record.fields.push_back(field);
            if (i >= size)
                break;
            if (bytes[i++] == '\n') {
                ++line;
                break;
            }
            if (i == size) { // a separator ends the file: one more, empty field
                record.fields.emplace_back();
                break;
            }
        }
        records.push_back(std::move(record));
        if (firstOnly && !isBlank(records.back()))
            break;
        if (records.size() > kMaxEntries)
            return QCoreApplication::translate("HolidayCsv", "the file holds more than %1 lines")
                .arg(kMaxEntries);
    }
    return {};
}

// A header names the columns in any words ("date,name", "Datum;Name"), as the batches' does.
bool isHeader(const Record& record) {
    return record.fields.size() == 2 && isHeaderLine({record.fields[0], record.fields[1]});
}

// Digits, and the dots, slashes, dashes and blanks dates are written with: what a date field
// holds, whatever its form.
bool looksLikeDate(const QByteArray& field) {
    const QByteArray text = trimmed(field);
    if (text.isEmpty() || text[0] < '0' || text[0] > '9')
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '/' || c == ' ';
    });
}

bool isIsoShaped(const QByteArray& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// The separator of a file's fields, and the line that tells it.
struct Separator {
    char chosen = 0; // ',' or ';'; none when the first line tells neither
    int line = 0;
};

// The fields of the first line that is not blank are separated by commas when they make the
// header or begin with a date, else by semicolons when those do; failing both, by whichever
// splits the line at all, commas first. A file Periodix reads with commas is read so as before.
Separator separatorOf(const QByteArray& bytes) {
    std::vector<Record> lines[2];
    const char candidates[2] = {',', ';'};
    for (int i = 0; i < 2; ++i)
        splitRecords(bytes, lines[i], candidates[i], true);
    const auto firstOf = [](const std::vector<Record>& records) -> const Record* {
        for (const Record& record : records)
            if (!isBlank(record))
                return &record;
        return nullptr;
    };
    for (const bool strict : {true, false}) {
        for (int i = 0; i < 2; ++i) {
            const Record* first = firstOf(lines[i]);
            if (!first)
                continue;
            const bool fits = strict ? isHeader(*first) || (first->fields.size() >= 2 &&
                                                            looksLikeDate(first->fields[0]))
                                     : first->fields.size() >= 2;
            if (fits)
                return {candidates[i], first->line};
        }
    }
    return {};
}

QString csvText(const char* text) {
    return QCoreApplication::translate("HolidayCsv", text);
}

QString shownSeparator(char c) {
    return c == '\t' ? csvText(QT_TRANSLATE_NOOP("HolidayCsv", "a tab"))
                     : QStringLiteral("\"%1\"").arg(QLatin1Char(c));
}

// What a line of the file is expected to be: "expected a date and a name separated by ";" as on
// line 1, the date as YYYY-MM-DD or DD.MM.YYYY". Whole sentences with their parts filled in, so
// that each language can put the parts where it needs them.
QString expectedLine(const Record& record, const Separator& separator, const CsvDates& dates,
                     bool first) {
    QString separatedBy;
    if (!separator.chosen)
        separatedBy = csvText(QT_TRANSLATE_NOOP("HolidayCsv", "\",\" or \";\""));
    else if (separator.line == record.line)
        separatedBy = shownSeparator(separator.chosen);
    else
        separatedBy = csvText(QT_TRANSLATE_NOOP("HolidayCsv", "%1 as on line %2"))
                          .arg(shownSeparator(separator.chosen))
                          .arg(separator.line);
    if (first) {
        const QString header = QStringLiteral("date%1name")
                                   .arg(QLatin1Char(separator.chosen ? separator.chosen : ','));
        return csvText(QT_TRANSLATE_NOOP(
                           "HolidayCsv",
                           "expected the header \"%1\" or a date and a name separated by %2, the "
                           "date as %3"))
            .arg(header, separatedBy, dates.forms());
    }
    return csvText(QT_TRANSLATE_NOOP("HolidayCsv",
                                     "expected a date and a name separated by %1, the date as %2"))
        .arg(separatedBy, dates.forms());
}

// What is wrong with a line whose fields are not two.
QString fieldsFound(const Record& record, const Separator& separator) {
    const auto count = record.fields.size();
    if (count > 2) {
        return csvText(QT_TRANSLATE_NOOP(
                           "HolidayCsv",
                           "found %1 fields (a name that holds %2 goes in double quotes)"))
            .arg(count)
            .arg(shownSeparator(separator.chosen ? separator.chosen : ','));
    }
    for (const char other : {',', ';', '\t', '|'}) {
        if (other != separator.chosen && record.fields[0].contains(other))
            return csvText(
                       QT_TRANSLATE_NOOP("HolidayCsv", "found 1 field (the line has %1 instead)"))
                .arg(shownSeparator(other));
    }
    return csvText(QT_TRANSLATE_NOOP("HolidayCsv", "found 1 field"));
}

// A spreadsheet takes a cell that begins with one of these for a formula and works it out: a
// name from a calendar off the internet could run one. OWASP's advice: a leading apostrophe,
// which spreadsheets show as text and do not keep.
bool formulaStart(char c) {
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// Apostrophes, then a formula character: the names the writer puts one apostrophe before, so
// that the reader can take exactly one away again and every name reads back as it was written.
bool formulaLike(QByteArrayView name) {
    qsizetype i = 0;
    while (i < name.size() && name[i] == '\'')
        ++i;
    return i < name.size() && formulaStart(name[i]);
}

QByteArray quoted(const QByteArray& field) {
    if (!field.contains(',') && !field.contains('"') && !field.contains('\n') &&
        !field.contains('\r'))
        return field;
    QByteArray out = field;
    out.replace('"', "\"\"");
    return '"' + out + '"';
}

} // namespace

CsvDates::CsvDates(const QLocale& locale) : months_(locale) {
    // The format's fields in order, and the text before, between and after them: "dd.MM.yy"
    // gives d M y and "", ".", ".", "".
    QString fields;
    QStringList around{QString()};
    const DateFormat format(locale.dateFormat(QLocale::ShortFormat), locale);
    for (const DateFormat::Item& item : format.items()) {
        switch (item.kind) {
        case DateFormat::Kind::Day:
            fields += u'd';
            break;
        case DateFormat::Kind::Month:
            fields += u'M';
            break;
        case DateFormat::Kind::Year:
            fields += u'y';
            break;
        case DateFormat::Kind::Literal:
            if (std::any_of(item.text.begin(), item.text.end(),
                            [](QChar c) { return c.isLetter() || c == u'\''; }))
                return; // an era, or words
            around.last() += item.text;
            continue;
        case DateFormat::Kind::MonthName:
        case DateFormat::Kind::Weekday:
            return;
        }
        around << QString();
    }
    if (fields.size() != 3 || !around.first().isEmpty())
        return;
    const QString separator = around.at(1).trimmed();
    const QString closing = around.at(3).trimmed();
    if (separator.size() != 1 || around.at(2).trimmed() != separator ||
        (!closing.isEmpty() && closing != separator))
        return;
    const QChar c = separator.at(0);
    if (fields == QLatin1String("yMd") && (c == u'/' || c == u'.')) {
        order_ = Order::YearFirst;
        shown_ = QStringLiteral("YYYY") + around.at(1) + QStringLiteral("MM") + around.at(2) +
                 QStringLiteral("DD") + around.at(3);
    } else if (fields == QLatin1String("dMy") && c == u'.') {
        order_ = Order::DayFirst;
        shown_ = QStringLiteral("DD") + around.at(1) + QStringLiteral("MM") + around.at(2) +
                 QStringLiteral("YYYY") + around.at(3);
    } else {
        return;
    }
    separator_ = c;
    closingSeparator_ = !closing.isEmpty();
}

QString CsvDates::forms() const {
    return order_ == Order::None
               ? QStringLiteral("YYYY-MM-DD")
               : csvText(QT_TRANSLATE_NOOP("HolidayCsv", "YYYY-MM-DD or %1")).arg(shown_);
}

std::optional<std::array<int, 3>> CsvDates::readLocal(const QString& text) const {
    if (const auto named = months_.readDate(text))
        return named;
    if (order_ == Order::None)
        return std::nullopt;
    QString date = text.trimmed();
    if (closingSeparator_ && date.endsWith(separator_))
        date.chop(1);
    const QStringList parts = date.split(separator_);
    if (parts.size() != 3)
        return std::nullopt;
    std::array<int, 3> numbers{};
    for (int i = 0; i < 3; ++i) {
        const QString part = parts.at(i).trimmed();
        const bool year = i == (order_ == Order::YearFirst ? 0 : 2);
        if (year ? part.size() != 4 : part.isEmpty() || part.size() > 2)
            return std::nullopt;
        for (const QChar c : part)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        numbers[std::size_t(i)] = part.toInt();
    }
    if (order_ == Order::DayFirst)
        std::swap(numbers[0], numbers[2]);
    return numbers;
}

Result<HolidayFileContents> readHolidayCsv(const QByteArray& bytes, const CsvDates& dates) {
    const auto invalid = [](QString message) {
        return Problem{Problem::Cause::Invalid, std::move(message)};
    };
    HolidayFileContents contents;
    if (textEncoding(bytes) == TextEncoding::Utf16)
        return invalid(QCoreApplication::translate(
            "HolidayCsv", "the file is written in UTF-16; save it as UTF-8 and import it again"));
    const Separator separator = separatorOf(bytes);
    std::vector<Record> records;
    if (const QString problem =
            splitRecords(bytes, records, separator.chosen ? separator.chosen : ',');
        !problem.isEmpty())
        return invalid(problem);

    bool first = true;
    for (const Record& record : records) {
        if (isBlank(record))
            continue;
        const bool firstLine = first;
        const bool header = first && isHeader(record);
        first = false;
        if (header)
            continue;
        const auto where = QCoreApplication::translate("HolidayCsv", "line %1: ").arg(record.line);
        if (record.fields.size() != 2)
            return invalid(where + fieldsFound(record, separator) + QStringLiteral("; ") +
                           expectedLine(record, separator, dates, false));
        const QByteArray date = trimmed(record.fields[0]);
        const auto text = strictUtf8(date);
        if (!text)
            return invalid(
                where + QCoreApplication::translate("HolidayCsv", "the date is not valid UTF-8"));
        const QString shownDate = *text;
        QByteArray iso = date;
        if (const auto local = dates.readLocal(shownDate)) {
            iso = QStringLiteral("%1-%2-%3")
                      .arg((*local)[0], 4, 10, QLatin1Char('0'))
                      .arg((*local)[1], 2, 10, QLatin1Char('0'))
                      .arg((*local)[2], 2, 10, QLatin1Char('0'))
                      .toLatin1();
        } else if (!isIsoShaped(date)) {
            return invalid(
                where +
                QCoreApplication::translate("HolidayCsv", "found \"%1\" as the date; ")
                    .arg(shownDate) +
                expectedLine(record, separator, dates, firstLine && !looksLikeDate(date)));
        }
        const Result<DayNumber> day =
            parseIsoDate(std::string_view(iso.constData(), std::size_t(iso.size())));
        if (!day)
            return invalid(where + csvText(QT_TRANSLATE_NOOP("HolidayCsv", "the date \"%1\": %2"))
                                       .arg(shownDate, day.message()));
        QByteArray nameField = trimmed(record.fields[1]);
        if (nameField.startsWith('\'') && formulaLike(nameField))
            nameField.remove(0, 1);
        const auto nameText = strictUtf8(nameField);
        if (!nameText)
            return invalid(
                where + QCoreApplication::translate("HolidayCsv", "the name is not valid UTF-8"));
        Result<QByteArray> name = holidayName(*nameText);
        if (!name)
            return invalid(where + name.message());
        contents.entries.push_back({*day, std::move(*name)});
    }
    return contents;
}

Result<QByteArray> writeHolidayCsv(const HolidayList& holidays) {
    QByteArray out = "date,name\r\n";
    for (std::size_t i = 0; i < holidays.size(); ++i) {
        const Holiday& holiday = holidays[i];
        QStringDecoder decoder(QStringDecoder::System, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(trimmed(holiday.name));
        if (decoder.hasError())
            return Problem{Problem::Cause::Invalid,
                           QCoreApplication::translate(
                               "HolidayCsv", "the name of holiday %1 (%2) is not valid text")
                               .arg(i + 1)
                               .arg(formatIsoDate(holiday.day))};
        QByteArray name = text.toUtf8();
        if (formulaLike(name))
            name.prepend('\'');
        out += formatIsoDate(holiday.day).toLatin1() + ',' + quoted(name) + "\r\n";
    }
    return out;
}

} // namespace periodix
