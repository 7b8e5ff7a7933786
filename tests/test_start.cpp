// Starting the program: its command line, and the folder it works in when started from a
// terminal or from the application menu.

#include "app/user_folder.h"
#include "core_support.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Reads the bytes untranslated, so CR LF line ends count in comparisons. A file that is missing or
// cannot be opened gives the same empty array as an empty file; a test that must tell these apart
// also checks existence or the folder's listing.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held; its folder must already exist. A failed check in here returns
// only from this helper: the failure is recorded, but the calling test runs on.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The status stays -1 when the program could not start, ran out of time or was ended by a signal,
// so it can't be taken for an exit status of 0, 1 or 2 that a test expects.
struct Finished {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built program in `folder` with a home of its own and no display.
class Sandbox {
public:
    // The environment is built from nothing rather than copied from the test's own, so the
    // developer's DISPLAY, LANG or XDG_DATA_HOME can't leak into a run. A test adds what it needs
    // with set().
    Sandbox() {
        QDir(dir_.path()).mkpath(QStringLiteral("home"));
        QDir(dir_.path()).mkpath(QStringLiteral("run"));
        // A runtime folder must belong to its user alone. Qt warns on stderr about one with other
        // permissions, which would upset the tests that compare stderr exactly.
        QFile::setPermissions(path(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env_.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        env_.insert(QStringLiteral("HOME"), home());
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
    }
    // Only forms the name below the temporary folder: nothing is created, and the name must be
    // relative.
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString home() const { return path(QStringLiteral("home")); }
    // Holds for the runs that follow and replaces an earlier value, so one sandbox can be started
    // again under another LANG, for example.
    void set(const QString& name, const QString& value) { env_.insert(name, value); }

    // Each call is a new process, so all that passes from one run to the next is what the program
    // left on disk in the sandbox. Several tests rely on this by adding a holiday in one run and
    // reading it in another.
    Finished run(const QStringList& arguments, const QString& folder,
                 const QByteArray& input = {}) const {
        QProcess process;
        process.setProcessEnvironment(env_);
        process.setWorkingDirectory(folder);
        process.start(QStringLiteral(PERIODIX_PROGRAM), arguments);
        process.write(input);
        // Gives the program an end of file on its standard input; a command reading lines from
        // there, such as count --batch, would otherwise go on waiting until the time limit.
        process.closeWriteChannel();
        Finished finished;
        // Also false when the program could not be started at all. In both cases the result goes
        // back with status -1 and no output.
        if (!process.waitForFinished(30000)) {
            process.kill();
            // Collects the killed process, so that the QProcess is not destroyed while its program
            // still runs.
            process.waitForFinished();
            return finished;
        }
        // The exit code has a meaning only after a normal exit. After a crash the status stays -1,
        // but the output is still collected below, so a failed check can show it.
        if (process.exitStatus() == QProcess::NormalExit)
            finished.status = process.exitCode();
        finished.out = process.readAllStandardOutput();
        finished.err = process.readAllStandardError();
        return finished;
    }

private:
    // Removes the whole folder when the sandbox goes out of scope, so paths taken from it must not
    // be used after that.
    QTemporaryDir dir_;
    QProcessEnvironment env_;
};

// Whether an X server answers at display `number`, at the socket names Xlib and xcb try: the
// abstract one and the one in /tmp/.X11-unix; or its lock file says one is starting there.
bool displayInUse(int number) {
    // A doubtful case counts as in use: the caller wants a number where surely nothing answers,
    // and can simply go on to the next one.
    const QByteArray socketName = "/tmp/.X11-unix/X" + QByteArray::number(number);
    if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
        QFileInfo::exists(QFile::decodeName(socketName)))
        return true;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    // Zeroed as a whole, which also sets the first byte of sun_path to the zero that marks an
    // abstract name on Linux.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The abstract name: a zero byte, then the path.
    std::memcpy(address.sun_path + 1, socketName.constData(), std::size_t(socketName.size()));
    // An abstract name is not ended by a zero; its extent comes from this length alone. Passing
    // the size of the whole structure would make the trailing zeros part of the name, and no
    // server would match. For display 93 the path has 18 characters, so the length is the offset
    // of sun_path plus 19.
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + socketName.size());
    const bool answered = ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
    ::close(fd);
    return answered;
}

// A display number no X server uses, or nothing.
std::optional<int> freeDisplay() {
    // Tries :93 to :199 in order and takes the first one free. If every number is taken the result
    // is empty, and noDisplay() skips its row.
    for (int number = 93; number < 200; ++number)
        if (!displayInUse(number))
            return number;
    return std::nullopt;
}

// Keep these in alphabetical order with the holiday file first: readOnlyFolder() compares the list
// with a folder listing sorted by name and picks out the holiday file as element 0.
const QStringList kSaved{QStringLiteral("holidays.dat"), QStringLiteral("memo1.txt"),
                         QStringLiteral("memo2.txt")};

} // namespace

