/*
 * Tests the About window: its layout, the two texts it loads from memo1.txt and memo2.txt and
 * saves again, its launch buttons, and how it opens and closes. Most tests put files into a
 * fixture's folder, start the windows, look at AboutBox, stop the windows and compare what lies in
 * the folder afterwards. Loading happens in start() and saving in stop(), so files must be
 * prepared before the one and read after the other. Failures to load or save are seen through the
 * messages the fixture collects. Data functions supply the rows, and tests that wait on the modal
 * box act from timers inside its loop.
 */
#include "file_size_limit.h"
#include "forms/forms_resources.h"
#include "platform/bit_btn.h"
#include "platform/label.h"
#include "platform/memo.h"
#include "window_fixture.h"
#include <QDesktopServices>
#include <QGroupBox>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <unistd.h>

using namespace periodix::test;

namespace {

// Usable only between start() and stop(), while AboutBox exists. A wrong name or type ends the
// whole run through control().
template <typename T = QWidget> T* about(const QString& name) {
    return control<T>(AboutBox, name);
}
TMemo* memo1() {
    return about<TMemo>("Memo1");
}
TMemo* memo2() {
    return about<TMemo>("Memo2");
}
// What a memo shows, with its paragraphs joined by LF and nothing else altered.
QString shown(const TMemo* memo) {
    // toRawText keeps a no-break space as it is, where toPlainText would turn it into a plain
    // blank and hide a difference from the file.
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}
// For a memo's text, whose every CR starts a CR LF break.
QString expectedShown(const QByteArray& bytes) {
    // Dropping the CRs turns each CR LF into the single LF that shown() gives: "a\r\nb" becomes
    // "a\nb".
    return QString::fromLocal8Bit(bytes).remove(QLatin1Char('\r'));
}

// Stands in for the desktop's browser and mail program: records every address opened.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder() {
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // The handlers are taken back here, so that no later address is sent to a destroyed recorder.
    ~UrlRecorder() override {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }

private:
    // An address with another scheme would not be recorded and would go to the real desktop.
    static constexpr const char* kSchemes[] = {"http", "https", "mailto", "file"};
};

void replaceByFolder(const WindowFixture& fixture, const QString& name) {
    // The result needs no check of its own: if the file is still there, mkdir fails and the next
    // line reports it.
    QFile::remove(fixture.path(name));
    QVERIFY(QDir().mkdir(fixture.path(name)));
}

QStringList leftovers(const WindowFixture& fixture) {
    // The folder is found through the path of a made-up file in it, which need not exist.
    const QDir dir = QFileInfo(fixture.path(QStringLiteral("x"))).dir();
    // Folders are listed too, since some rows put one in a file's place. QDir sorts by name by
    // default, so callers can compare with a fixed list.
    return dir.entryList({QStringLiteral("memo*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
}

// What spoils a text file before start-up or shutdown.
enum class Spoil { Folder, NamedPipe, NoPermission, Huge, ManyBreaks, SizeLimit };

} // namespace

// Lets QtTest store a Spoil in a table column. It has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Spoil)

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this after each row, failed or not. By then the row's fixture, a local of the
    // test function, is already destroyed.
    void cleanup() { restoreWindowState(); }
    void layout_data();
    void layout();
    void windowAndPictures();
    void memoFilesRoundTrip_data();
    void memoFilesRoundTrip();
    void longTextIsShownInPieces_data();
    void longTextIsShownInPieces();
    void missingFilesAreCreated_data();
    void missingFilesAreCreated();
    void unreadableFileStopsLoading_data();
    void unreadableFileStopsLoading();
    void unwritableFileStopsSaving_data();
    void unwritableFileStopsSaving();
    void launchButtonsOpenTheirAddresses_data();
    void launchButtonsOpenTheirAddresses();
    void aboutButtonShowsTheBoxModally_data();
    void aboutButtonShowsTheBoxModally();
};

// Each row is tagged with a control's object name, and layout() looks the control up by that tag.
// Places are relative to the parent named in the row.
void TestAbout::layout_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("bold");

    const QString box = QStringLiteral("TAboutBox");
    const QString home = QStringLiteral("Home page: " PERIODIX_HOME_PAGE);
    const QString contact = QStringLiteral("Contact: " PERIODIX_CONTACT);
    QTest::newRow("Panel1") << box << QRect(0, 0, 313, 89) << "" << false;
    QTest::newRow("ProgramIcon") << "Panel1" << QRect(2, 2, 87, 83) << "" << false;
    QTest::newRow("ProductName") << "Panel1" << QRect(96, 8, 126, 13) << "Product Name: Periodix"
                                 << false;
    QTest::newRow("Version") << "Panel1" << QRect(96, 24, 106, 13) << "Version: 1.0 May 2001"
                             << false;
    QTest::newRow("Author") << "Panel1" << QRect(96, 40, 123, 13)
                            << "Author: the Periodix developers" << false;
    QTest::newRow("Comments") << "Panel1" << QRect(96, 56, 81, 13) << "Comments: None" << false;
    QTest::newRow("Panel2") << box << QRect(320, 0, 385, 89) << "" << false;
    QTest::newRow("BitBtn2") << "Panel2" << QRect(8, 32, 369, 22) << home << true;
    QTest::newRow("BitBtn3") << "Panel2" << QRect(8, 56, 369, 23) << contact << true;
    QTest::newRow("GroupBox1") << box << QRect(0, 96, 313, 297) << "Short instruction" << false;
    // "Memo1" is the text the memo starts with: the fixture's folder is empty, so no file replaces
    // it. The same holds for Memo2.
    QTest::newRow("Memo1") << "GroupBox1" << QRect(8, 16, 297, 273) << "Memo1" << true;
    QTest::newRow("GroupBox2") << box << QRect(328, 176, 369, 177) << "Conditions of use" << false;
    QTest::newRow("Memo2") << "GroupBox2" << QRect(8, 16, 353, 153) << "Memo2" << true;
    QTest::newRow("BitBtn5") << box << QRect(328, 360, 369, 33) << "Cancel" << true;
}

