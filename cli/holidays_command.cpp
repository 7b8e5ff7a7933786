// periodix holidays WORD: the holiday list's own words; and the command words made of two.

#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/help.h"

namespace periodix::cli {

namespace {

// A word whose next word picks the command: "holidays list", "calendars add".
class GroupCommand : public Command {
public:
    GroupCommand(Declaration declaration, WordsMaker makeWords)
        : Command(std::move(declaration)), makeWords_(makeWords) {}

    // Overrides execute rather than run, because what follows the word belongs to that word: the
    // arguments after it are handed on unparsed, and the word's own execute deals with them.
    int execute(const QStringList& arguments) override {
        // The words are made anew for each call and owned here, so the chosen one stays alive
        // until its execute returns.
        const std::vector<std::unique_ptr<Command>> words = makeWords_();
        // value(0) gives an empty string when there are no arguments, so a bare "periodix
        // holidays" needs no check here and ends at the "which?" message below.
        const QString word = arguments.value(0);
        QStringList known;
        for (const auto& command : words) {
            // A word's full name is the group's name, a space and the word. For "holidays" the cut
            // is at 8 + 1 = 9, which turns "holidays list" into "list". A maker whose names do not
            // start with the group's name would break both the lookup and the help.
            known << command->name().mid(name().size() + 1);
            if (known.last() == word) {
                // The folder was set on the group, so it must be passed on before the word runs;
                // otherwise the word would not know of it.
                command->setFolder(folder());
                return command->execute(arguments.mid(1));
            }
        }

        // Reached only when no word matched, so "holidays list --help" has already gone to the
        // list word and shows that word's help, not this one.
        if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
            const int width = helpWidth();
            QList<HelpRow> rows;
            for (const auto& command : words)
                rows << HelpRow{command->name().mid(name().size() + 1), command->summary()};
            printResult(
                wrapText(QStringLiteral("Usage: periodix %1 %2").arg(name(), declaration().usage),
                         width) +
                QStringLiteral("\n\n") + wrapText(summary(), width) + QStringLiteral("\n\n") +
                rowsText(rows, width, 9) + QLatin1Char('\n') +
                wrapText(QStringLiteral("Run \"periodix %1 WORD --help\" for a "
                                        "word's options and examples.")
                             .arg(name()),
                         width) +
                QLatin1Char('\n'));
            return finishOutput(name(), kDone);
        }
        // The last word is split off to join the choices as "list, add or remove". By now the loop
        // has run to its end, so known holds all the words. takeLast needs a list that is not
        // empty, so makeWords has to give at least one word.
        const QString last = known.takeLast();
        const QString choices = known.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
        // Put back so that didYouMean can also suggest the last word.
        known << last;
        if (word.isEmpty())
            return fail(
                kBadInput,
                QStringLiteral("which? %1 (see \"periodix %2 --help\")").arg(choices, name()));
        // A near miss gets the one suggestion; when didYouMean returns an empty text, the message
        // below lists all the choices instead.
        if (const QString nearest = didYouMean(word, known); !nearest.isEmpty())
            return fail(kBadInput,
                        QStringLiteral("\"%1\" is no word of %2; %3").arg(word, name(), nearest));
        return fail(kBadInput,
                    QStringLiteral("\"%1\" is no word of %2; use %3").arg(word, name(), choices));
    }

protected:
    // Never reached: execute hands the arguments to the word named.
    int run(const QCommandLineParser&) override { return kDone; }

private:
    // Called at each execute, so building the group command does not build its words.
    WordsMaker makeWords_;
};

} // namespace

std::unique_ptr<Command> makeGroupCommand(Declaration declaration, WordsMaker makeWords) {
    return std::make_unique<GroupCommand>(std::move(declaration), makeWords);
}

std::unique_ptr<Command> makeHolidaysCommand() {
    return makeGroupCommand(
        {.name = QStringLiteral("holidays"),
         .summary = QStringLiteral(
             "Shows and changes the holiday list. The list is holidays.dat in your data "
             "folder (~/.local/share/periodix), the window's, or in the folder --folder "
             "DIR names, unless --holidays names another file; the changing words "
             "refuse while Periodix's window is open on the same folder."),
         .usage = QStringLiteral("WORD [arguments]")},
        makeHolidayWordCommands);
}

// The order here is the order of the rows in the group's help and of the choices in its error
// messages.
std::vector<std::unique_ptr<Command>> makeHolidayWordCommands() {
    std::vector<std::unique_ptr<Command>> words;
    words.push_back(makeHolidaysListCommand());
    words.push_back(makeHolidaysAddCommand());
    words.push_back(makeHolidaysRemoveCommand());
    words.push_back(makeHolidaysImportCommand());
    words.push_back(makeHolidaysExportCommand());
    return words;
}

} // namespace periodix::cli
