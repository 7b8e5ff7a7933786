#include "package/docs.h"

#include "cli/commands.h"
#include "cli/help.h"

namespace periodix::docs {

namespace {

// The formats a holiday file is imported from and exported to, as --format names them and as
// file names end (core/holiday_transfer.h, holidayFormatOf).
const QStringList kHolidayFormats{QStringLiteral("ics"), QStringLiteral("csv")};

CommandDoc describe(const cli::Command& command) {
    const cli::Declaration& declaration = command.declaration();
    // Filled by position, so the order must follow CommandDoc's fields; usage and summary swapped
    // would still compile. --help is added last, which means a command's list of options is not
    // empty.
    return {declaration.name,      declaration.usage,
            declaration.summary,   declaration.options + QList{cli::helpOption()},
            declaration.arguments, declaration.examples};
}

// A field's text in a Debian control-style file: each line after the first indented by a blank,
// an empty line written as " .".
QString continuation(const QStringList& paragraphs) {
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        // Written between paragraphs only: "A" and "B" become " A", " ." and " B".
        if (!lines.isEmpty())
            lines << QStringLiteral(" .");
        // 79 columns, the blank in front included.
        for (const QString& line : cli::wrapText(paragraph, 79).split(QLatin1Char('\n')))
            lines << QLatin1Char(' ') + line;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

ProgramDoc programDoc() {
    ProgramDoc doc;
    doc.start = startHelp();
    doc.overview = cli::commandsOverview();
    doc.words = cli::commandWords();
    for (const auto& group : cli::makeGroupCommands())
        doc.groups << describe(*group);
    for (const auto& command : cli::makeCommandList())
        doc.commands << describe(*command);
    return doc;
}

Completion completionOf(const cli::ValueKind kind) {
    switch (kind) {
    case cli::ValueKind::Date:
        return {Completion::Kind::Words, {QStringLiteral("today")}};
    case cli::ValueKind::ListedDate:
        return {Completion::Kind::ListedDates, {QStringLiteral("today")}};
    case cli::ValueKind::File:
        return {Completion::Kind::Files, {}};
    // An import reads the formats it knows by the file's ending.
    case cli::ValueKind::Calendar:
        return {Completion::Kind::Files, kHolidayFormats};
    case cli::ValueKind::Text:
        // Free text has nothing to offer and gets the default Completion below, Kind::Nothing.
        break;
    }
    return {};
}

Completion completionOf(const cli::Argument& argument) {
    return completionOf(argument.kind);
}

Completion completionOf(const QCommandLineOption& option) {
    // The value's name as help shows it decides here, since the option carries no ValueKind.
    // Renaming a value therefore changes its completion too: a name that matches no case gets
    // Nothing.
    const QString value = option.valueName();
    if (value == cli::kFileValue)
        return completionOf(cli::ValueKind::File);
    if (value == cli::kCalendarValue)
        return completionOf(cli::ValueKind::Calendar);
    if (value == QLatin1String("format"))
        return {Completion::Kind::Words, kHolidayFormats};
    // The forms --weekdays's description gives.
    if (value == QLatin1String("days"))
        return {Completion::Kind::Words,
                {QStringLiteral("Mon-Fri"), QStringLiteral("Sat,Sun"), QStringLiteral("1111100")}};
    return {};
}

QString copyrightFile(const QString& conditions, const QString& copyright,
                      const PackageFacts& facts) {
    // The conditions proper: the paragraphs after the title, up to the addresses.
    QStringList paragraphs;
    // The carriage returns must go first: "title\r\n\r\ntext" holds no "\n\n" to split at, so the
    // whole text would be item 0, which the loop skips as the title.
    const QStringList all =
        QString(conditions).remove(QLatin1Char('\r')).split(QStringLiteral("\n\n"));
    for (qsizetype i = 1; i < all.size(); ++i) {
        const QString paragraph = all[i].trimmed();
        if (paragraph.startsWith(QLatin1String("Questions and reports")))
            break;
        if (!paragraph.isEmpty())
            paragraphs << paragraph;
    }
    const QString comment = QStringLiteral(
        "These are the conditions of use that Periodix ships and shows in its About window "
        "(memo2.txt). They amount to a permissive licence of the kind of the ISC and MIT "
        "(Expat) licences: use, copying, sharing and changing for any purpose without fee, as "
        "long as the notice is kept with every copy, with no warranty and no liability. As they "
        "are worded in the authors' own way rather than in either licence's words, no standard "
        "short name is given.");
    // One arg call fills all five marks in a single pass, so a "%1" inside the conditions is not
    // taken for a mark. %4 and %5 stand at line starts because continuation has already indented
    // their lines.
    return QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/"
                          "copyright-format/1.0/\n"
                          "Upstream-Name: Periodix\n"
                          "Upstream-Contact: The Periodix developers <%1>\n"
                          "Source: %2\n"
                          "\n"
                          "Files: *\n"
                          "Copyright: %3\n"
                          "License: other\n%4\n"
                          "Comment:\n%5\n")
        .arg(facts.contact, facts.homePage, copyright, continuation(paragraphs),
             continuation({comment}));
}

} // namespace periodix::docs