void TestAbout::layout() {
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(bool, bold);
    WindowFixture fixture;
    fixture.start();
    QWidget* widget = about(QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    // Labels are measured loosely, other controls exactly. ProductName, planned as 126 by 13,
    // passes at 140 by 13 but not at 126 by 26; Comments, which wraps, passes at 81 by 26 but not
    // at 90 by 13.
    if (auto* label = qobject_cast<TLabel*>(widget)) {
        // A caption label may grow, to the right or (word-wrapped) downwards, to show its
        // whole caption in a wider font than the one the layout was measured in.
        QCOMPARE(label->pos(), place.topLeft());
        QVERIFY(label->width() >= place.width() && label->height() >= place.height());
        QVERIFY(label->wordWrap() ? label->width() == place.width()
                                  : label->height() == place.height());
        // The label must also have room for its caption in the font in use: enough height at its
        // width if it wraps, enough width if not.
        if (label->wordWrap())
            QVERIFY(label->heightForWidth(label->width()) <= label->height());
        else
            QVERIFY(label->sizeHint().width() <= label->width());
        // Growth ends at the parent's frame: a label that reaches beyond it would be cut off.
        QVERIFY(label->parentWidget()->contentsRect().contains(label->geometry()));
    } else {
        QCOMPARE(widget->geometry(), place);
    }
    QCOMPARE(widget->font().bold(), bold);
    QVERIFY(!widget->accessibleName().isEmpty());
    // Stays empty for the panels, which have no caption, and for ProgramIcon, a label that carries
    // a picture and no text. Both match the empty caption of their rows.
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        text = group->title();
    else if (auto* memo = qobject_cast<TMemo*>(widget))
        text = shown(memo);
    QCOMPARE(text, caption);
}

void TestAbout::windowAndPictures() {
    WindowFixture fixture;
    fixture.start();
    QCOMPARE(AboutBox->windowTitle(), QStringLiteral("About"));
    QCOMPARE(AboutBox->size(), QSize(708, 402));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    QCOMPARE(AboutBox->minimumSize(), AboutBox->maximumSize());
    const Qt::WindowFlags flags = AboutBox->windowFlags();
    // The window type is a value within the flags and not a single bit, so it is masked out before
    // it is compared.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    for (const char* name : {"Panel1", "Panel2"}) {
        auto* panel = about<QFrame>(QString::fromLatin1(name));
        QCOMPARE(panel->frameShape(), QFrame::Box);
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
    }
    QVERIFY(about<TLabel>("Comments")->wordWrap());
    QVERIFY(memo1()->isReadOnly() && memo2()->isReadOnly());
    QCOMPARE(about<TBitBtn>("BitBtn5")->kind(), TBitBtn::Kind::Cancel);

    auto* icon = about<QLabel>("ProgramIcon");
    QVERIFY(icon->hasScaledContents());
    // The picture is larger than its 87 by 83 label, so it shows whole only because the contents
    // are scaled.
    QCOMPARE(icon->pixmap().size(), QSize(128, 128));
    const QList<QSize> sizes = periodix::programIcon().availableSizes();
    for (int size : {16, 32, 48, 64, 128})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
}

