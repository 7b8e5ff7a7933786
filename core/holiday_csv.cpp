// Holidays as CSV: a header line "date,name", then one holiday a line, as RFC 4180 writes them
// (a field in double quotes may hold commas, quotes doubled, and line breaks), in UTF-8. A name
// that a spreadsheet would take for a formula is written after an apostrophe, which reading
// takes away again.

#include "core/holiday_transfer.h"
#include "core/iso_date.h"
#include "core/text.h"
#include <QCoreApplication>
#include <QStringDecoder>

namespace periodix {

namespace {

constexpr std::size_t kMaxEntries = 100000;

struct Record {
    int line = 0; // where it begins, from 1
    std::vector<QByteArray> fields;
};

// Splits the bytes into records. Returns what is wrong, or an empty string.
QString splitRecords(const QByteArray& bytes, std::vector<Record>& records) {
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
                if (i < size && bytes[i] != ',' && bytes[i] != '\n')
                    return QCoreApplication::translate(
                               "HolidayCsv", "line %1: text follows the closing quote of field %2")
                        .arg(line)
                        .arg(record.fields.size() + 1);
            } else {
                const qsizetype start = i;
                while (i < size && bytes[i] != ',' && bytes[i] != '\n')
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
            if (i == size) { // a comma ends the file: one more, empty field
                record.fields.emplace_back();
                break;
            }
        }
        records.push_back(std::move(record));
        if (records.size() > kMaxEntries)
            return QCoreApplication::translate("HolidayCsv", "the file holds more than %1 lines")
                .arg(kMaxEntries);
    }
    return {};
}

bool isHeader(const Record& record) {
    return record.fields.size() == 2 &&
           trimmed(record.fields[0]).compare("date", Qt::CaseInsensitive) == 0 &&
           trimmed(record.fields[1]).compare("name", Qt::CaseInsensitive) == 0;
}

bool isBlank(const Record& record) {
    return record.fields.size() == 1 && trimmed(record.fields[0]).isEmpty();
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

Result<HolidayFileContents> readHolidayCsv(const QByteArray& bytes) {
    const auto invalid = [](QString message) {
        return Problem{Problem::Cause::Invalid, std::move(message)};
    };
    HolidayFileContents contents;
    std::vector<Record> records;
    if (const QString problem = splitRecords(bytes, records); !problem.isEmpty())
        return invalid(problem);

    bool first = true;
    for (const Record& record : records) {
        if (isBlank(record))
            continue;
        const bool header = first && isHeader(record);
        first = false;
        if (header)
            continue;
        const auto where = QCoreApplication::translate("HolidayCsv", "line %1: ").arg(record.line);
        if (record.fields.size() != 2)
            return invalid(where + QCoreApplication::translate(
                                       "HolidayCsv", "expected 2 fields, date and name; found %1")
                                       .arg(record.fields.size()));
        const QByteArray date = trimmed(record.fields[0]);
        const Result<DayNumber> day =
            parseIsoDate(std::string_view(date.constData(), std::size_t(date.size())));
        if (!day) {
            const auto text = strictUtf8(date);
            return invalid(where + QCoreApplication::translate("HolidayCsv", "the date \"%1\": %2")
                                       .arg(text ? *text : QStringLiteral("?"), day.message()));
        }
        QByteArray nameField = trimmed(record.fields[1]);
        if (nameField.startsWith('\'') && formulaLike(nameField))
            nameField.remove(0, 1);
        const auto text = strictUtf8(nameField);
        if (!text)
            return invalid(
                where + QCoreApplication::translate("HolidayCsv", "the name is not valid UTF-8"));
        Result<QByteArray> name = holidayName(*text);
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