// Qt Test calls each test slot once for every row of the slot with the same name ending in _data,
// or once if there is none. Most tests start the built program as a child process in a fresh
// Sandbox and judge it by exit status, output and the files left behind. dataFolder() and
// shippedTextsInTheLanguage() instead call the folder functions directly, on small source folders
// made for the purpose, where problems and edge cases are easier to set up.
class TestStart : public QObject {
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
    void workingFolder_data();
    void workingFolder();
    void noDisplay_data();
    void noDisplay();
    void dataFolder_data();
    void dataFolder();
    void shippedTextsInTheLanguage_data();
    void shippedTextsInTheLanguage();
    void newFolderInTheSystemsLanguage();
    void oneHolidayListWhereverStarted_data();
    void oneHolidayListWhereverStarted();
    void readOnlyFolder();
};

// In the out and err columns a text need only occur somewhere in the stream, while an empty value
// demands that the stream be empty. A mistake on the command line is to give status 2 and leave
// standard output empty.
void TestStart::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("version") << QStringList{"--version"} << 0 << QByteArray("periodix 1.1\n")
                             << QByteArray();
    QTest::newRow("short version")
        << QStringList{"-v"} << 0 << QByteArray("periodix 1.1\n") << QByteArray();
    QTest::newRow("help") << QStringList{"--help"} << 0 << QByteArray("--folder") << QByteArray();
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << QByteArray()
                                    << QByteArray("periodix: Unknown option 'frobnicate'.");
    // The mistake wins although help is asked for as well: status 2 and no help text.
    QTest::newRow("unknown option before help")
        << QStringList{"--frobnicate", "--help"} << 2 << QByteArray()
        << QByteArray("Unknown option 'frobnicate'");
    QTest::newRow("argument") << QStringList{"holidays.dat"} << 2 << QByteArray()
                              << QByteArray("periodix: Unexpected argument 'holidays.dat'.");
    // Here -style is the last argument, so the value it needs is missing.
    QTest::newRow("Qt option without its value")
        << QStringList{"-style"} << 2 << QByteArray() << QByteArray("Missing value after");
}

// No display is set up: a run that got as far as a window would fail.
void TestStart::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    Sandbox sandbox;
    const Finished finished = sandbox.run(arguments, sandbox.home());
    QCOMPARE(finished.status, status);
    // An empty array is contained in every other, so contains() would pass whatever was printed;
    // the empty expectation needs an exact comparison of its own.
    if (out.isEmpty())
        QCOMPARE(finished.out, QByteArray());
    else
        QVERIFY2(finished.out.contains(out), finished.out.constData());
    if (err.isEmpty())
        QCOMPARE(finished.err, QByteArray());
    else
        QVERIFY2(finished.err.contains(err), finished.err.constData());
    // The run started in the home folder, so this covers both the working folder and the place of
    // the default data folder. Hidden entries are listed because a data folder would show up here
    // as .local.
    QCOMPARE(QDir(sandbox.home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

// Both dataHome and folder are relative to the sandbox. An empty dataHome leaves XDG_DATA_HOME
// unset, and the data folder is then expected below .local/share in the home folder.
void TestStart::workingFolder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<QString>("folder");
    QTest::newRow("from a terminal: the user's data folder")
        << QStringList{} << QString() << QStringLiteral("home/.local/share/periodix");
    // A relative --folder is taken from the folder the program was started in, here work, hence
    // work/mine.
    QTest::newRow("from a terminal, a folder of its own")
        << QStringList{"--folder", "mine"} << QString() << QStringLiteral("work/mine");
    QTest::newRow("from the menu: the user's data folder")
        << QStringList{"--user-data"} << QString() << QStringLiteral("home/.local/share/periodix");
    QTest::newRow("from the menu, XDG_DATA_HOME set")
        << QStringList{"--user-data"} << QStringLiteral("data") << QStringLiteral("data/periodix");
    QTest::newRow("--folder wins over --user-data")
        << QStringList{"--user-data", "--folder=mine"} << QString() << QStringLiteral("work/mine");
    // Options of Qt's own stand before and after --user-data, so the program's parser has to let
    // them by without taking fusion for an unexpected argument.
    QTest::newRow("Qt's own options pass")
        << QStringList{"-style", "fusion", "--user-data", "-reverse"} << QString()
        << QStringLiteral("home/.local/share/periodix");
}

// The program opens its windows offscreen, closes them again at once and saves as it ends.
void TestStart::workingFolder() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, dataHome);
    QFETCH(QString, folder);
    Sandbox sandbox;
    sandbox.set(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!dataHome.isEmpty())
        sandbox.set(QStringLiteral("XDG_DATA_HOME"), sandbox.path(dataHome));
    // A menu starts programs in the home folder; a terminal, wherever the user is.
    const QString started =
        arguments.contains("--user-data") && !arguments.join(' ').contains("--folder")
            ? sandbox.home()
            : sandbox.path(QStringLiteral("work"));
    // Needed for work, which the sandbox does not make; for the home folder it changes nothing.
    // The arguments are searched as one joined string above so that --folder=mine is found too:
    // that row has --user-data as well, yet starts in work, where its expected folder lies.
    QVERIFY(QDir().mkpath(started));

    // Appends to this row's own copy of the arguments. It has to come after the choice of the
    // starting folder, which looks at the arguments as the row gives them.
    const Finished finished = sandbox.run(arguments << "--quit-after-start", started);
    QVERIFY2(finished.status == 0, finished.err.constData());

    const QDir used(sandbox.path(folder));
    for (const QString& name : kSaved)
        QVERIFY2(used.exists(name), qPrintable(used.filePath(name)));
    // The shipped texts, copied as they are; nothing in the folder it was started in.
    for (const QString& name : {QStringLiteral("memo1.txt"), QStringLiteral("memo2.txt")})
        QCOMPARE(readAll(used.filePath(name)),
                 readAll(QStringLiteral(PERIODIX_SHIPPED "/") + name));
    // Only files are listed, since folders are expected here: mine in work, or .local in the home
    // folder.
    QCOMPARE(QDir(started).entryList(QDir::Files), QStringList());
}