// "file" is what lies on disk, "text" what the memo must hold and write back. CR LF, a lone LF and
// a lone CR each count as one break and become CR LF. A missing final break is not added.
void TestAbout::memoFilesRoundTrip_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("mixed breaks, no final break")
        << QByteArray("one\r\ntwo\nthree\rfour") << QByteArray("one\r\ntwo\r\nthree\r\nfour");
    QTest::newRow("final LF") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("final CR LF kept") << QByteArray("a\r\n") << QByteArray("a\r\n");
    QTest::newRow("final lone CR") << QByteArray("a\r") << QByteArray("a\r\n");
    // Only CR followed by LF makes a pair. Here the LF is one break and the CR after it another,
    // so an empty line lies between a and b.
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
    // The first CR stands alone, and the second pairs with the LF.
    QTest::newRow("CR CR LF is two breaks") << QByteArray("a\r\r\nb") << QByteArray("a\r\n\r\nb");
    QTest::newRow("only breaks") << QByteArray("\n\n\r") << QByteArray("\r\n\r\n\r\n");
    // An empty file gives an empty memo, unlike a missing file, which leaves the memo's starting
    // text.
    QTest::newRow("empty file") << QByteArray() << QByteArray();
    // The literals are split because a hex escape takes in each hex digit that follows: written
    // together, \xBC and the f of "fung" would be read as one escape.
    QTest::newRow("UTF-8 text") << QByteArray("Pr\xC3\xBC"
                                              "fung \xE2\x80\x93 ok\xC2\xA0!\n")
                                << QByteArray("Pr\xC3\xBC"
                                              "fung \xE2\x80\x93 ok\xC2\xA0!\r\n");
    // Bytes that form no valid UTF-8, down to the cut-off sequence at the end, must come back
    // unchanged. Saving from the decoded text on the screen would lose them.
    QTest::newRow("bytes invalid in UTF-8") << QByteArray("Gr\xFC\xDF"
                                                          "e\n\xC3(\xFF\xFE\r\xE2\x82")
                                            << QByteArray("Gr\xFC\xDF"
                                                          "e\r\n\xC3(\xFF\xFE\r\n\xE2\x82");
    QTest::newRow("tabs and trailing blanks")
        << QByteArray("\tx  \n  ") << QByteArray("\tx  \r\n  ");
}

void TestAbout::memoFilesRoundTrip() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);
    // Gives the two files different contents, so that a mix-up of the memos or their files would
    // show.
    const QByteArray prefix = "Conditions\n";
    WindowFixture fixture;
    fixture.write("memo1.txt", file);
    fixture.write("memo2.txt", prefix + file);
    fixture.start();
    QCOMPARE(memo1()->text(), text);
    QCOMPARE(memo2()->text(), "Conditions\r\n" + text);
    QCOMPARE(shown(memo1()), expectedShown(text));
    QCOMPARE(shown(memo2()), expectedShown("Conditions\r\n" + text));
    // The files are written as the windows are destroyed, so the folder is compared only after
    // this.
    fixture.stop();
    QCOMPARE(fixture.read("memo1.txt"), text);
    QCOMPARE(fixture.read("memo2.txt"), "Conditions\r\n" + text);

    // A second run changes nothing more.
    fixture.start();
    fixture.stop();
    QCOMPARE(fixture.read("memo1.txt"), text);
    QCOMPARE(fixture.read("memo2.txt"), "Conditions\r\n" + text);
    QCOMPARE(fixture.messages, QStringList());
    // Exactly the two files: a temporary file left by saving, with a name that begins with "memo",
    // would appear here.
    QCOMPARE(leftovers(fixture), QStringList({"memo1.txt", "memo2.txt"}));
}

