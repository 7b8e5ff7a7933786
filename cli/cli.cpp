/*
 * Turns the program's arguments into one command word's work and an exit status. givesCommandWord
 * looks at the raw arguments and says whether they call for a command word, a near miss included.
 * run then hands over to runWord, which checks the bytes, takes out the folder options, settles
 * and checks the folder, and only then picks a Command, gives it the folder and executes it. The
 * spelling functions serve both ends: the same nearness that lets a mistyped word in also supplies
 * the suggestion printed for it. The help texts are built from the data of commandsOverview.
 */
#include "cli/cli.h"

#include "cli/commands.h"
#include "cli/first_word.h"
#include "core/data_folder.h"
#include "core/folder_lock.h"
#include "core/text.h"
#include <QCoreApplication>
#include <QDir>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>

namespace periodix::cli {

namespace {

// The order here is the order of the words in a suggestion when several are equally near. A word
// added here also needs a branch in commandFor, or handling of its own in runWord as "help" has;
// without it the word would be recognised and then refused as no command.
constexpr std::array<const char*, 5> kWords = {"count", "shift", "holidays", "calendars", "help"};

// Null means that no command object answers to the word. That includes "help", which runWord
// handles before it asks here, and the empty word of a call without arguments.
std::unique_ptr<Command> commandFor(const QString& word) {
    if (word == QLatin1String("count"))
        return makeCountCommand();
    if (word == QLatin1String("shift"))
        return makeShiftCommand();
    if (word == QLatin1String("holidays"))
        return makeHolidaysCommand();
    if (word == QLatin1String("calendars"))
        return makeCalendarsCommand();
    return nullptr;
}

// Stateless makes a sequence cut off at the end of the argument an error; a decoder that keeps
// state would wait for the missing bytes in a next call and report nothing.
bool isText(const char* argument) {
    QStringDecoder decoder(QStringDecoder::System, QStringDecoder::Flag::Stateless);
    // The text itself is not wanted, but decode() is lazy: the conversion to QString is what runs
    // the decoder and sets its error flag.
    [[maybe_unused]] const QString text = decoder.decode(QByteArrayView(argument));
    return !decoder.hasError();
}

// The changes that turn `a` into `b`: letters left out, added or replaced, and neighbours
// swapped, each one change; capitals count as small letters.
qsizetype editDistance(const QString& a, const QString& b) {
    const QString x = a.toCaseFolded();
    const QString y = b.toCaseFolded();
    // Three rows of the table: two back (for swaps), the last and the current one.
    QList<qsizetype> before(y.size() + 1), last(y.size() + 1), current(y.size() + 1);
    // Row zero: from an empty start, the first j letters of `b` take j additions.
    for (qsizetype j = 0; j <= y.size(); ++j)
        last[j] = j;
    for (qsizetype i = 1; i <= x.size(); ++i) {
        // Column zero: the first i letters of `a` become nothing by leaving out i of them.
        current[0] = i;
        for (qsizetype j = 1; j <= y.size(); ++j) {
            const qsizetype replace = last[j - 1] + (x[i - 1] == y[j - 1] ? 0 : 1);
            // The three ways to reach this cell: leave out a letter of `a`, add one of `b`, or
            // replace one, which is free when the letters match.
            current[j] = std::min({last[j] + 1, current[j - 1] + 1, replace});
            // A swap continues from the cell two rows and two columns back. For "cuont" and
            // "count" at i = 3, j = 3 that cell is 0, so the swap costs 1 where two replacements
            // would cost 2.
            if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        // The two swaps rotate the rows without copying: the last row moves to `before`, the
        // current one to `last`, and the oldest is left in `current` to be overwritten.
        std::swap(before, last);
        std::swap(last, current);
    }
    // The rotation has already moved the final row into `last`. With an empty `a` the loop never
    // runs and this is row zero, giving the length of `b`.
    return last[y.size()];
}

QString commandsHelp(int width) {
    const CommandsOverview overview = commandsOverview();
    // The commands' texts start at the column they always had.
    return wrapText(overview.heading, width) + QLatin1Char('\n') +
           rowsText(overview.rows, width, 24) + QLatin1Char('\n') +
           wrapText(overview.notes + QLatin1Char('\n') + overview.exitStatus, width) +
           QLatin1Char('\n');
}

} // namespace

bool givesCommandWord(int argc, char** argv) {
    // A word mistyped is answered by the command line with the words meant.
    const char* const word = firstWord(argc, argv);
    // Near misses count too, so that "cuont" reaches runWord and is answered with a suggestion.
    return word && (isCommandWord(word) || isNearCommandWord(word));
}

// The match is exact, capitals included: "Count" is no command word, yet its distance to "count"
// is 0, so it passes as a near one.
bool isCommandWord(const char* word) {
    if (!word)
        return false;
    for (const char* known : kWords)
        if (std::strcmp(word, known) == 0)
            return true;
    return false;
}

bool isNearCommandWord(const char* word) {
    // The order matters: null is ruled out before the first byte is read, and isText comes before
    // the conversion, which would put replacement characters in place of bad bytes. Words that
    // begin with a hyphen are left to be options.
    return word && word[0] != '-' && isText(word) && !isCommandWord(word) &&
           !nearestWords(QString::fromLocal8Bit(word), commandWords()).isEmpty();
}

QStringList commandWords() {
    QStringList words;
    for (const char* word : kWords)
        words << QString::fromLatin1(word);
    return words;
}

// Keeps the candidates that share the smallest distance, in the order of `known`. The limit
// depends on the candidate's length, not on that of `word`.
QStringList nearestWords(const QString& word, const QStringList& known) {
    QStringList nearest;
    // -1 stands for nothing found yet. No distance is below it, so the first candidate within its
    // limit is added without clearing the list.
    qsizetype best = -1;
    for (const QString& candidate : known) {
        // One slip in a short word, two in a long one: more would match words never meant.
        const qsizetype allowed = std::clamp<qsizetype>(candidate.size() / 3, 1, 2);
        // "holliday" is 2 changes from "holidays" (one l left out, an s added), and 8 / 3 allows
        // 2, so it matches. "help" allows 4 / 3 = 1.
        const qsizetype distance = editDistance(word, candidate);
        if (distance > allowed || (best >= 0 && distance > best))
            continue;
        // A closer candidate drops the farther ones found before it; an equal one joins them.
        if (distance < best)
            nearest.clear();
        best = distance;
        nearest << candidate;
    }
    return nearest;
}

QString didYouMean(const QString& word, const QStringList& known) {
    QStringList quoted;
    for (const QString& nearest : nearestWords(word, known))
        quoted << QLatin1Char('\'') + nearest + QLatin1Char('\'');
    if (quoted.isEmpty())
        return {};
    // takeLast needs a list that is not empty, which the return above ensures. Three words read
    // "'a', 'b' or 'c'", and a single one stands alone.
    const QString last = quoted.takeLast();
    const QString words =
        quoted.isEmpty() ? last : quoted.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
    return QStringLiteral("did you mean %1?").arg(words);
}

// The rows are written by hand and not derived from kWords, so a new or changed command has to be
// entered here as well. The designated initialisers must keep the order of the struct's members.
CommandsOverview commandsOverview() {
    return {
        .heading = QStringLiteral("Commands (they work in the terminal and open no window):"),
        .rows = {{QStringLiteral("count START END"),
                  QStringLiteral("Counts the days from START to END, both included.")},
                 {QStringLiteral("count --batch"),
                  QStringLiteral("Counts the START,END lines of standard input, one total a "
                                 "line.")},
                 {QStringLiteral("shift START N"),
                  QStringLiteral("Finds the day N counted days from START.")},
                 {QStringLiteral("holidays list"), QStringLiteral("Shows the holiday list.")},
                 {QStringLiteral("holidays add DATE NAME"),
                  QStringLiteral("Adds a holiday, or renames the one on DATE.")},
                 {QStringLiteral("holidays remove DATE"),
                  QStringLiteral("Removes the holiday stored on DATE.")},
                 {QStringLiteral("holidays import FILE"),
                  QStringLiteral("Adds the holidays of an .ics or .csv file.")},
                 {QStringLiteral("holidays export FILE"),
                  QStringLiteral("Writes the list to an .ics or .csv file.")},
                 {QStringLiteral("calendars add FILE"),
                  QStringLiteral("Keeps an .ics or .csv calendar, counted on its exact dates.")},
                 {QStringLiteral("calendars list"), QStringLiteral("Shows the calendars kept.")},
                 {QStringLiteral("calendars remove NAME"),
                  QStringLiteral("Drops a calendar kept.")},
                 {QStringLiteral("help [COMMAND]"),
                  QStringLiteral("Explains a command, with examples.")}},
        .notes = QStringLiteral("Dates are written YYYY-MM-DD, or today. The holiday list is "
                                "holidays.dat in your data folder (~/.local/share/periodix), "
                                "which the window uses too; --folder DIR, before or after the "
                                "command, names another folder."),
        .exitStatus = QStringLiteral("Exit status: 0 done; 1 not done (the list is full, the "
                                     "folder is in use by a Periodix window or another "
                                     "command, a file cannot be written); 2 bad arguments or "
                                     "bad input."),
        .moreHelp = QStringLiteral("Run \"periodix help COMMAND\" or \"periodix COMMAND --help\" "
                                   "for a command's options and examples."),
    };
}

QString programHelp(const QString& description, const QList<QCommandLineOption>& options) {
    const int width = helpWidth();
    return QStringLiteral("Usage: periodix [options]\n       periodix COMMAND [ARGUMENTS]\n") +
           wrapText(description, width) + QStringLiteral("\n\nOptions:\n") +
           rowsText(optionRows(options), width) + QLatin1Char('\n') + commandsHelp(width);
}

std::vector<std::unique_ptr<Command>> makeGroupCommands() {
    std::vector<std::unique_ptr<Command>> groups;
    groups.push_back(makeHolidaysCommand());
    groups.push_back(makeCalendarsCommand());
    return groups;
}

// Unlike makeGroupCommands, this lists the words under holidays and calendars one by one in place
// of their groups. The caller owns the commands.
std::vector<std::unique_ptr<Command>> makeCommandList() {
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(makeCountCommand());
    commands.push_back(makeShiftCommand());
    // The commands have a single owner, so they are taken by reference and moved out; the vector
    // they come from lives until the loop ends.
    for (auto& word : makeHolidayWordCommands())
        commands.push_back(std::move(word));
    for (auto& word : makeCalendarWordCommands())
        commands.push_back(std::move(word));
    return commands;
}

namespace {

int runWord(int argc, char** argv) {
    // Before anything opens a file: a closed standard stream must not lend its number to one.
    setStandardStreams(keepStandardStreamsOpen());
    markProcessAsCommand();
    // Has to exist before arguments() is called below. It takes argc by reference and may remove
    // options that Qt itself handles, so the loop below sees what is left.
    QCoreApplication application(argc, argv);
    for (int i = 1; i < argc; ++i) {
        // Checked on the raw bytes, because arguments() returns text already decoded, where a bad
        // byte can no longer be told from a real replacement character.
        if (!isText(argv[i])) {
            std::fprintf(stderr,
                         "periodix: argument %d is not valid text in the system's "
                         "encoding\n",
                         i);
            return kBadInput;
        }
    }
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const Result<QString> named = takeFolderOptions(arguments);
    if (!named) {
        std::fprintf(stderr, "periodix: %s\n", named.message().toLocal8Bit().constData());
        return kBadInput;
    }
    // An empty name means that no folder was given. A relative one is made absolute against the
    // current folder.
    const QString folder = named->isEmpty() ? dataFolder() : QDir(*named).absolutePath();
    // value(0) yields an empty string when no argument is left, where indexing would be out of
    // range.
    const QString word = arguments.value(0);
    const QString speaker = isCommandWord(word.toLocal8Bit().constData())
                                ? QStringLiteral("periodix ") + word
                                : QStringLiteral("periodix");
    // Without a home the data folder is nowhere: never the current folder instead.
    if (folder.isEmpty() && word != QLatin1String("help")) {
        std::fprintf(stderr,
                     "%s: no data folder: neither XDG_DATA_HOME nor HOME is an absolute path, and "
                     "the system names no home; name a folder with --folder DIR\n",
                     speaker.toLocal8Bit().constData());
        return kNotDone;
    }
    // A file, a named pipe or a device where the folder should be is refused by every word, before
    // it reads or writes anything there.
    if (const Result<void> usable = checkFolder(folder); !usable) {
        std::fprintf(stderr, "%s: %s%s\n", speaker.toLocal8Bit().constData(),
                     named->isEmpty() ? "the data folder " : "--folder: ",
                     printable(usable.message()).toLocal8Bit().constData());
        return kBadInput;
    }
    // A word that is none: the words it is nearest to, or where the words are listed.
    const auto noCommand = [](const char* who, const QString& what) {
        const QString nearest = didYouMean(what, commandWords());
        // The temporary byte arrays behind these pointers live until the call ends, so they must
        // stay inside this expression.
        std::fprintf(stderr, "%s: \"%s\" is no command; %s\n", who,
                     printable(what).toLocal8Bit().constData(),
                     nearest.isEmpty() ? "see \"periodix help\""
                                       : nearest.toLocal8Bit().constData());
        return kBadInput;
    };
    if (word == QLatin1String("help")) {
        const QStringList about = arguments.mid(1);
        // "help help" asks what help does: the general help says it.
        if (about.isEmpty() || about == QStringList{word}) {
            const int width = helpWidth();
            printResult(
                QStringLiteral("Usage: periodix [COMMAND [ARGUMENTS]]\n\n") +
                wrapText(QStringLiteral("Without a command Periodix opens its window."), width) +
                QStringLiteral("\n\n") + commandsHelp(width) + QLatin1Char('\n') +
                wrapText(commandsOverview().moreHelp, width) + QLatin1Char('\n'));
            // Flushes here, so that a failed write changes the exit status to kNotDone.
            return finishOutput(word, kDone);
        }
        if (const auto command = commandFor(about.first())) {
            command->setFolder(folder);
            // "help holidays add" becomes "add --help" for the holidays command, and "help count"
            // becomes "--help" for count.
            return command->execute(about.mid(1) << QStringLiteral("--help"));
        }
        return noCommand("periodix help", about.first());
    }
    const auto command = commandFor(word);
    if (!command)
        return noCommand("periodix", word);
    // Must come before execute: until it is set, the command's folder is an empty string.
    command->setFolder(folder);
    return command->execute(arguments.mid(1));
}

} // namespace

int run(int argc, char** argv) {
    // Memory or a thread that cannot be had ends the word with a message, not with an abort.
    // Plain C calls: what failed may have been the memory a QString would take.
    try {
        return runWord(argc, argv);
    } catch (const std::bad_alloc&) {
        // Both handlers go on to the shared end below; an exception of another type leaves run.
        std::fputs("periodix: not enough memory to go on\n", stderr);
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "periodix: cannot go on: %s\n", error.what());
    }
    // Sends out results printed before the failure. The status is kNotDone whether or not this
    // succeeds.
    std::fflush(stdout);
    return kNotDone;
}

} // namespace periodix::cli