// An empty said means that the run must succeed. Every other row expects status 1 and a single
// line on stderr containing that text.
void TestStart::noDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment"); // NAME=value
    QTest::addColumn<QByteArray>("said");
    // The sandbox names no display at all, as over ssh without X forwarding.
    QTest::newRow("no display named") << QStringList{} << QStringList{}
                                      << QByteArray("periodix: there is no display to open the "
                                                    "window on (DISPLAY unset, WAYLAND_DISPLAY "
                                                    "unset); the command words work without one");
    QTest::newRow("X11 asked for, no display named")
        << QStringList{"--user-data"} << QStringList{"QT_QPA_PLATFORM=xcb"}
        << QByteArray("there is no display to open the window on");
    // DISPLAY is set here, but names an X display, which is of no use to Wayland; the answer must
    // be the same as with no display at all.
    QTest::newRow("Wayland asked for, no display named")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland", "DISPLAY=:0"}
        << QByteArray("there is no display to open the window on");
    // Qt's platform plugin fails: it would abort. FREE stands for a display number no X server
    // uses.
    QTest::newRow("a display that is not there")
        << QStringList{} << QStringList{"DISPLAY=:FREE"}
        << QByteArray("periodix: cannot open the window: its window system could not be started "
                      "(DISPLAY=:FREE, WAYLAND_DISPLAY unset); the command words work without one");
    // DISPLAY has a value so that the run gets past the check for a named display and fails at
    // loading the platform instead. Whether a server answers at :0 makes no difference.
    QTest::newRow("a platform that is not there")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=nowhere", "DISPLAY=:0"}
        << QByteArray("its window system could not be started");
    // The one row that opens a window, and so the one that needs --quit-after-start to end by
    // itself.
    QTest::newRow("-platform offscreen needs no display")
        << QStringList{"-platform", "offscreen", "--quit-after-start"} << QStringList{}
        << QByteArray();
}

// Ends with status 1 and one line, before any file is touched; no abort, no core file.
void TestStart::noDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, said);
    // The number is put into both the environment and the expected message, since the message
    // quotes DISPLAY. With 93 free, DISPLAY=:FREE becomes DISPLAY=:93 in both.
    if (environment.join(u' ').contains(QStringLiteral(":FREE"))) {
        const std::optional<int> free = freeDisplay();
        if (!free)
            QSKIP("every display number from :93 to :199 is in use here");
        environment.replaceInStrings(QStringLiteral(":FREE"), QStringLiteral(":%1").arg(*free));
        said.replace(":FREE", ":" + QByteArray::number(*free));
    }
    Sandbox sandbox;
    // Splits at the first equals sign only; any further one stays in the value.
    for (const QString& variable : environment)
        sandbox.set(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    const QString started = sandbox.path(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(started));
    const Finished finished = sandbox.run(arguments, started);
    if (said.isEmpty()) {
        QVERIFY2(finished.status == 0, finished.err.constData());
        // The start without a display has to be a complete one, which shows in the holiday file
        // saved as the program ends.
        QVERIFY(QFileInfo::exists(sandbox.home() +
                                  QStringLiteral("/.local/share/periodix/holidays.dat")));
        return;
    }
    // An abort inside Qt would leave the status at -1, so this also tells an orderly refusal from
    // a crash.
    QCOMPARE(finished.status, 1);
    QVERIFY2(finished.err.contains(said), finished.err.constData());
    // One newline in all, and that one right after a full stop at the very end: together the two
    // checks allow exactly one finished line, with no extra message from Qt before or after it.
    QCOMPARE(finished.err.count('\n'), 1);
    QVERIFY(finished.err.endsWith(".\n"));
    QCOMPARE(finished.out, QByteArray());
    // Neither folder may hold anything, hidden entries included: the refusal has to come before
    // the data folder in the home folder is made.
    for (const QString& folder : {started, sandbox.home()})
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
}

