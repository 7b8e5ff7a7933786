// periodix holidays WORD: the holiday list's own words.

#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/help.h"

namespace periodix::cli {

namespace {

class HolidaysCommand : public Command {
public:
    HolidaysCommand()
        : Command({.name = QStringLiteral("holidays"),
                   .summary = QStringLiteral(
                       "Shows and changes the holiday list. The list is holidays.dat in your data "
                       "folder (~/.local/share/periodix), the window's, or in the folder --folder "
                       "DIR names, unless --holidays names another file; the changing words "
                       "refuse while Periodix's window is open on the same folder."),
                   .usage = QStringLiteral("WORD [arguments]")}) {}

    // The word after "holidays" picks the command.
    int execute(const QStringList& arguments) override {
        const std::vector<std::unique_ptr<Command>> words = makeHolidayWordCommands();
        const QString word = arguments.value(0);
        QStringList known;
        for (const auto& command : words) {
            known << command->name().mid(name().size() + 1);
            if (known.last() == word) {
                command->setFolder(folder());
                return command->execute(arguments.mid(1));
            }
        }

        if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
            const int width = helpWidth();
            QList<HelpRow> rows;
            for (const auto& command : words)
                rows << HelpRow{command->name().mid(name().size() + 1), command->summary()};
            printResult(
                wrapText(QStringLiteral("Usage: periodix holidays %1").arg(declaration().usage),
                         width) +
                QStringLiteral("\n\n") + wrapText(summary(), width) + QStringLiteral("\n\n") +
                rowsText(rows, width, 9) + QLatin1Char('\n') +
                wrapText(QStringLiteral("Run \"periodix holidays WORD --help\" for a "
                                        "word's options and examples."),
                         width) +
                QLatin1Char('\n'));
            return finishOutput(name(), kDone);
        }
        if (word.isEmpty())
            return fail(kBadInput, QStringLiteral("which? list, add, remove, import or export "
                                                  "(see \"periodix holidays --help\")"));
        if (const QString nearest = didYouMean(word, known); !nearest.isEmpty())
            return fail(kBadInput,
                        QStringLiteral("\"%1\" is no word of holidays; %2").arg(word, nearest));
        return fail(kBadInput, QStringLiteral("\"%1\" is no word of holidays; use list, add, "
                                              "remove, import or export")
                                   .arg(word));
    }

protected:
    // Never reached: execute hands the arguments to the word named.
    int run(const QCommandLineParser&) override { return kDone; }
};

} // namespace

std::unique_ptr<Command> makeHolidaysCommand() {
    return std::make_unique<HolidaysCommand>();
}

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