// "linesBroken" marks texts with a line too long to be laid out whole, in which the box puts extra
// breaks. These belong to the display only.
void TestAbout::longTextIsShownInPieces_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("linesBroken");
    QByteArray lines;
    for (int i = 1; i <= 50000; ++i)
        lines += "line " + QByteArray::number(i) + "\n";
    QTest::newRow("50000 lines") << lines << false;
    QTest::newRow("one line of 300000 bytes") << QByteArray(300000, 'x') + "\nend" << true;
    // Cut at the last blank within 2000 characters, a line holds 333 words of 6 characters, 1998
    // in all, which meets the test's demand for more than 1990.
    QTest::newRow("one line of 300000 bytes in words")
        << QByteArray("words ").repeated(50000) + "\nend\n"
        << true;
}

// A long text: start-up puts only its beginning into the box, and the rest follows while the
// About window is open. The text itself is whole all along, and is saved whole.
void TestAbout::longTextIsShownInPieces() {
    QFETCH(QByteArray, file);
    QFETCH(bool, linesBroken);
    QByteArray text = file;
    // The files of these rows hold LF breaks only, so a plain replacement gives the normalised
    // text.
    text.replace("\n", "\r\n");
    WindowFixture fixture;
    fixture.write("memo2.txt", file);
    fixture.start();
    QCOMPARE(memo2()->text(), text);
    QVERIFY(!memo2()->showsWholeText());
    const QString beginning = shown(memo2());
    QVERIFY(!beginning.isEmpty());
    // Compared without breaks, because the box may already have broken a long line that the text
    // holds in one piece.
    QVERIFY(expectedShown(text)
                .remove(QLatin1Char('\n'))
                .startsWith(QString(beginning).remove(QLatin1Char('\n'))));
    QVERIFY(beginning.size() <= TMemo::kShownAtOnce);

    // This BitBtn2 is the main window's button that opens the About box, not the home page button
    // of the same name. The rest of the text arrives in the box's event loop, so the wait has to
    // run inside it.
    const QPointer<QWidget> box =
        driveModal([] { control<TBitBtn>(Form1, "BitBtn2")->click(); },
                   [](QWidget*) { QTRY_VERIFY_WITH_TIMEOUT(memo2()->showsWholeText(), 60000); });
    QCOMPARE(box.data(), static_cast<QWidget*>(AboutBox));
    // The box shows every character, in lines short enough to lay out.
    const QStringList lines = shown(memo2()).split(QLatin1Char('\n'));
    // Joined without breaks, the pieces must give the whole text, whatever extra breaks were put
    // in.
    QCOMPARE(lines.join(QString()), expectedShown(text).remove(QLatin1Char('\n')));
    for (const QString& line : lines)
        QVERIFY(line.size() <= 2000);
    if (!linesBroken)
        QCOMPARE(shown(memo2()), expectedShown(text));
    // Broken at the last blank within the length, where there is one.
    if (file.startsWith("words"))
        QVERIFY(lines.first().endsWith(QStringLiteral("words ")) && lines.first().size() > 1990);
    QVERIFY(memo2()->isReadOnly());
    fixture.stop();
    // The saved text has the file's own breaks and none of those added for display.
    QCOMPARE(fixture.read("memo2.txt"), text);
    QCOMPARE(fixture.messages, QStringList());
}

// The case with both files present is left to memoFilesRoundTrip.
void TestAbout::missingFilesAreCreated_data() {
    QTest::addColumn<bool>("have1");
    QTest::addColumn<bool>("have2");
    QTest::newRow("neither file") << false << false;
    QTest::newRow("memo1.txt only") << true << false;
    QTest::newRow("memo2.txt only") << false << true;
}

