#include "cli/command.h"

#include "core/iso_date.h"
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace periodix::cli {

namespace {

// A negative number as an argument ("shift 2026-12-15 -5") is no option. The parser would take
// it for one, so it reaches the parser with a minus sign (U+2212) in place of the hyphen.
QStringList protectNegativeNumbers(const QStringList& arguments) {
    static const QRegularExpression negative(QStringLiteral("^-[0-9]+$"));
    QStringList protectedArguments;
    for (const QString& argument : arguments)
        protectedArguments << (negative.match(argument).hasMatch() ? QChar(0x2212) + argument.mid(1)
                                                                   : argument);
    return protectedArguments;
}

QString helpText(const QString& name, const QString& summary, QCommandLineParser& parser,
                 const QString& usage, const QStringList& examples) {
    // Qt's own text, less its usage line and description, which are ours.
    QString options = parser.helpText();
    const qsizetype at = options.indexOf(QStringLiteral("Options:"));
    options = at >= 0 ? options.mid(at) : QString();
    QString text = QStringLiteral("Usage: periodix %1 %2\n\n%3\n\n").arg(name, usage, summary);
    text += options.trimmed() + QStringLiteral("\n");
    if (!examples.isEmpty()) {
        text += QStringLiteral("\nExamples:\n");
        for (const QString& example : examples)
            text += QStringLiteral("  ") + example + QLatin1Char('\n');
    }
    return text;
}

} // namespace

std::optional<int> Command::parse(QCommandLineParser& parser, const QStringList& arguments,
                                  const QString& usage, const QStringList& examples) const {
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(help);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    QStringList all{QStringLiteral("periodix")};
    all << protectNegativeNumbers(arguments);
    if (!parser.parse(all)) {
        QString error = parser.errorText();
        if (error.endsWith(QLatin1Char('.')))
            error.chop(1);
        if (!error.isEmpty())
            error[0] = error[0].toLower();
        return fail(kBadInput, error + QStringLiteral("; see \"periodix %1 --help\"").arg(name_));
    }
    if (parser.isSet(help)) {
        printResult(helpText(name_, summary_, parser, usage, examples));
        return finishOutput(name_, kDone);
    }
    return std::nullopt;
}

int Command::fail(int status, const QString& message) const {
    std::fprintf(stderr, "periodix %s: %s\n", name_.toLocal8Bit().constData(),
                 message.toLocal8Bit().constData());
    return status;
}

std::optional<int> Command::expectArguments(const QCommandLineParser& parser, int count,
                                            const QString& usage) const {
    const QStringList given = parser.positionalArguments();
    if (given.size() == count)
        return std::nullopt;
    const QString what = given.size() < count
                             ? QStringLiteral("too few arguments")
                             : QStringLiteral("too many arguments (a name with blanks goes in "
                                              "quotes)");
    return fail(kBadInput, QStringLiteral("%1; usage: periodix %2 %3").arg(what, name_, usage));
}

void printResult(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
}

void printResult(const QString& text) {
    printResult(text.toLocal8Bit());
}

void printNote(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

int finishOutput(const QString& name, int status) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return status;
    const int error = errno;
    std::fprintf(stderr, "periodix %s: cannot write the output: %s\n",
                 name.toLocal8Bit().constData(), std::strerror(error));
    return kNotDone;
}

std::optional<WeekdayTicks> parseWeekdays(const QString& text, QString& problem) {
    // Monday first, as the window shows them; WeekdayTicks counts from Sunday.
    static const std::array<const char*, 7> names = {"monday", "tuesday",  "wednesday", "thursday",
                                                     "friday", "saturday", "sunday"};
    const auto tickIndex = [](int mondayFirst) { return std::size_t((mondayFirst + 1) % 7); };
    const QString usage = QStringLiteral("use a list such as Mon-Fri, Sat,Sun or mon,wed,fri, or "
                                         "seven digits from Monday, such as 1111100");
    WeekdayTicks ticks{};
    static const QRegularExpression digits(QStringLiteral("^[01]{7}$"));
    if (digits.match(text).hasMatch()) {
        for (int i = 0; i < 7; ++i)
            ticks[tickIndex(i)] = text[i] == QLatin1Char('1');
        return ticks;
    }
    const auto dayNumber = [&](const QString& name) {
        const QString lower = name.trimmed().toLower();
        for (int i = 0; i < 7; ++i)
            if (lower.size() >= 3 && QString::fromLatin1(names[std::size_t(i)]).startsWith(lower))
                return i;
        return -1;
    };
    for (const QString& item : text.split(QLatin1Char(','))) {
        const QStringList ends = item.split(QLatin1Char('-'));
        const int first = dayNumber(ends.first());
        const int last = ends.size() == 2 ? dayNumber(ends.last()) : first;
        if (ends.size() > 2 || first < 0 || last < 0) {
            problem = QStringLiteral("\"%1\" is no weekday or range of weekdays; %2")
                          .arg(item.trimmed(), usage);
            return std::nullopt;
        }
        // A range may wrap around the week: Fri-Mon.
        for (int day = first;; day = (day + 1) % 7) {
            ticks[tickIndex(day)] = true;
            if (day == last)
                break;
        }
    }
    return ticks;
}

std::optional<DayNumber> parseDate(const QString& text, QString& problem) {
    const QByteArray latin = text.toLatin1();
    const std::string_view view(latin.constData(), std::size_t(latin.size()));
    if (const auto day = parseIsoDate(text))
        return day;
    problem = QStringLiteral("\"%1\" is no date: %2").arg(text, isoDateProblem(view));
    return std::nullopt;
}

QByteArray jsonString(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\')
            out += QLatin1Char('\\') + c;
        else if (u == u'\n')
            out += QStringLiteral("\\n");
        else if (u == u'\r')
            out += QStringLiteral("\\r");
        else if (u == u'\t')
            out += QStringLiteral("\\t");
        else if (u < 0x20)
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return (out + QLatin1Char('"')).toUtf8();
}

} // namespace periodix::cli