// The present column is what memo1.txt holds beforehand, empty for no such file. The problems
// column gives the beginnings of the expected messages, in order. The memo1 and memo2 columns are
// the contents afterwards, empty where no file is to appear.
void TestStart::dataFolder_data() {
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QByteArray>("present");
    QTest::addColumn<bool>("fileInTheWay");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<QByteArray>("memo1");
    QTest::addColumn<QByteArray>("memo2");
    // Source "a" ships both texts, "b" only memo2.txt.
    QTest::newRow("new folder gets both texts")
        << QStringList{"a"} << QByteArray() << false << true << QStringList{}
        << QByteArray("shipped 1\r\n") << QByteArray("shipped 2\r\n");
    QTest::newRow("a text already there is kept")
        << QStringList{"a"} << QByteArray("mine\r\n") << false << true << QStringList{}
        << QByteArray("mine\r\n") << QByteArray("shipped 2\r\n");
    // Source b comes first but has only memo2.txt, so memo2.txt is its "other 2" while memo1.txt
    // is taken from a. The search goes text by text and doesn't settle on one source for both.
    QTest::newRow("each text from the first source holding it")
        << QStringList{"b", "a"} << QByteArray() << false << true << QStringList{}
        << QByteArray("shipped 1\r\n") << QByteArray("other 2\r\n");
    QTest::newRow("texts not found: reported, folder usable")
        << QStringList{"empty"} << QByteArray() << false << true
        << QStringList{"Cannot find memo1.txt", "Cannot find memo2.txt"} << QByteArray()
        << QByteArray();
    QTest::newRow("a file in the way: reported and kept")
        << QStringList{"a"} << QByteArray() << true << false
        << QStringList{"Cannot create the folder"} << QByteArray() << QByteArray();
}

void TestStart::dataFolder() {
    QFETCH(QStringList, sources);
    QFETCH(QByteArray, present);
    QFETCH(bool, fileInTheWay);
    QFETCH(bool, usable);
    QFETCH(QStringList, problems);
    QFETCH(QByteArray, memo1);
    QFETCH(QByteArray, memo2);
    QTemporaryDir dir;
    const QDir root(dir.path());
    // Makes x/y but not the periodix folder below it, so that prepareDataFolder() has to create
    // that one itself.
    for (const char* name : {"a", "b", "empty", "x/y"})
        QVERIFY(root.mkpath(QString::fromLatin1(name)));
    write(root.filePath("a/memo1.txt"), "shipped 1\r\n");
    write(root.filePath("a/memo2.txt"), "shipped 2\r\n");
    write(root.filePath("b/memo2.txt"), "other 2\r\n");
    const QString folder = root.filePath(QStringLiteral("x/y/periodix"));
    // A plain file under the very name the folder should get, so the folder can't be created.
    if (fileInTheWay)
        write(folder, "not a folder");
    if (!present.isEmpty()) {
        QVERIFY(root.mkpath(folder));
        write(folder + QStringLiteral("/memo1.txt"), present);
    }
    QStringList sourceFolders;
    for (const QString& source : sources)
        sourceFolders << root.filePath(source);

    const periodix::FolderSetup setup = periodix::prepareDataFolder(folder, sourceFolders);
    QCOMPARE(setup.usable, usable);
    // Compared before the loop, which uses the same index in both lists.
    QCOMPARE(setup.problems.size(), problems.size());
    for (int i = 0; i < problems.size(); ++i)
        QVERIFY2(setup.problems[i].startsWith(problems[i]), qPrintable(setup.problems[i]));
    // This row expects one problem, so element 0 exists. The message must name the path, and the
    // file in the way must keep its contents. No text can lie below a plain file, so the test ends
    // here.
    if (fileInTheWay) {
        QVERIFY(setup.problems[0].contains(folder));
        QCOMPARE(readAll(folder), QByteArray("not a folder"));
        return;
    }
    QCOMPARE(readAll(folder + QStringLiteral("/memo1.txt")), memo1);
    QCOMPARE(readAll(folder + QStringLiteral("/memo2.txt")), memo2);
    // Counts the texts that were expected: 2 in most rows, 0 where no source has them. This
    // catches an empty file created in place of a missing text, which readAll() can't tell from no
    // file.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), int(!memo1.isEmpty() + !memo2.isEmpty()));
}