void TestAbout::missingFilesAreCreated() {
    QFETCH(bool, have1);
    QFETCH(bool, have2);
    WindowFixture fixture;
    if (have1)
        fixture.write("memo1.txt", "Instruction\nhere");
    if (have2)
        fixture.write("memo2.txt", "Conditions\nhere");
    fixture.start();
    // A file that exists gives its text with CR LF breaks; a missing one leaves the memo its
    // starting text, which stop() then writes to a new file.
    const QByteArray text1 = have1 ? "Instruction\r\nhere" : "Memo1";
    const QByteArray text2 = have2 ? "Conditions\r\nhere" : "Memo2";
    QCOMPARE(memo1()->text(), text1);
    QCOMPARE(memo2()->text(), text2);
    QCOMPARE(shown(memo1()), expectedShown(text1));
    fixture.stop();
    QCOMPARE(fixture.read("memo1.txt"), text1);
    QCOMPARE(fixture.read("memo2.txt"), text2);
    QCOMPARE(fixture.messages, QStringList());
}

void TestAbout::unreadableFileStopsLoading_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("text1");
    QTest::addColumn<QByteArray>("text2");
    // memo1.txt holds "one\ntwo" and memo2.txt "three\nfour" unless the row spoils one of them.
    QTest::newRow("memo1.txt is a folder")
        << "memo1.txt" << Spoil::Folder << "Cannot open file memo1.txt" << QByteArray("Memo1")
        << QByteArray("Memo2");
    QTest::newRow("memo2.txt is a folder")
        << "memo2.txt" << Spoil::Folder << "Cannot open file memo2.txt" << QByteArray("one\r\ntwo")
        << QByteArray("Memo2");
    QTest::newRow("memo1.txt is a named pipe")
        << "memo1.txt" << Spoil::NamedPipe << "Cannot open file memo1.txt" << QByteArray("Memo1")
        << QByteArray("Memo2");
    QTest::newRow("memo1.txt not readable")
        << "memo1.txt" << Spoil::NoPermission << "Cannot open file memo1.txt" << QByteArray("Memo1")
        << QByteArray("Memo2");
    QTest::newRow("memo1.txt beyond capacity")
        << "memo1.txt" << Spoil::Huge << "Text exceeds memo capacity" << QByteArray("Memo1")
        << QByteArray("Memo2");
    QTest::newRow("memo1.txt beyond capacity once its breaks are CR LF")
        << "memo1.txt" << Spoil::ManyBreaks << "Text exceeds memo capacity" << QByteArray("Memo1")
        << QByteArray("Memo2");
    QTest::newRow("memo2.txt beyond capacity")
        << "memo2.txt" << Spoil::Huge << "Text exceeds memo capacity" << QByteArray("one\r\ntwo")
        << QByteArray("Memo2");
}

void TestAbout::unreadableFileStopsLoading() {
    QFETCH(QString, file);
    QFETCH(Spoil, spoil);
    QFETCH(QString, message);
    QFETCH(QByteArray, text1);
    QFETCH(QByteArray, text2);
    WindowFixture fixture;
    fixture.write("memo1.txt", "one\ntwo");
    fixture.write("memo2.txt", "three\nfour");
    switch (spoil) {
    case Spoil::Folder:
        replaceByFolder(fixture, file);
        break;
    case Spoil::NamedPipe:
        QVERIFY(QFile::remove(fixture.path(file)));
        // Opening a pipe that has no writer would block, so start-up has to recognise it and
        // refuse it without waiting.
        makeNamedPipe(fixture.path(file));
        break;
    case Spoil::NoPermission:
        // Permissions do not stop the superuser, so start-up would read the file and no message
        // would come.
        if (geteuid() == 0)
            QSKIP("the superuser reads any file");
        QVERIFY(QFile::setPermissions(fixture.path(file), QFileDevice::WriteOwner));
        break;
    case Spoil::Huge: {
        QFile huge(fixture.path(file));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // One byte beyond the capacity. Extending the file by resize saves building its contents
        // in memory.
        QVERIFY(huge.resize(TMemo::kCapacity + 1));
        break;
    }
    // Each LF grows to two bytes. With a capacity of 10 the file would have 6 bytes, which fits,
    // and the text 12, which does not.
    case Spoil::ManyBreaks:
        // Half the capacity and one more: within it as a file, beyond it with CR LF breaks.
        fixture.write(file, QByteArray(TMemo::kCapacity / 2 + 1, '\n'));
        break;
    case Spoil::SizeLimit:
        QFAIL("not a way to spoil a file before start-up");
    }
    // Read after the spoiling, so that these are the contents start-up meets. For a folder, a pipe
    // or a file that cannot be opened, read() gives an empty array.
    const QByteArray original1 = fixture.read("memo1.txt");
    const QByteArray original2 = fixture.read("memo2.txt");
    fixture.start();
    // One message only: after the first failure the other file is not tried.
    QCOMPARE(fixture.messages, QStringList({message}));
    QCOMPARE(memo1()->text(), text1);
    QCOMPARE(memo2()->text(), text2);
    QCOMPARE(shown(memo1()), expectedShown(text1));
    QCOMPARE(shown(memo2()), expectedShown(text2));
    // Start-up went on.
    QVERIFY(Form1->isVisible());
    QCOMPARE(Form1->CalcMode, 1);
    // Shutdown leaves a file whose text was never read as it was, instead of writing the
    // memo's initial text over it.
    fixture.stop();
    QCOMPARE(fixture.messages, QStringList({message}));
    // When memo2.txt is the spoiled one, memo1.txt was loaded and is saved with CR LF. When
    // memo1.txt is, it keeps its contents.
    QCOMPARE(fixture.read("memo1.txt"), file == "memo1.txt" ? original1 : QByteArray("one\r\ntwo"));
    // memo2.txt is loaded in none of the rows, so it keeps its single LF even where nothing is
    // wrong with it.
    QCOMPARE(fixture.read("memo2.txt"), original2);
    // The pipe must still be in place: saving has neither removed it nor put a regular file there.
    if (spoil == Spoil::NamedPipe)
        QVERIFY(QFileInfo(fixture.path(file)).exists() && !QFileInfo(fixture.path(file)).isFile());
}

