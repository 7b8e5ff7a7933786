// periodix(1): the help texts in roff. Paragraphs are left for man to fill to the reader's width.

#include "package/docs.h"

#include "cli/help.h"
#include <QRegularExpression>

namespace periodix::docs {

namespace {

// Text as roff prints it: backslashes and hyphens written out (a plain "-" may print as a
// hyphen, which a copied option would not survive), a line starting with a control character
// kept as text, and characters beyond ASCII by their Unicode number.
QString roff(const QString& text) {
    // A single pass, so the backslashes put out here are not escaped again: "--help" becomes
    // "\-\-help", and U+00E9 becomes "\[u00E9]", padded to four digits. Text must come through
    // here just once; a second time "\-" would turn into "\e\-" and print its backslash. Callers
    // therefore add macros and font changes afterwards.
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\e");
        else if (c == QLatin1Char('-'))
            out += QStringLiteral("\\-");
        else if (c.unicode() > 0x7e)
            out += QStringLiteral("\\[u%1]").arg(
                QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        else
            out += c;
    }
    out.replace(QRegularExpression(QStringLiteral("^([.'])"), QRegularExpression::MultilineOption),
                QStringLiteral("\\\\&\\1"));
    return out;
}

// Paragraphs, a line break within one kept as a break.
QString paragraphs(const QString& text) {
    // roff() has to run before the .br and .PP lines are put in, or it would treat their leading
    // dots as text to protect. "a\nb\n\nc" gives the lines "a", ".br", "b", ".PP" and "c". The
    // result ends in a line break, so a caller can append a macro straight away.
    QStringList parts;
    for (const QString& paragraph : text.split(QStringLiteral("\n\n")))
        parts << roff(paragraph.trimmed()).replace(QLatin1Char('\n'), QStringLiteral("\n.br\n"));
    return parts.join(QStringLiteral("\n.PP\n")) + QLatin1Char('\n');
}

// A command line as the synopsis shows it: the words to type in bold, what stands for a value
// in italics.
QString commandLine(const QString& line) {
    // Blanks in a row count as one, so a command with an empty usage leaves no stray word behind
    // its name. The result carries font changes and must not go through roff() again.
    QStringList words;
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Splits off the square brackets so that they stay in the plain font: "[COMMAND]" gives
        // "[", "COMMAND" and "]". The middle part matches as little as it can, which leaves the
        // closing brackets to the last group.
        static const QRegularExpression parts(QStringLiteral("^([\\[]*)(.*?)([\\]]*)$"));
        const QRegularExpressionMatch match = parts.match(word);
        const QString core = match.captured(2);
        QString shown = roff(core);
        // Tested first because "|" equals its own upper case and would come out in italics below.
        // For the same reason a word without letters, such as "...", is shown as a value.
        if (core == QLatin1String("|"))
            shown = core;
        else if (core == core.toUpper() || core == QLatin1String("options") ||
                 core == QLatin1String("arguments"))
            shown = QStringLiteral("\\fI%1\\fR").arg(shown);
        else
            shown = QStringLiteral("\\fB%1\\fR").arg(shown);
        words << match.captured(1) + shown + match.captured(3);
    }
    return words.join(QLatin1Char(' '));
}

QString optionName(const QCommandLineOption& option) {
    // The option holds its names without hyphens: "h" and "help" become "-h" and "--help", joined
    // by a comma, with the value's name in italics after the last one.
    QStringList names;
    for (const QString& name : option.names())
        names << QStringLiteral("\\fB%1\\fR")
                     .arg(roff((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) +
                               name));
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += QStringLiteral(" \\fI%1\\fR").arg(roff(option.valueName()));
    return text;
}

QString optionList(const QList<QCommandLineOption>& options) {
    QString text;
    // .TP takes the next line as the tag and indents what follows, so the names must stay on one
    // line with the description starting on another.
    for (const QCommandLineOption& option : options)
        text += QStringLiteral(".TP\n") + optionName(option) + QLatin1Char('\n') +
                paragraphs(option.description());
    return text;
}

QString section(const QString& name) {
    return QStringLiteral(".SH ") + name + QLatin1Char('\n');
}

// A heading within a section, quoted for the macro.
QString subsection(const QString& text) {
    // The text is in roff already, as commandLine returns it. It is one quoted argument of .SS,
    // which a plain double quote inside would end early.
    return QStringLiteral(".SS \"%1\"\n")
        .arg(QString(text).replace(QLatin1Char('"'), QStringLiteral("\\(dq")));
}

// A command's part; a group ("holidays") has its own words' parts for options and arguments.
QString commandText(const CommandDoc& command, bool group = false) {
    QString text = subsection(commandLine(command.name + QLatin1Char(' ') + command.usage)) +
                   paragraphs(command.summary);
    if (group)
        return text;
    // .RS and .RE must stay in pairs, or the rest of the page would remain indented. The options
    // need no check for an empty list, as describe adds --help to each command; arguments may be
    // missing, and then their heading is left out.
    text += QStringLiteral(".PP\nOptions:\n.RS\n") + optionList(command.options) +
            QStringLiteral(".RE\n");
    if (!command.arguments.isEmpty()) {
        text += QStringLiteral(".PP\nArguments:\n.RS\n");
        for (const cli::Argument& argument : command.arguments)
            text += QStringLiteral(".TP\n\\fI%1\\fR\n").arg(roff(argument.name)) +
                    paragraphs(argument.description);
        text += QStringLiteral(".RE\n");
    }
    return text;
}

} // namespace

