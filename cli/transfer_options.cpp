/*
 * Decides whether a holiday file is iCalendar or CSV, for both import and export. Each of them
 * offers the option made here and calls chooseFormat from its prepare step, before any holiday
 * data is read or written. A given --format wins over the file name's ending, and failures are
 * reported through the calling command.
 */
#include "cli/transfer_options.h"

namespace periodix::cli {

QCommandLineOption formatOption() {
    return QCommandLineOption(QStringLiteral("format"),
                              QStringLiteral("ics or csv (default: from the file name's "
                                             "ending)."),
                              QStringLiteral("format"));
}

// Sets format only when it returns an empty optional; with a status returned, format is left as it
// was.
std::optional<int> chooseFormat(const Command& command, const QCommandLineParser& parser,
                                const QString& file, HolidayFormat& format) {
    if (file.isEmpty())
        return command.fail(kBadInput, QStringLiteral("FILE is empty: name a file, or - for the "
                                                      "standard stream"));
    if (parser.isSet(QStringLiteral("format"))) {
        const QString value = parser.value(QStringLiteral("format"));
        // The dot lets the value pass through the same test as a file name: "csv" becomes ".csv".
        // Both ways therefore know the same formats.
        const auto chosen = holidayFormatOf(QLatin1Char('.') + value);
        if (!chosen)
            return command.fail(
                kBadInput, QStringLiteral("--format: \"%1\" is neither ics nor csv").arg(value));
        format = *chosen;
        return std::nullopt;
    }
    // Only the name is looked at, not the contents. "-" has no ending, so a standard stream
    // without --format ends in the message below.
    const auto fromName = holidayFormatOf(file);
    if (!fromName)
        return command.fail(kBadInput, QStringLiteral("cannot tell the format of \"%1\": name a "
                                                      "file ending in .ics or .csv, or use "
                                                      "--format")
                                           .arg(file));
    format = *fromName;
    return std::nullopt;
}

} // namespace periodix::cli