// Saving follows the order of loading and ends at the first failure, so "written2" is false in
// each row, and "written1" is true only where memo2.txt is the one that fails.
void TestAbout::unwritableFileStopsSaving_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("written1");
    QTest::addColumn<bool>("written2");
    QTest::newRow("memo1.txt replaced by a folder")
        << "memo1.txt" << Spoil::Folder << "Cannot create file memo1.txt" << false << false;
    QTest::newRow("memo2.txt replaced by a folder")
        << "memo2.txt" << Spoil::Folder << "Cannot create file memo2.txt" << true << false;
    QTest::newRow("memo1.txt beyond the file size limit")
        << "memo1.txt" << Spoil::SizeLimit << "Cannot create file memo1.txt" << false << false;
}

void TestAbout::unwritableFileStopsSaving() {
    QFETCH(QString, file);
    QFETCH(Spoil, spoil);
    QFETCH(QString, message);
    QFETCH(bool, written1);
    QFETCH(bool, written2);
    // LF breaks, so a file written again is told apart by its CR LF breaks.
    QByteArray file1;
    // 3000 lines of "x\n" make 6000 bytes, and 9000 once the breaks are CR LF. The limit of 8000
    // used below lies between the two.
    for (int i = 0; i < 3000; ++i)
        file1 += "x\n";
    const QByteArray file2 = "three\nfour";
    WindowFixture fixture;
    fixture.write("memo1.txt", file1);
    fixture.write("memo2.txt", file2);
    fixture.start();
    QCOMPARE(fixture.messages, QStringList());

    if (spoil == Spoil::SizeLimit) {
        // The old memo1.txt fits, the new one with its CR LF breaks does not.
        const FileSizeLimit limit(8000);
        // Has to run inside this block: the limit ends with it, and the checks that follow work
        // without one.
        fixture.stop();
    } else {
        replaceByFolder(fixture, file);
        fixture.stop();
    }
    // The spoiling was done after start(), so this message comes from saving alone.
    QCOMPARE(fixture.messages, QStringList({message}));
    QVERIFY(AboutBox == nullptr && Form1 == nullptr); // shutdown went on

    QByteArray crlf1 = file1;
    crlf1.replace("\n", "\r\n");
    // Nothing is compared where memo1.txt has become a folder, as it has no contents to read.
    if (written1)
        QCOMPARE(fixture.read("memo1.txt"), crlf1);
    else if (spoil == Spoil::SizeLimit) // the failed write left the earlier text whole
        QCOMPARE(fixture.read("memo1.txt"), file1);
    // Unless it is a folder itself, memo2.txt must hold its earlier text with the LF break, since
    // saving never reached it.
    if (!(spoil == Spoil::Folder && file == "memo2.txt"))
        QCOMPARE(fixture.read("memo2.txt"), written2 ? QByteArray("three\r\nfour") : file2);
    // No half-written temporary file is left behind.
    QCOMPARE(leftovers(fixture), QStringList({"memo1.txt", "memo2.txt"}));
}