// An empty language asks for the texts as written, from the files without a language ending. Only
// memo1.txt is ever there beforehand, so memo2.txt shows in each row what a new copy gets.
void TestStart::shippedTextsInTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("present"); // memo1.txt in the folder before; empty: none
    QTest::addColumn<bool>("link");          // memo1.txt a link to the shipped text instead
    QTest::addColumn<QByteArray>("memo1");
    QTest::addColumn<QByteArray>("memo2");
    // The source ships memo1.txt in English, German and Japanese, memo2.txt in English and
    // German only.
    const QByteArray en = "Instruction\r\n", de = "Anleitung\r\n", ja = "説明\r\n";
    const QByteArray conditions = "Conditions\r\n", bedingungen = "Bedingungen\r\n";
    QTest::newRow("new folder, German") << "de" << QByteArray() << false << de << bedingungen;
    QTest::newRow("new folder, Japanese; a text not translated comes as written")
        << "ja" << QByteArray() << false << ja << conditions;
    QTest::newRow("new folder, as written") << "" << QByteArray() << false << en << conditions;
    QTest::newRow("new folder, a language nothing is translated into")
        << "fr" << QByteArray() << false << en << conditions;
    QTest::newRow("the shipped English becomes German") << "de" << en << false << de << bedingungen;
    // The folder's copy ends in LF and the shipped text in CR LF. It still counts as unchanged and
    // is replaced by the German one.
    QTest::newRow("line ends aside, still the shipped text")
        << "de" << QByteArray("Instruction\n") << false << de << bedingungen;
    QTest::newRow("the shipped German becomes Japanese") << "ja" << de << false << ja << conditions;
    // Even a lone CR counts as a line end here, so this is still the shipped German text and goes
    // back to English.
    QTest::newRow("the shipped German becomes English again")
        << "" << QByteArray("Anleitung\r") << false << en << conditions;
    // The LF must survive: a text already in the wanted language is not rewritten just to restore
    // the shipped CR LF.
    QTest::newRow("already in the language: left as it is")
        << "de" << QByteArray("Anleitung\n") << false << QByteArray("Anleitung\n") << bedingungen;
    QTest::newRow("the user's own text is kept")
        << "de" << QByteArray("Instruction\r\nMy note\r\n") << false
        << QByteArray("Instruction\r\nMy note\r\n") << bedingungen;
    // Only line ends are forgiven. A single blank before one makes the text differ from the
    // shipped one, so it is kept even though it stays in English.
    QTest::newRow("one blank more makes it the user's")
        << "de" << QByteArray("Instruction \r\n") << false << QByteArray("Instruction \r\n")
        << bedingungen;
    // Replaced, it would be written through the link into the program's own files.
    QTest::newRow("a link to the shipped text is kept")
        << "de" << QByteArray() << true << en << bedingungen;
}

// The instruction and the conditions of use in the windows' language: a folder gets them so, and
// a text that is still exactly as shipped, in whatever language, follows the language.
void TestStart::shippedTextsInTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QByteArray, present);
    QFETCH(bool, link);
    QFETCH(QByteArray, memo1);
    QFETCH(QByteArray, memo2);
    QTemporaryDir dir;
    const QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("shipped")));
    QVERIFY(root.mkpath(QStringLiteral("folder")));
    const QString shipped = root.filePath(QStringLiteral("shipped"));
    const QString folder = root.filePath(QStringLiteral("folder"));
    write(shipped + "/memo1.txt", "Instruction\r\n");
    write(shipped + "/memo1_de.txt", "Anleitung\r\n");
    write(shipped + "/memo1_ja.txt", "説明\r\n");
    write(shipped + "/memo2.txt", "Conditions\r\n");
    write(shipped + "/memo2_de.txt", "Bedingungen\r\n");
    if (!present.isEmpty())
        write(folder + "/memo1.txt", present);
    if (link)
        QVERIFY(QFile::link(shipped + "/memo1.txt", folder + "/memo1.txt"));

    // Expects no problem in any row, so a missing translation, such as memo2.txt in Japanese, is
    // not reported when the text as written can stand in.
    QCOMPARE(periodix::copyShippedTexts(folder, {shipped}, language), QStringList());
    QCOMPARE(readAll(folder + "/memo1.txt"), memo1);
    QCOMPARE(readAll(folder + "/memo2.txt"), memo2);
    // In the link row the link itself must still be there; elsewhere a real copy is required, not
    // a link to the shipped file.
    QCOMPARE(QFileInfo(folder + "/memo1.txt").isSymLink(), link);
    // Had the German text been written through the link, it would have ended up in this file.
    QCOMPARE(readAll(shipped + "/memo1.txt"), QByteArray("Instruction\r\n"));
    // The translations arrive under the plain names: no memo1_de.txt and no temporary file may be
    // left beside them.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"memo1.txt", "memo2.txt"}));
}

