/*
 * Turns the command line into a StartRequest: either options to open the window with, or an exit
 * status that ends the program first. startHelp supplies one list of options that readStartOptions
 * gives both to the parser and to the help text, while the Qt names in the two tables go to the
 * parser alone. Command line errors are settled first, then help, then version, and the folder is
 * checked only if none of these has set a status. Text goes out through print, whose result
 * becomes the status of help and version.
 */
#include "app/start_options.h"

#include "cli/cli.h"
#include "core/data_folder.h"
#include "core/text.h"
#include <QCommandLineParser>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace periodix {

namespace {

// Options that QGuiApplication and QApplication take from the command line themselves.
const char* const kQtValueOptions[] = {"platform",
                                       "platformpluginpath",
                                       "platformtheme",
                                       "plugin",
                                       "qwindowgeometry",
                                       "qwindowicon",
                                       "qwindowtitle",
                                       "session",
                                       "display",
                                       "geometry",
                                       "name",
                                       "title",
                                       "icon",
                                       "style",
                                       "stylesheet",
                                       "qmljsdebugger"};
// These take no value, so the argument after one is read on its own: in `-sync fusion`, `fusion`
// is a stray argument and the start is refused.
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "testability",
                                      "nograb",  "dograb",      "sync"};

// False, with a message, when the text could not be written (standard output closed, a full
// disk): the exit status must say so.
bool print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    // fputs may only fill the buffer, so a full disk can first show when fflush writes it out;
    // ferror also catches a failure that fputs already met.
    if (std::fflush(stream) == 0 && !std::ferror(stream))
        return true;
    std::fprintf(stderr, "periodix: cannot write the output: %s\n", std::strerror(errno));
    return false;
}

} // namespace

StartHelp startHelp() {
    // Designated initialisers must follow the order in which StartHelp declares its fields.
    return {
        .description = QStringLiteral("Periodix counts the days of a period by weekday, leaving "
                                      "out the weekdays and holidays you choose, and finds the "
                                      "date a number of counted days away."),
        .folders = QStringLiteral("It keeps holidays.dat, memo1.txt and memo2.txt in your data "
                                  "folder (~/.local/share/periodix), made on first use, which the "
                                  "command words use too, or in the folder --folder names."),
        .options = {{{QStringLiteral("h"), QStringLiteral("help")},
                     QStringLiteral("Show these options and end.")},
                    {{QStringLiteral("v"), QStringLiteral("version")},
                     QStringLiteral("Show the version and end.")},
                    {QStringLiteral("folder"),
                     QStringLiteral("Work in this folder (made when missing) instead of your data "
                                    "folder: a holiday list of its own."),
                     QStringLiteral("dir")},
                    // What happens without --folder; kept for the menu entries of earlier
                    // versions.
                    {QStringLiteral("user-data"),
                     QStringLiteral("Work in your data folder, as without --folder.")},
                    {QStringLiteral("quit-after-start"),
                     QStringLiteral(
                         "Open the main window and close it again at once, saving as "
                         "usual: checks that an installation starts and stops cleanly.")}},
    };
}

StartRequest readStartOptions(int& argc, char** argv) {
    QCommandLineParser parser;
    // Qt's options come with one dash (-style fusion); ours read the same either way.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const StartHelp shown = startHelp();
    parser.addOptions(shown.options);
    // The value name makes the parser take the next argument too. Without it, `-style fusion`
    // would leave `fusion` as a positional argument and end with status 2.
    for (const char* name : kQtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    QStringList arguments;
    // The program's name at index 0 is kept, because parse skips the first entry. argv is only
    // copied, so the application object can still find Qt's options in it.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    StartRequest request;
    QString problem;
    // parse, unlike process, reports an error instead of ending the program. An error outranks
    // help: `--help --bogus` gives 2, not the help text.
    if (!parser.parse(arguments))
        problem = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        problem = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments()[0]);

    if (!problem.isEmpty()) {
        print(stderr,
              QStringLiteral("periodix: %1\nTry 'periodix --help'.\n").arg(printable(problem)));
        request.exitStatus = 2;
    } else if (parser.isSet(QStringLiteral("help"))) {
        // `-h` and `--help` are two names of one option, so asking for either finds both.
        request.exitStatus =
            print(stdout, cli::programHelp(shown.description + QLatin1Char(' ') + shown.folders,
                                           shown.options))
                ? 0
                : 1;
    } else if (parser.isSet(QStringLiteral("version"))) {
        request.exitStatus =
            print(stdout, QStringLiteral("periodix " PERIODIX_VERSION "\n")) ? 0 : 1;
    }
    // Filled in even when a status is already set, so callers must look at exitStatus first. With
    // `--user-data --folder x` the folder is still x.
    request.options.folder = parser.value(QStringLiteral("folder"));
    // A file, a named pipe or a device named as the folder is refused as the command words refuse
    // it, before the window opens.
    if (!request.exitStatus && !request.options.folder.isEmpty()) {
        if (const Result<void> usable = checkFolder(request.options.folder); !usable) {
            print(stderr,
                  QStringLiteral("periodix: --folder: %1\n").arg(printable(usable.message())));
            request.exitStatus = 2;
        }
    }
    request.options.quitAfterStart = parser.isSet(QStringLiteral("quit-after-start"));
    return request;
}

} // namespace periodix