// The caption shows the bare contact address, while the address opened needs "mailto:" in front of
// it to reach the mail program.
void TestAbout::launchButtonsOpenTheirAddresses_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("address");
    QTest::newRow("home page") << "BitBtn2"
                               << "Home page: " PERIODIX_HOME_PAGE << PERIODIX_HOME_PAGE;
    QTest::newRow("contact") << "BitBtn3"
                             << "Contact: " PERIODIX_CONTACT << "mailto:" PERIODIX_CONTACT;
}

void TestAbout::launchButtonsOpenTheirAddresses() {
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, address);
    WindowFixture fixture;
    // Made before the click, so that no real browser or mail program is started.
    UrlRecorder desktop;
    fixture.start();
    auto* launcher = about<TBitBtn>(button);
    QCOMPARE(launcher->text(), caption);
    launcher->click();
    // Exactly one address for one click. This check also guards the calls to first() below, which
    // need a list that is not empty.
    QCOMPARE(desktop.opened.size(), 1);
    QCOMPARE(desktop.opened.first().toString(), address);
    QCOMPARE(desktop.opened.first(), QUrl(address));
    QCOMPARE(fixture.messages, QStringList());
}

void TestAbout::aboutButtonShowsTheBoxModally_data() {
    // The lambdas capture nothing and so convert to Action. The conversion is written out because
    // QtTest compares the type of each value with that of its column.
    QTest::addColumn<Action>("closeBox");
    // The key goes to the memo and not to the window: Esc must close the box even when the text
    // has the keyboard.
    QTest::newRow("Esc in the instruction")
        << Action([] { QTest::keyClick(memo1(), Qt::Key_Escape); });
    QTest::newRow("Cancel button") << Action([] { about<TBitBtn>("BitBtn5")->click(); });
    // close() sends the window the same close event as its title bar button does.
    QTest::newRow("window manager") << Action([] { AboutBox->close(); });
}

void TestAbout::aboutButtonShowsTheBoxModally() {
    QFETCH(Action, closeBox);
    WindowFixture fixture;
    fixture.write("memo1.txt", "Pick the dates.");
    fixture.start();

    QWidget* modal = nullptr;
    bool visible = false;
    QPoint centre, screenCentre;
    QString instruction;
    // Queued before the click, this runs in the box's own event loop while click() is still
    // waiting. It only records what it sees: a failed check in here would leave the lambda before
    // closeBox() and keep the box open.
    QTimer::singleShot(0, [&] {
        modal = QApplication::activeModalWidget();
        // Nothing is recorded or closed if no modal window or another one is up; the comparison of
        // `modal` then fails the test.
        if (modal != AboutBox)
            return;
        visible = AboutBox->isVisible();
        centre = AboutBox->frameGeometry().center();
        screenCentre = AboutBox->screen()->availableGeometry().center();
        instruction = shown(memo1());
        closeBox();
    });
    // Should the box fail to close, end the test instead of hanging.
    bool forced = false;
    // Bound to AboutBox, so the timer is dropped when the fixture destroys the box and never
    // touches `forced` after this function has ended.
    QTimer::singleShot(5000, AboutBox, [&] {
        if (AboutBox->isVisible()) {
            forced = true;
            AboutBox->done(QDialog::Rejected);
        }
    });
    // Returns only once the box has closed, so the values captured above are complete from here
    // on.
    control<TBitBtn>(Form1, "BitBtn2")->click();

    QCOMPARE(modal, static_cast<QWidget*>(AboutBox));
    QVERIFY(visible);
    // Without this check, a box that only the emergency timer closed would pass as closed by the
    // row's action.
    QVERIFY(!forced);
    QVERIFY(!AboutBox->isVisible());
    QCOMPARE(centre, screenCentre);
    QCOMPARE(instruction, QStringLiteral("Pick the dates."));
    QCOMPARE(fixture.messages, QStringList());
}

// TestAbout and UrlRecorder are declared in this source file, so the code moc generates for them
// is included below, after their definitions.
PERIODIX_WINDOW_TEST_MAIN(TestAbout)
#include "test_about.moc"
