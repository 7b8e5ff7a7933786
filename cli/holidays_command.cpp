// periodix holidays WORD: the holiday list's own words.

#include "cli/commands.h"

namespace periodix::cli {

namespace {

class HolidaysCommand : public Command {
public:
    HolidaysCommand()
        : Command({.name = QStringLiteral("holidays"),
                   .summary = QStringLiteral("Shows and changes the holiday list.")}) {}

    // The word after "holidays" picks the command.
    int execute(const QStringList& arguments) override {
        std::vector<std::unique_ptr<Command>> words;
        words.push_back(makeHolidaysListCommand());
        words.push_back(makeHolidaysAddCommand());
        words.push_back(makeHolidaysRemoveCommand());
        words.push_back(makeHolidaysImportCommand());
        words.push_back(makeHolidaysExportCommand());

        const QString word = arguments.value(0);
        for (const auto& command : words)
            if (command->name() == name() + QLatin1Char(' ') + word) {
                command->setFolder(folder());
                return command->execute(arguments.mid(1));
            }

        QString help =
            QStringLiteral("Usage: periodix holidays WORD [arguments]\n\n%1 The list "
                           "is holidays.dat in your data folder (~/.local/share/periodix), "
                           "the window's, or in the folder --folder DIR names, unless "
                           "--holidays names another file; the changing words refuse "
                           "while Periodix's window is open on the same folder.\n\n")
                .arg(summary());
        for (const auto& command : words)
            help += QStringLiteral("  %1  %2\n")
                        .arg(command->name().mid(name().size() + 1).leftJustified(8),
                             command->summary());
        help += QStringLiteral("\nRun \"periodix holidays WORD --help\" for a word's options and "
                               "examples.\n");
        if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
            printResult(help);
            return finishOutput(name(), kDone);
        }
        return fail(kBadInput, word.isEmpty()
                                   ? QStringLiteral("which? list, add, remove, import or export "
                                                    "(see \"periodix holidays --help\")")
                                   : QStringLiteral("\"%1\" is no word of holidays; use list, "
                                                    "add, remove, import or export")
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

} // namespace periodix::cli
