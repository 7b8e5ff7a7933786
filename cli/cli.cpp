#include "cli/cli.h"

#include "cli/commands.h"
#include "core/folder_lock.h"
#include "core/text.h"
#include <QCoreApplication>
#include <QStringDecoder>
#include <cstring>

namespace periodix::cli {

namespace {

constexpr std::array<const char*, 4> kWords = {"count", "shift", "holidays", "help"};

std::unique_ptr<Command> commandFor(const QString& word) {
    if (word == QLatin1String("count"))
        return makeCountCommand();
    if (word == QLatin1String("shift"))
        return makeShiftCommand();
    if (word == QLatin1String("holidays"))
        return makeHolidaysCommand();
    return nullptr;
}

bool isText(const char* argument) {
    QStringDecoder decoder(QStringDecoder::System, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(QByteArrayView(argument));
    return !decoder.hasError();
}

} // namespace

bool isCommandWord(const char* word) {
    if (!word)
        return false;
    for (const char* known : kWords)
        if (std::strcmp(word, known) == 0)
            return true;
    return false;
}

QString commandsHelp() {
    return QStringLiteral(
        "Commands (they work in the terminal and open no window):\n"
        "  count START END          Counts the days from START to END, both included.\n"
        "  count --batch            Counts the START,END lines of standard input, one total a "
        "line.\n"
        "  shift START N            Finds the day N counted days from START.\n"
        "  holidays list            Shows the holiday list.\n"
        "  holidays add DATE NAME   Adds a holiday, or renames the one on DATE.\n"
        "  holidays remove DATE     Removes the holiday stored on DATE.\n"
        "  holidays import FILE     Adds the holidays of an .ics or .csv file.\n"
        "  holidays export FILE     Writes the list to an .ics or .csv file.\n"
        "  help [COMMAND]           Explains a command, with examples.\n"
        "\n"
        "Dates are written YYYY-MM-DD. The holiday list is holidays.dat in the current folder.\n"
        "Exit status: 0 done; 1 not done (the list is full, the folder is in use by Periodix's\n"
        "window, a file cannot be written); 2 bad arguments or bad input.\n");
}

int run(int argc, char** argv) {
    // Before anything opens a file: a closed standard stream must not lend its number to one.
    setStandardStreams(keepStandardStreamsOpen());
    markProcessAsCommand();
    QCoreApplication application(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (!isText(argv[i])) {
            std::fprintf(stderr,
                         "periodix: argument %d is not valid text in the system's "
                         "encoding\n",
                         i);
            return kBadInput;
        }
    }
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString word = arguments.value(0);
    if (word == QLatin1String("help")) {
        const QStringList about = arguments.mid(1);
        if (about.isEmpty()) {
            printResult(QStringLiteral("Usage: periodix [COMMAND [ARGUMENTS]]\n\nWithout a "
                                       "command Periodix opens its window.\n\n") +
                        commandsHelp() +
                        QStringLiteral("\nRun \"periodix help COMMAND\" or \"periodix COMMAND "
                                       "--help\" for a command's options and examples.\n"));
            return finishOutput(word, kDone);
        }
        if (const auto command = commandFor(about.first()))
            return command->execute(about.mid(1) << QStringLiteral("--help"));
        std::fprintf(stderr, "periodix help: \"%s\" is no command; see \"periodix help\"\n",
                     printable(about.first()).toLocal8Bit().constData());
        return kBadInput;
    }
    const auto command = commandFor(word);
    if (!command) {
        std::fprintf(stderr, "periodix: \"%s\" is no command; see \"periodix help\"\n",
                     printable(word).toLocal8Bit().constData());
        return kBadInput;
    }
    return command->execute(arguments.mid(1));
}

} // namespace periodix::cli
