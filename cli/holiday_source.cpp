/*
 * Settles which holiday file a command uses and loads it into a table. The choice is made first
 * and handed on as a path plus a flag telling whether the user named it; reading then uses that
 * flag to decide if a missing file is an error. An empty path stands for counting without
 * holidays. Both steps return an empty status to go on, or an exit status after reporting the
 * failure.
 */
#include "cli/holiday_source.h"

#include "core/files.h"
#include "core/holiday_file.h"

namespace periodix::cli {

QCommandLineOption holidaysFileOption() {
    return QCommandLineOption(QStringLiteral("holidays"),
                              QStringLiteral("The holiday file (default: holidays.dat in the "
                                             "current folder, when there is one)."),
                              QStringLiteral("file"));
}

QCommandLineOption noHolidaysOption() {
    return QCommandLineOption(QStringLiteral("no-holidays"),
                              QStringLiteral("Count with no holidays at all."));
}

std::optional<int> chooseHolidays(const Command& command, const QCommandLineParser& parser,
                                  bool noneAllowed, HolidaySource& source) {
    // The parser is asked about --no-holidays only if noneAllowed is true, so a command without
    // that option can pass false.
    const bool none = noneAllowed && parser.isSet(QStringLiteral("no-holidays"));
    const bool given = parser.isSet(QStringLiteral("holidays"));
    if (none && given)
        return command.fail(kBadInput, QStringLiteral("--holidays and --no-holidays exclude "
                                                      "each other"));
    // Clears whatever the caller had in it; with --no-holidays the path stays empty, which
    // readHolidayList takes as no holidays.
    source = {};
    if (none)
        return std::nullopt;
    if (given) {
        source.path = parser.value(QStringLiteral("holidays"));
        source.given = true;
    } else {
        // A name without a folder, so it is looked for in the current one; given stays false, and
        // the file may be missing.
        source.path = QString::fromLatin1(kHolidayFileName);
    }
    return std::nullopt;
}

std::optional<int> readHolidayList(const Command& command, const HolidaySource& source,
                                   HolidayTable& table) {
    // Emptied first, so every early return, with or without an error, leaves an empty table and
    // not earlier contents.
    table = HolidayTable{};
    if (source.path.isEmpty())
        return std::nullopt;
    const QString shown = shownPath(source.path);
    // The window's reader: nothing but a regular file is opened, and never more is read than a
    // holiday file can hold.
    WholeFile file = readWholeFile(source.path, kHolidayFileLimit);
    // Only Read, and Missing for a file the user did not name, are no errors. Each case but Read
    // returns, so the code after the switch has the file's bytes.
    switch (file.outcome) {
    case WholeFile::Outcome::Read:
        break;
    case WholeFile::Outcome::Missing:
        if (!source.given)
            return std::nullopt;
        return command.fail(kBadInput,
                            QStringLiteral("there is no holiday file \"%1\"").arg(shown));
    case WholeFile::Outcome::NotAFile:
        return command.fail(kBadInput, QStringLiteral("\"%1\" is not a file").arg(shown));
    case WholeFile::Outcome::TooLarge:
        return command.fail(kBadInput,
                            QStringLiteral("\"%1\" is too large to be a holiday file").arg(shown));
    // A failed read gives kNotDone, unlike the cases above, which blame the file named and give
    // kBadInput.
    case WholeFile::Outcome::Failed:
        return command.fail(
            kNotDone,
            QStringLiteral("cannot read the holidays from \"%1\": %2").arg(shown, file.reason));
    }
    const QByteArray bytes = std::move(file.bytes);

    HolidayDecodeResult decoded = decodeHolidays(bytes);
    if (!decoded.problem.isEmpty())
        return command.fail(kBadInput,
                            QStringLiteral("The holiday file \"%1\" is damaged: %2. It was left "
                                           "as it is.")
                                .arg(shown, decoded.problem));
    // Handed over only after decoding reported no problem, so a damaged file never fills the table
    // in part.
    table = std::move(decoded.table);
    return std::nullopt;
}

} // namespace periodix::cli