QString manualPage(const ProgramDoc& program, const PackageFacts& facts) {
    QString page = QStringLiteral(".\\\" periodix(1), made at build time from the program's help "
                                  "texts.\n");
    page += QStringLiteral(".TH PERIODIX 1 %1 \"Periodix %2\" \"User Commands\"\n")
                .arg(facts.date, facts.version);
    // No words broken at line ends: a broken path or option would read as another.
    page += QStringLiteral(".nh\n");

    // The name, an escaped hyphen and one line of description are the form from which whatis and
    // apropos build their index.
    page += section(QStringLiteral("NAME")) +
            QStringLiteral("periodix \\- %1\n").arg(roff(facts.summary));

    page += section(QStringLiteral("SYNOPSIS")) + QStringLiteral(".nf\n") +
            commandLine(QStringLiteral("periodix [options]")) + QLatin1Char('\n');
    // A usage with alternatives gets a line for each: "A | B" is split at the bar with its blanks,
    // and the command's name is repeated before both. An empty usage still gives one line, with
    // the name alone.
    for (const CommandDoc& command : program.commands)
        for (const QString& usage : command.usage.split(QStringLiteral(" | ")))
            page +=
                commandLine(QStringLiteral("periodix ") + command.name + QLatin1Char(' ') + usage) +
                QLatin1Char('\n');
    // help is not among program.commands, so its synopsis is written out here, and its part under
    // COMMANDS is taken from the overview's rows.
    page += commandLine(QStringLiteral("periodix help [COMMAND]")) + QStringLiteral("\n.fi\n");

    page += section(QStringLiteral("DESCRIPTION")) +
            paragraphs(program.start.description + QStringLiteral("\n\n") + program.start.folders);

    page += section(QStringLiteral("OPTIONS")) + optionList(program.start.options);

    page += section(QStringLiteral("COMMANDS")) + paragraphs(program.overview.heading);
    // The group whose part was written last. "holidays import" starts with "holidays " and brings
    // in that group's part; for the group's next word the name is unchanged and nothing is
    // repeated. This relies on the words of a group standing together in program.commands: if
    // another group's words came between, the part would appear twice. The blank in the comparison
    // keeps a longer word with the same beginning from matching.
    QString group;
    for (const CommandDoc& command : program.commands) {
        // Each group's part comes before the part of its first word.
        for (const CommandDoc& each : program.groups)
            if (command.name.startsWith(each.name + QLatin1Char(' ')) && each.name != group) {
                group = each.name;
                page += commandText(each, true);
            }
        page += commandText(command);
    }
    for (const cli::HelpRow& row : program.overview.rows)
        if (row.name.startsWith(QLatin1String("help")))
            page += subsection(commandLine(QStringLiteral("help [COMMAND]"))) +
                    paragraphs(row.text + QStringLiteral("\n\n") + program.overview.moreHelp);
    page += QStringLiteral(".PP\n") + paragraphs(program.overview.notes);

    // The section's heading already says this, so the label is cut from the front; a text that
    // does not start with it stays whole.
    QString status = program.overview.exitStatus;
    status.remove(QRegularExpression(QStringLiteral("^Exit status: ")));
    page += section(QStringLiteral("EXIT STATUS")) + paragraphs(status);

    // The name goes in as it is and must already be roff, font changes included, while the text is
    // plain and gets escaped by paragraphs().
    const auto entry = [](const QString& name, const QString& text) {
        return QStringLiteral(".TP\n") + name + QLatin1Char('\n') + paragraphs(text);
    };
    page += section(QStringLiteral("ENVIRONMENT")) +
            entry(QStringLiteral("\\fBDISPLAY\\fR, \\fBWAYLAND_DISPLAY\\fR"),
                  QStringLiteral("The display the window opens on. With neither the window does "
                                 "not open; the command words need no display.")) +
            entry(QStringLiteral("\\fBQT_QPA_PLATFORM\\fR"),
                  QStringLiteral("The window system Qt uses; offscreen runs the windows without "
                                 "a display, with messages on standard error.")) +
            entry(QStringLiteral("\\fBXDG_DATA_HOME\\fR"),
                  QStringLiteral("Holds your own data folder, periodix, when it is an "
                                 "absolute path; else it is ~/.local/share/periodix, the home "
                                 "being HOME when that is an absolute path, else the one the "
                                 "password database gives.")) +
            entry(QStringLiteral("\\fBXDG_RUNTIME_DIR\\fR"),
                  QStringLiteral("Holds the socket through which a second start brings the open "
                                 "window to the front.")) +
            entry(QStringLiteral("\\fBCOLUMNS\\fR"),
                  QStringLiteral("The width help is laid out for when standard output is a "
                                 "terminal; by default the terminal's width, and 80 columns "
                                 "into a pipe or file.")) +
            entry(QStringLiteral("\\fBLC_ALL\\fR, \\fBLC_TIME\\fR, \\fBLANG\\fR"),
                  QStringLiteral("The window shows dates and calendars the locale's way. The "
                                 "command words' results do not change with the locale.")) +
            entry(QStringLiteral("\\fBLANGUAGE\\fR, \\fBLC_MESSAGES\\fR"),
                  QStringLiteral("The windows' language, as gettext reads it: the first of the "
                                 "languages LANGUAGE lists (as de:ja) that the program is "
                                 "translated into, English counting as one; else the locale's. "
                                 "In the C locale the texts stay in English."));

    page += section(QStringLiteral("FILES")) + paragraphs(program.start.folders) +
            entry(QStringLiteral("\\fIholidays.dat\\fR"),
                  QStringLiteral("The holiday list, read at start and written when the holiday "
                                 "list closes with changes and at exit. A damaged file is "
                                 "reported and kept as holidays.dat.bak.")) +
            entry(QStringLiteral("\\fImemo1.txt\\fR, \\fImemo2.txt\\fR"),
                  QStringLiteral("The short instruction and the conditions of use, shown by the "
                                 "About window. The window copies the ones installed with the "
                                 "program into its folder where they are missing, from ") +
                      facts.dataFolder + QStringLiteral(" beside its bin folder.")) +
            entry(QStringLiteral("\\fI.periodix.lock\\fR"),
                  QStringLiteral("Held while the window is open on the folder, and while a "
                                 "command word changes the holiday list there. A second start "
                                 "on the folder brings the open window to the front."));

    page += section(QStringLiteral("EXAMPLES")) + QStringLiteral(".nf\n");
    // Stays true until a command with examples has been written, so the blank line falls between
    // two commands' examples, not before the first, and commands without examples add none.
    bool first = true;
    for (const CommandDoc& command : program.commands) {
        if (!first && !command.examples.isEmpty())
            page += QStringLiteral(".sp\n");
        // Wrapped before roff() adds its escapes, because "\-" takes two characters here but
        // prints as one and would make lines break too early.
        for (const QString& example : command.examples)
            // Fits the 80 columns of a terminal, less man's indentation of 7.
            page += roff(cli::wrapCommandLine(example, 73, 0)) + QLatin1Char('\n');
        first = first && command.examples.isEmpty();
    }
    page += QStringLiteral(".fi\n");

    page += section(QStringLiteral("AUTHORS")) + QStringLiteral("The Periodix developers.\n");
    // Contact and address are filled in before paragraphs() escapes the text, and the line break
    // between them becomes .br, so man does not join the two lines.
    page += section(QStringLiteral("REPORTING BUGS")) +
            paragraphs(QStringLiteral("Questions and reports: %1\nHome page: %2")
                           .arg(facts.contact, facts.homePage));
    return page;
}

} // namespace periodix::docs