// The built program, started in a new folder, gives it the texts in the language of the system's
// locale, and turns them to another language when the locale changes, the user's own text
// aside.
void TestStart::newFolderInTheSystemsLanguage() {
    Sandbox sandbox;
    sandbox.set(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString data = sandbox.home() + QStringLiteral("/.local/share/periodix/");
    const QString shipped = QStringLiteral(PERIODIX_SHIPPED "/");
    // The sandbox starts with no locale variables, so LANG alone sets the language. A failed check
    // in this lambda leaves only the lambda, not the test; the comparisons after each call still
    // run.
    const auto startIn = [&](const char* lang) {
        sandbox.set(QStringLiteral("LANG"), QString::fromLatin1(lang));
        const Finished finished = sandbox.run({"--quit-after-start"}, sandbox.home());
        QVERIFY2(finished.status == 0, finished.err.constData());
    };

    startIn("de_DE.UTF-8");
    QCOMPARE(readAll(data + "memo1.txt"), readAll(shipped + "memo1_de.txt"));
    QCOMPARE(readAll(data + "memo2.txt"), readAll(shipped + "memo2_de.txt"));
    // Comparing two files that are both missing would pass, as readAll() gives empty arrays for
    // them. A known beginning proves that a real German text was copied.
    QVERIFY(readAll(data + "memo1.txt").startsWith("PERIODIX – KURZANLEITUNG"));

    // One added line makes this the user's text, which must then outlast both later changes of
    // language, while the untouched memo1.txt follows each of them.
    const QByteArray own = readAll(data + "memo2.txt") + "Meine Notiz.\r\n";
    write(data + "memo2.txt", own);
    startIn("ja_JP.UTF-8");
    QCOMPARE(readAll(data + "memo1.txt"), readAll(shipped + "memo1_ja.txt"));
    QCOMPARE(readAll(data + "memo2.txt"), own);

    // The C locale names no language, so memo1.txt turns from Japanese back to the text as
    // written.
    startIn("C");
    QCOMPARE(readAll(data + "memo1.txt"), readAll(shipped + "memo1.txt"));
    QCOMPARE(readAll(data + "memo2.txt"), own);
}

void TestStart::oneHolidayListWhereverStarted_data() {
    QTest::addColumn<QString>("dataHome"); // XDG_DATA_HOME, below the sandbox; empty: unset
    QTest::addColumn<QString>("dataFolder");
    QTest::newRow("the data folder in the home folder")
        << QString() << QStringLiteral("home/.local/share/periodix");
    QTest::newRow("XDG_DATA_HOME set") << QStringLiteral("data") << QStringLiteral("data/periodix");
}

// From a scratch home: a holiday added by the command line in one folder is counted and listed
// by the command line in another and kept by the window started as the menu starts it, and none
// of them writes into the folder it was started in; --folder keeps a list of its own.
void TestStart::oneHolidayListWhereverStarted() {
    QFETCH(QString, dataHome);
    QFETCH(QString, dataFolder);
    Sandbox sandbox;
    sandbox.set(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!dataHome.isEmpty())
        sandbox.set(QStringLiteral("XDG_DATA_HOME"), sandbox.path(dataHome));
    const QString a = sandbox.path(QStringLiteral("home/a"));
    const QString b = sandbox.path(QStringLiteral("home/b"));
    QVERIFY(QDir().mkpath(a));
    QVERIFY(QDir().mkpath(b));
    const QString list = sandbox.path(dataFolder + QStringLiteral("/holidays.dat"));
    const auto noFiles = [](const QString& folder) {
        // Lists folders and hidden entries as well as files, so an empty result means that nothing
        // at all was left there.
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };

    // No holiday file yet: said once, and counted without.
    const QByteArray note =
        "there is no holiday file \"" + list.toUtf8() + "\"; counting without the holiday list\n";
    Finished finished = sandbox.run({"count", "2026-12-21", "2026-12-31"}, b);
    QCOMPARE(finished.status, 0);
    // An exact comparison, so the note must appear once and nothing else may be said.
    QCOMPARE(finished.err, "periodix count: " + note);
    QCOMPARE(finished.out,
             sandbox.run({"count", "2026-12-21", "2026-12-31", "--no-holidays"}, b).out);
    // Both end dates count: 21 to 31 December is 11 days.
    QVERIFY2(finished.out.startsWith("Days: 11 "), finished.out.constData());
    // The date pairs come through standard input. 21 December 2026 is a Monday, so the first range
    // has 5 + 4 = 9 weekdays from Monday to Friday, and the second, one full week, has 5. The note
    // still comes once, not once for each line.
    finished = sandbox.run({"count", "--batch", "--weekdays", "Mon-Fri"}, b,
                           "2026-12-21,2026-12-31\n2026-12-14,2026-12-20\n");
    QCOMPARE(finished.status, 0);
    QCOMPARE(finished.out, QByteArray("9\n5\n"));
    QCOMPARE(finished.err, "periodix count: " + note);
    // Counting only reads: it must not leave an empty holiday list behind.
    QVERIFY(!QFile::exists(list));

    // Added in one folder,
    finished = sandbox.run({"holidays", "add", "2026-12-25", "Christmas"}, a);
    QCOMPARE(finished.err,
             QByteArray("Added 2026-12-25 \"Christmas\"; the list holds 1 holiday.\n"));
    QCOMPARE(finished.status, 0);
    // Kept as bytes, to show later that neither the window's saving nor the work on another list
    // changes the file.
    const QByteArray added = readAll(list);
    QVERIFY(!added.isEmpty());
    // counted and listed in another,
    finished = sandbox.run({"count", "2026-12-21", "2026-12-31", "--weekdays", "Mon-Fri"}, b);
    QCOMPARE(finished.err, QByteArray());
    // The line of weekdays still includes the holiday: 2 + 2 + 2 + 2 + 1 = 9. Christmas, a Friday,
    // is then taken off the total, which leaves 8.
    QCOMPARE(finished.out, QByteArray("Days: 8 (2026-12-21 to 2026-12-31)\n"
                                      "Mon 2  Tue 2  Wed 2  Thu 2  Fri 1  Sat 0  Sun 0\n"
                                      "Holidays met: 1\n"
                                      "  2026-12-25  Christmas  (stored as 2026-12-25)\n"));
    QCOMPARE(sandbox.run({"holidays", "list"}, b).out, QByteArray("2026-12-25  Christmas\n"));
    // and kept by the window started from the menu, which saves it again as it ends.
    finished = sandbox.run({"--user-data", "--quit-after-start"}, sandbox.home());
    QVERIFY2(finished.status == 0, finished.err.constData());
    QCOMPARE(readAll(list), added);
    for (const QString& name : kSaved)
        QVERIFY2(QFile::exists(sandbox.path(dataFolder + "/" + name)), qPrintable(name));
    // Files only, as a, b and perhaps .local are folders that belong here.
    QCOMPARE(QDir(sandbox.home()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(noFiles(a), QStringList());
    QCOMPARE(noFiles(b), QStringList());

    // --folder, before or after the command word: a list of its own, its folder made.
    finished = sandbox.run({"--folder", "mine", "holidays", "add", "2026-10-03", "Unity", "-q"}, a);
    QVERIFY2(finished.status == 0, finished.err.constData());
    finished = sandbox.run({"holidays", "add", "2026-05-01", "Labour Day", "--folder", "mine"}, a);
    // The second holiday makes 2, which proves that --folder before and after the command word led
    // to the same list, home/a/mine.
    QCOMPARE(finished.err,
             QByteArray("Added 2026-05-01 \"Labour Day\"; the list holds 2 holidays.\n"));
    // An absolute path, because the next runs start in b, where a plain "mine" would mean another
    // folder.
    const QString mine = QDir(a).filePath(QStringLiteral("mine"));
    // Sorted by date, not in the order of adding: the October holiday went in first.
    QCOMPARE(sandbox.run({"holidays", "list", "--folder=" + mine}, b).out,
             QByteArray("2026-05-01  Labour Day\n2026-10-03  Unity\n"));
    finished = sandbox.run({"--folder", mine, "count", "2026-01-01", "2026-12-31"}, b);
    // 2026 has 365 days, less the two holidays, which gives 363.
    QVERIFY2(finished.out.startsWith("Days: 363 ") &&
                 finished.out.endsWith("Holidays met: 2\n"
                                       "  2026-05-01  Labour Day  (stored as 2026-05-01)\n"
                                       "  2026-10-03  Unity  (stored as 2026-10-03)\n"),
             finished.out.constData());
    // The window in that folder keeps its list; the data folder's list is as it was.
    finished = sandbox.run({"--folder", mine, "--quit-after-start"}, b);
    QVERIFY2(finished.status == 0, finished.err.constData());
    // Hidden entries are listed too, so a lock file left behind after the window closed would fail
    // this.
    QCOMPARE(noFiles(mine), (QStringList{"holidays.dat", "memo1.txt", "memo2.txt"}));
    QCOMPARE(sandbox.run({"holidays", "list"}, b).out, QByteArray("2026-12-25  Christmas\n"));
    QCOMPARE(sandbox.run({"holidays", "list", "--folder", mine}, b).out,
             QByteArray("2026-05-01  Labour Day\n2026-10-03  Unity\n"));
    QCOMPARE(readAll(list), added);
    // The folder mine was asked for with --folder; nothing else may have been made here.
    QCOMPARE(noFiles(a), QStringList{"mine"});
    QCOMPARE(noFiles(b), QStringList());
}

// A folder the program may not write in is no reason to refuse to count: the window opens, says
// why the holidays there cannot be locked (and so not saved), and leaves every file as it is.
void TestStart::readOnlyFolder() {
    Sandbox sandbox;
    const QString folder = sandbox.path(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(folder));
    // The length is given because the data holds zero bytes; without it the array would end at the
    // first of them.
    const QByteArray holidays("\x01\0\0\0\0\0\0\0\0\xaa\xe6\x40\x04\0\0\0Test", 20);
    for (const QString& name : kSaved)
        write(folder + QLatin1Char('/') + name, name == kSaved[0] ? holidays : "text\r\n");
    // Lies outside the shared folder, which soon takes no new files. It must exist beforehand, as
    // the child opens it without creating it.
    const QString errors = sandbox.path(QStringLiteral("errors.txt"));
    write(errors, QByteArray());
    // Open to the ordinary user the program runs as; the folder itself read-only for all.
    QVERIFY(QFile::setPermissions(sandbox.path(QStringLiteral(".")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadOther | QFile::ExeOther));
    QVERIFY(QFile::setPermissions(errors, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                              QFile::WriteOther));
    // Has to come after the files are written, since the owner loses the right to write here as
    // well. The execute permission stays, as without it the files in the folder could not be
    // reached.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                              QFile::ExeOther));

    const QByteArray program = PERIODIX_PROGRAM;
    const QByteArray where = QFile::encodeName(folder);
    const QByteArray errorFile = QFile::encodeName(errors);
    // Run as root, the program is run as nobody, who must be able to reach it and the folder:
    // not so when a folder on the way is closed to other users.
    if (::geteuid() == 0 && periodix::test::asOrdinaryUser([&] {
                                // Asked as the ordinary user, because root would pass nearly every
                                // such check. The program must be executable, the folder open to
                                // listing and entering, and the error file writable; if one of
                                // these fails, the test is skipped.
                                return ::access(program.constData(), X_OK) == 0 &&
                                               ::access(where.constData(), R_OK | X_OK) == 0 &&
                                               ::access(errorFile.constData(), W_OK) == 0
                                           ? 0
                                           : 1;
                            }) != 0)
        QSKIP("the user nobody cannot reach the program or the test's folder here");
    // These byte arrays live until the child has ended, and the child merely passes on pointers
    // into its own copy of them.
    const QByteArray home = "HOME=" + QFile::encodeName(sandbox.home());
    // Empties the output buffers first, so that the child doesn't inherit a copy of text the test
    // has yet to print.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The error file is opened and the folder entered before the user is changed.
        const int err = ::open(errorFile.constData(), O_WRONLY);
        // Leaves by _exit() on every failure: an ordinary return would run the destructors in the
        // child as well, and the sandbox's would delete the folder the parent is still using.
        if (err < 0 || ::dup2(err, STDERR_FILENO) < 0 || ::chdir(where.constData()) != 0)
            ::_exit(125);
        // The groups and the group id go first, since after setuid() the process no longer has the
        // right to change them. Without root the program simply runs as the user who started the
        // test.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(125);
        char* const arguments[] = {const_cast<char*>("periodix"), const_cast<char*>("--folder"),
                                   const_cast<char*>(where.constData()),
                                   const_cast<char*>("--quit-after-start"), nullptr};
        // The whole environment of the program; nothing of the test's own is passed on. If
        // execve() returns at all it has failed, and the child ends with 126, apart from the 125
        // for a failed preparation.
        char* const environment[] = {const_cast<char*>(home.constData()),
                                     const_cast<char*>("QT_QPA_PLATFORM=offscreen"), nullptr};
        ::execve(program.constData(), arguments, environment);
        ::_exit(126);
    }
    int status = 0;
    // Waits for the end of the child before reading the error file, so the text is complete.
    QCOMPARE(::waitpid(child, &status, 0), child);
    const QByteArray said = readAll(errors);
    // The exit status may only be read after a normal end, so that is checked first. The window
    // has to open and close with status 0 despite the folder.
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, said.constData());
    QVERIFY2(said.contains("The holidays of " + where +
                           " cannot be locked: there is no "
                           "permission to create .periodix.lock there."),
             said.constData());
    QCOMPARE(readAll(folder + QStringLiteral("/holidays.dat")), holidays);
    // Exactly the three files, hidden entries included, so neither a lock file nor a temporary one
    // was made.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             kSaved);
}

// The test itself needs no window system, as the windows belong to the programs it starts. The moc
// file is included below because the class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestStart)
#include "test_start.moc"
