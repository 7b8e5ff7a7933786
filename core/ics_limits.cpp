#include "core/ics_limits.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

namespace periodix {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// One content line as libical sees it once the folds are joined: its name, its parameters and,
// for BEGIN and END, its value. The bytes arrive in pieces, a fold able to fall anywhere.
class ContentLine {
public:
    void start(qsizetype physicalLine) {
        *this = ContentLine();
        line_ = physicalLine;
    }

    void add(const char* data, qsizetype size) {
        bytes_ += size;
        qsizetype i = 0;
        for (; i < size && part_ != Part::Value; ++i) {
            const char c = data[i];
            if (part_ == Part::Name) {
                if (c == ';' || c == ':') {
                    part_ = c == ';' ? Part::Parameters : Part::Value;
                    parameters_ += c == ';';
                    kind_ = kindOf(name_);
                } else if (name_.size() <= kLongestName) {
                    name_ += c;
                }
            } else if (c == '"') {
                quoted_ = !quoted_;
            } else if (!quoted_ && c == ';') {
                ++parameters_;
            } else if (!quoted_ && c == ':') {
                part_ = Part::Value;
            }
        }
        if (i == size)
            return;
        // Only BEGIN and END need their value: the component they open or close.
        if (kind_ != Kind::Other)
            value_.append(data + i, size - i);
        countCommas(QByteArrayView(data + i, size - i));
    }

    qsizetype line() const { return line_; }
    qsizetype bytes() const { return bytes_; }
    int parameters() const { return parameters_; }
    // The values libical makes of the line: none before its colon, then one, and one more for
    // each comma a backslash does not escape. (libical also keeps commas inside quotes and a few
    // more in one value, so it never makes more.)
    qsizetype values() const { return part_ == Part::Value ? commas_ + 1 : 0; }

    // BEGIN with or without parameters, blanks around the name allowed: every line libical might
    // take for the opening of a component, and a few it does not.
    bool opens() const { return kind_ == Kind::Begin; }
    // END directly followed by its value: only lines libical surely takes for a closing.
    bool closes() const {
        return kind_ == Kind::End && part_ == Part::Value && parameters_ == 0 && name_.size() == 3;
    }
    QByteArray component() const { return value_.toUpper(); }

private:
    enum class Part { Name, Parameters, Value };
    enum class Kind { Other, Begin, End };
    static constexpr qsizetype kLongestName = 16;

    // A fold can fall between a backslash and the comma it escapes.
    void countCommas(QByteArrayView value) {
        for (qsizetype at = value.indexOf(','); at >= 0; at = value.indexOf(',', at + 1))
            if ((at > 0 ? value[at - 1] : lastValueByte_) != '\\')
                ++commas_;
        if (!value.isEmpty())
            lastValueByte_ = value.back();
    }

    static Kind kindOf(const QByteArray& name) {
        const QByteArrayView bare = QByteArrayView(name).trimmed();
        if (bare.compare("BEGIN", Qt::CaseInsensitive) == 0)
            return Kind::Begin;
        if (bare.compare("END", Qt::CaseInsensitive) == 0)
            return Kind::End;
        return Kind::Other;
    }

    qsizetype line_ = 0;
    qsizetype bytes_ = 0;
    Part part_ = Part::Name;
    bool quoted_ = false;
    int parameters_ = 0;
    qsizetype commas_ = 0;
    char lastValueByte_ = ':';
    Kind kind_ = Kind::Other;
    QByteArray name_; // up to one byte more than the longest name that matters
    QByteArray value_;
};

Problem tooLarge(QString message) {
    return Problem{Problem::Cause::TooLarge, std::move(message)};
}

} // namespace

Result<void> checkIcsLimits(const QByteArray& text, const IcsLimits& limits) {
    // The components open at this point, innermost last. A closing that does not match the
    // innermost leaves it open here, whatever libical makes of it: the count is never below
    // libical's.
    std::vector<QByteArray> open;
    ContentLine current;
    bool any = false;
    qsizetype contentLines = 0;
    qsizetype parameters = 0;
    qsizetype values = 0;

    const auto finish = [&]() -> Result<void> {
        if (!any)
            return {};
        if (current.bytes() > limits.lineBytes)
            return tooLarge(
                QCoreApplication::translate("IcsLimits", "line %1 is longer than %2 bytes")
                    .arg(current.line())
                    .arg(limits.lineBytes));
        if (current.parameters() > limits.parameters)
            return tooLarge(
                QCoreApplication::translate("IcsLimits", "line %1 has more than %2 parameters")
                    .arg(current.line())
                    .arg(limits.parameters));
        if (current.values() > limits.values)
            return tooLarge(QCoreApplication::translate(
                                "IcsLimits", "line %1 has more than %2 values (commas that no "
                                             "backslash escapes part them)")
                                .arg(current.line())
                                .arg(limits.values));
        values += current.values();
        if (values > limits.allValues)
            return tooLarge(QCoreApplication::translate(
                                "IcsLimits", "it has more than %1 values (a line has one, and "
                                             "one more for each comma that no backslash escapes)")
                                .arg(limits.allValues));
        parameters += qsizetype(current.parameters()) * std::max<qsizetype>(current.values(), 1);
        if (parameters > limits.allParameters)
            return tooLarge(QCoreApplication::translate(
                                "IcsLimits", "it has more than %1 parameters (a line's counted "
                                             "once for each of its values)")
                                .arg(limits.allParameters));
        if (current.opens()) {
            open.push_back(current.component());
            if (qsizetype(open.size()) > limits.depth)
                return tooLarge(QCoreApplication::translate(
                                    "IcsLimits", "line %1 nests components more than %2 deep")
                                    .arg(current.line())
                                    .arg(limits.depth));
        } else if (current.closes() && !open.empty() && open.back() == current.component()) {
            open.pop_back();
        }
        return {};
    };

    const char* const data = text.constData();
    const qsizetype size = text.size();
    qsizetype physicalLines = 0;
    for (qsizetype at = 0; at < size;) {
        qsizetype end = text.indexOf('\n', at);
        const qsizetype next = end < 0 ? size : end + 1;
        if (end < 0)
            end = size;
        qsizetype length = end - at;
        if (length > 0 && data[at + length - 1] == '\r')
            --length;
        if (++physicalLines > limits.physicalLines)
            return tooLarge(
                QCoreApplication::translate(
                    "IcsLimits", "it has more than %1 lines, folded ones counted one by one")
                    .arg(limits.physicalLines));
        // A fold: the line goes on after the blank that begins this one.
        if (any && length > 0 && isBlank(data[at])) {
            current.add(data + at + 1, length - 1);
        } else {
            if (const Result<void> checked = finish(); !checked)
                return checked;
            if (++contentLines > limits.contentLines)
                return tooLarge(
                    QCoreApplication::translate("IcsLimits", "it has more than %1 lines")
                        .arg(limits.contentLines));
            current.start(physicalLines);
            current.add(data + at, length);
            any = true;
        }
        // A line too long is refused before the rest of it is looked at.
        if (current.bytes() > limits.lineBytes)
            return finish();
        at = next;
    }
    return finish();
}

} // namespace periodix
