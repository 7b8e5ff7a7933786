/*
 * Checks the binary holiday file in two layers. The first group of tests turns lists into bytes
 * and back in memory with encodeHolidays and decodeHolidays; the second runs loadHolidayFile and
 * saveHolidayFile on real files. The layout they pin down is a 32-bit count, then the dates as
 * doubles, then the names, each led by its 32-bit length. Decoding reports damage as text next to
 * the holidays it could keep, and loading turns that text into a notice and a backup copy. Each
 * disk test makes its own temporary folder, so no test needs another to run first.
 */
#include "core/day_serial.h"
#include "core/holiday_file.h"
#include "core_support.h"
#include "file_size_limit.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

using namespace periodix;
using namespace periodix::test;

namespace {

// A sound file of `n` holidays: 2 January, 3 January, ... named "day 1", "day 2", ...
FileBytes soundFile(int n, int count = -1) {
    // A `count` of 0 or more is written in place of `n`, so the file can announce more holidays
    // than it holds. A negative `count` means "use n", so files with a negative count are built
    // from FileBytes directly.
    FileBytes b;
    b.int32(count < 0 ? n : count);
    for (int i = 1; i <= n; ++i)
        b.date(fromCivil(2024, 1, 1) + i);
    // A second loop, because the names come after the whole block of dates rather than each beside
    // its own date.
    for (int i = 1; i <= n; ++i)
        b.name("day " + QByteArray::number(i));
    return b;
}

// A failed QCOMPARE returns from this helper alone: the caller goes on with its next line, though
// the test is already marked as failed.
void compareLists(const HolidayList& actual, const HolidayList& expected) {
    // The sizes come first: a mismatch returns here, before the loop could index past the end of
    // the shorter list.
    QCOMPARE(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(actual[i].day, expected[i].day);
        // Compared through bitsOf because QCOMPARE on doubles is approximate and takes -0.0 and
        // 0.0 as equal. Either would hide a serial that changed on its way through the file.
        QCOMPARE(bitsOf(actual[i].serial()), bitsOf(expected[i].serial()));
        QCOMPARE(actual[i].name, expected[i].name);
    }
}

// What went wrong, or an empty string when nothing did.
QString messageOf(const Result<void>& result) {
    // The message is asked for on failure alone, so comparing the outcome with QString() both
    // checks for success and prints the reason when there was none.
    return result ? QString() : result.message();
}

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// expected bytes that are not empty also proves that the file exists.
QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // WriteOnly empties a file that is already there. The flush is part of the result because
    // QFile buffers: a full disk may show up there and not in write().
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// A double, so that a time of day can be added as a fraction: 45292.5 is noon on that day.
const double kNewYear2024 = 45292.0;

} // namespace

class TestHolidayFile : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void exactBytes_data();
    void exactBytes();
    void foreignFileSavesBackUnchanged_data();
    void foreignFileSavesBackUnchanged();
    void untrimmedNamesSaveBackTrimmed();
    void damagedFile_data();
    void damagedFile();
    void damagedFileAbove99();

    void loadMissingFileLoadsNothing();
    void loadSoundFile();
    void loadDamagedFileKeepsCopy();
    void loadDamagedFilePicksFreeCopyName();
    void loadDamagedFileWhenCopyFails();
    void loadUnreadableFileLoadsNothing();
    void saveWritesEncodedBytes();
    void failedSaveLeavesEarlierFile();
    void saveIntoMissingFolderFails();
};

void TestHolidayFile::roundTrip_data() {
    QTest::addColumn<QList<Dated>>("holidays");
    QList<Dated> many;
    // 99 is the largest count a file may hold, so this row sits on the limit; damagedFileAbove99()
    // takes the other side of it.
    for (int i = 1; i <= 99; ++i)
        many << Dated{kNewYear2024 + i * 3, "holiday " + QByteArray::number(i)};
    QTest::newRow("empty") << QList<Dated>{};
    QTest::newRow("three holidays") << QList<Dated>{{fromCivil(2023, 12, 25), "Christmas Day"},
                                                    {fromCivil(1999, 1, 1), "New Year"},
                                                    {fromCivil(2024, 2, 29), "Leap Day"}};
    QTest::newRow("99 holidays") << many;
    // A fraction with many digits, a serial before day 0 and a negative zero: each loses something
    // if the date is rounded or passes through a whole number on the way.
    QTest::newRow("time of day kept")
        << QList<Dated>{{kNewYear2024 + 0.7512345678901, "a"}, {-1.25, "b"}, {-0.0, "c"}};
    // The last day is valid to its end: kLastDay + 0.999 must pass, while damagedFile_data()
    // expects kLastDay + 1.0 to be refused.
    QTest::newRow("first and last day")
        << QList<Dated>{{double(kFirstDay), "first"}, {kLastDay + 0.999, "last"}};
    // The bytes are not valid UTF-8, so they survive only if the name stays raw bytes and never
    // becomes a QString. The length 10 is spelled out and must match the literal.
    QTest::newRow("invalid UTF-8 kept")
        << QList<Dated>{{kNewYear2024, QByteArray("\xff\xfe\x80 caf\xe9 \xc3", 10)}};
    QTest::newRow("empty name") << QList<Dated>{{kNewYear2024, QByteArray()}};
    // The first name is 303 bytes long. The short holiday behind it shows that reading goes on at
    // the right place after a long name.
    QTest::newRow("name longer than 200 bytes")
        << QList<Dated>{{kNewYear2024, QByteArray(300, 'x') + "end"}, {kNewYear2024 + 1, "b"}};
}

void TestHolidayFile::roundTrip() {
    QFETCH(QList<Dated>, holidays);
    const HolidayList list = holidayList(holidays);
    const QByteArray bytes = encodeHolidays(list);
    const DecodedHolidays decoded = decodeHolidays(bytes);
    QCOMPARE(decoded.damage, QString());
    compareLists(decoded.holidays, list);
    // Encoding the decoded list again must give the same bytes, which also catches a loss that
    // compareLists() does not look at.
    QCOMPARE(encodeHolidays(decoded.holidays), bytes);
}

void TestHolidayFile::exactBytes_data() {
    QTest::addColumn<QList<Dated>>("holidays");
    // toHex() gives lower-case digits, so the expected literals must be in lower case too.
    QTest::addColumn<QByteArray>("hex");
    // With no holidays the file is the count alone: four zero bytes.
    QTest::newRow("empty table") << QList<Dated>{} << QByteArray("00000000");
    // 1 January 2024 is day 45292, 0x40E61D8000000000 as a double.
    QTest::newRow("one holiday, eight-byte name") << QList<Dated>{{kNewYear2024, "New Year"}}
                                                  << QByteArray("01000000"
                                                                "0000000080"
                                                                "1de640"
                                                                "08000000") +
                                                         QByteArray("New Year").toHex();
    // Trimming takes blanks, tabs and line ends from both sides. A name of blanks alone becomes
    // one of length 0, and its holiday stays: the count is still 2.
    QTest::newRow("names written trimmed")
        << QList<Dated>{{kNewYear2024, " \t New Year\r\n "}, {kNewYear2024, "  "}}
        << QByteArray("02000000"
                      "00000000801de640"
                      "00000000801de640"
                      "08000000") +
               QByteArray("New Year").toHex() + "00000000";
}

void TestHolidayFile::exactBytes() {
    QFETCH(QList<Dated>, holidays);
    QFETCH(QByteArray, hex);
    const QByteArray bytes = encodeHolidays(holidayList(holidays));
    QCOMPARE(bytes.toHex(), hex);
    // 4 bytes of count, 8 of date, 4 of length and 8 of "New Year" make 24. This holds for the one
    // row with a single holiday; a new one with a name of another length would need its own sum.
    if (holidays.size() == 1)
        QCOMPARE(bytes.size(), 24);
}

// Files another program may have written: whatever is valid must come back byte for byte.
void TestHolidayFile::foreignFileSavesBackUnchanged_data() {
    QTest::addColumn<QByteArray>("bytes");
    // -693593.999 is valid although it is below the first day, -693593: the whole part names the
    // day, and the fraction of a negative serial points away from zero. The refused neighbour is
    // -693594.
    QTest::newRow("negative zero and fractions") << FileBytes()
                                                        .int32(3)
                                                        .date(-0.0)
                                                        .date(-693593.999)
                                                        .date(2958465.5)
                                                        .name("a")
                                                        .name("")
                                                        .name("c")
                                                        .data;
    // Day 50000 stands before day 100 and must stay there: neither decoding nor encoding may sort.
    QTest::newRow("dates out of calendar order")
        << FileBytes().int32(2).date(50000).date(100).name("later").name("earlier").data;
    // 0xa0 is a no-break space in Latin-1. Trimming must not count it as a blank, or this name
    // would come back as "x".
    QTest::newRow("long raw name")
        << FileBytes().int32(1).date(1).name(QByteArray(5000, '\xa0') + "x").data;
}

void TestHolidayFile::foreignFileSavesBackUnchanged() {
    QFETCH(QByteArray, bytes);
    const DecodedHolidays decoded = decodeHolidays(bytes);
    QCOMPARE(decoded.damage, QString());
    QCOMPARE(encodeHolidays(decoded.holidays), bytes);
}

// A valid file with blanks or control characters around its names: only those go.
void TestHolidayFile::untrimmedNamesSaveBackTrimmed() {
    // Builds the input and the expected output from the same two dates, so the names are all that
    // can differ between them.
    const auto file = [](const QByteArray& first, const QByteArray& second) {
        return FileBytes().int32(2).date(-0.5).date(40000.25).name(first).name(second).data;
    };
    const DecodedHolidays decoded = decodeHolidays(file(" \tNew Year\r\n", "\x01  "));
    QCOMPARE(decoded.damage, QString());
    // Decoding keeps the name with its blanks; they go in encodeHolidays. The second name, a
    // control character and two blanks, ends up empty.
    QCOMPARE(decoded.holidays.at(0).name, QByteArray(" \tNew Year\r\n"));
    QCOMPARE(encodeHolidays(decoded.holidays), file("New Year", ""));
}

void TestHolidayFile::damagedFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("loaded");
    // The start of the expected message: damagedFile() compares with startsWith, so a row may
    // leave off the end of a long text.
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QByteArrayList>("keptNames");

    const auto cut = [](const QByteArray& b, int drop) { return b.left(b.size() - drop); };
    const QByteArray three = soundFile(3).data;
    // The names begin at byte 28: 4 for the count and 3 dates of 8 bytes. Each name of
    // soundFile(3) then takes 9 bytes, so the second record starts at byte 37.
    const int namesStart = 4 + 3 * 8;
    const int nameRecord = 4 + 5; // "day N"
    // A complete file but for the second date, so holiday 1 is kept and the fault belongs to
    // holiday 2.
    const auto withDate2 = [](double date) {
        return FileBytes()
            .int32(3)
            .date(2)
            .date(date)
            .date(4)
            .name("one")
            .name("two")
            .name("3")
            .data;
    };
    // The file stops two bytes after the second length, so the length given decides which fault is
    // found.
    const auto withLength2 = [](std::int32_t length) {
        return FileBytes()
            .int32(3)
            .date(2)
            .date(3)
            .date(4)
            .name("one")
            .int32(length)
            .raw("xx")
            .data;
    };

    const QByteArrayList none;
    const QByteArrayList one{"one"};
    QTest::newRow("empty file") << QByteArray() << 0 << "the file is empty" << none;
    QTest::newRow("ends inside the count")
        << QByteArray("\x01\x00", 2) << 0 << "the file ends inside the holiday count" << none;
    QTest::newRow("negative count")
        << FileBytes().int32(-3).data << 0 << "the holiday count is -3, expected 0 to 99" << none;
    // The count does not stop the reading. The two holidays give 16 bytes of dates and 18 of
    // names, 34 in all; read as dates these make four whole ones and 2 bytes of a fifth. No name
    // is reached, so no holiday is kept.
    QTest::newRow("huge count, few bytes")
        << soundFile(2, std::numeric_limits<std::int32_t>::max()).data << 0
        << "the holiday count is 2147483647, expected 0 to 99, and the file ends inside the date "
           "of holiday 5"
        << none;
    QTest::newRow("ends inside the dates")
        << three.left(4 + 8 + 3) << 0 << "the file ends inside the date of holiday 2" << none;
    // Cut exactly between two dates, the message says "before"; three bytes further, in the row
    // above, it says "inside".
    QTest::newRow("ends after a whole date")
        << three.left(4 + 8) << 0 << "the file ends before the date of holiday 2" << none;
    // All three dates are there, yet nothing is loaded: a holiday counts once its name has been
    // read as well.
    QTest::newRow("ends before the names")
        << three.left(namesStart) << 0 << "the file ends before the name of holiday 1" << none;
    QTest::newRow("ends inside a name length")
        << three.left(namesStart + nameRecord + 2) << 1
        << "the file ends inside the name length of holiday 2" << QByteArrayList{"day 1"};
    QTest::newRow("ends inside the last name")
        << cut(three, 1) << 2
        << "the file ends inside the name of holiday 3 (5 bytes announced, 4 left)"
        << QByteArrayList{"day 1", "day 2"};
    QTest::newRow("negative name length")
        << withLength2(-5) << 1 << "the name of holiday 2 has a length of -5 bytes" << one;
    // The largest 32-bit length: added to a position in 32 bits it would overflow, so a length
    // check written that way would let it through.
    QTest::newRow("name length beyond the end")
        << withLength2(std::numeric_limits<std::int32_t>::max()) << 1
        << "the file ends inside the name of holiday 2 (2147483647 bytes announced, 2 left)" << one;
    QTest::newRow("date not a number")
        << withDate2(std::numeric_limits<double>::quiet_NaN()) << 1
        << "the date of holiday 2 (nan) is not a day from 1 January 0001 to 31 December 9999"
        << one;
    QTest::newRow("date infinite") << withDate2(std::numeric_limits<double>::infinity()) << 1
                                   << "the date of holiday 2 (inf)" << one;
    QTest::newRow("date after 9999")
        << withDate2(kLastDay + 1.0) << 1 << "the date of holiday 2 (2958466)" << one;
    QTest::newRow("date before year 1")
        << withDate2(kFirstDay - 1.0) << 1 << "the date of holiday 2 (-693594)" << one;
    QTest::newRow("bytes left over")
        << three + "zz" << 3 << "2 bytes are left over after the last holiday"
        << QByteArrayList{"day 1", "day 2", "day 3"};
    // The bad third date lies earlier in the file than the cut second name, but the name is
    // reported: "earliest" goes by holiday, not by byte position.
    QTest::newRow("the earliest fault counts")
        << FileBytes().int32(3).date(2).date(3).date(1e300).name("one").int32(9).raw("x").data << 1
        << "the file ends inside the name of holiday 2" << one;
}

void TestHolidayFile::damagedFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, loaded);
    QFETCH(QString, reason);
    QFETCH(QByteArrayList, keptNames);

    const DecodedHolidays decoded = decodeHolidays(bytes);
    QVERIFY2(decoded.damage.startsWith(reason), qPrintable(decoded.damage));
    // The holidays kept are the file's first ones, whole, and nothing after them.
    QCOMPARE(int(decoded.holidays.size()), loaded);
    QByteArrayList names;
    for (const Holiday& holiday : decoded.holidays) {
        QVERIFY(isValidDaySerial(holiday.serial()));
        names << holiday.name;
    }
    QCOMPARE(names, keptNames);
}

// More holidays than the list holds: the first 99 are kept, bit for bit.
void TestHolidayFile::damagedFileAbove99() {
    const QByteArray bytes = soundFile(120).data;
    const DecodedHolidays decoded = decodeHolidays(bytes);
    // The whole message is compared here, since the count is the one fault of this file.
    QCOMPARE(decoded.damage, QStringLiteral("the holiday count is 120, expected 0 to 99"));
    QCOMPARE(decoded.holidays.size(), std::size_t(99));
    // Index 98 is the 99th holiday, 99 days after 1 January 2024: 9 April.
    QCOMPARE(decoded.holidays[98].serial(), double(fromCivil(2024, 1, 1) + 99));
    QCOMPARE(decoded.holidays[98].name, QByteArray("day 99"));
    QCOMPARE(decoded.holidays[0].name, QByteArray("day 1"));

    // ... also when the records run out after the 99th.
    const QByteArray cutShort = bytes.left(bytes.indexOf("day 100") - 4);
    // The cut falls just before the 4-byte length that leads "day 100", so 99 names are whole. The
    // damage must still mention holiday 100: records past the limit are read and checked, though
    // not kept.
    const DecodedHolidays shortDecoded = decodeHolidays(cutShort);
    QCOMPARE(shortDecoded.holidays.size(), std::size_t(99));
    QVERIFY(shortDecoded.damage.contains("holiday 100"));
}

// A missing file loads no holidays (the table of the windows is theirs to keep) and makes nothing.
void TestHolidayFile::loadMissingFileLoadsNothing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const LoadedHolidays r = loadHolidayFile(dir.filePath("holidays.dat"));
    QVERIFY(!r.found);
    QCOMPARE(r.notice, QString());
    // No list at all, which differs from a list of size 0: a damaged file with nothing usable
    // gives the latter, as in loadDamagedFilePicksFreeCopyName().
    QVERIFY(!r.holidays);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestHolidayFile::loadSoundFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("holidays.dat");
    const QByteArray bytes = soundFile(5).data;
    QVERIFY(writeAll(path, bytes));
    const LoadedHolidays r = loadHolidayFile(path);
    QVERIFY(r.found);
    QCOMPARE(r.notice, QString());
    // The file's holidays and nothing else.
    QCOMPARE(r.holidays->size(), std::size_t(5));
    QCOMPARE(encodeHolidays(*r.holidays), bytes);
    // A sound file gets no backup copy.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"holidays.dat"});
}

void TestHolidayFile::loadDamagedFileKeepsCopy() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file is opened by a relative name from inside its folder, to show that the notice still
    // gives absolute paths.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QByteArray bytes = soundFile(3).data + "junk";
    QVERIFY(writeAll("holidays.dat", bytes));

    const LoadedHolidays r = loadHolidayFile("holidays.dat");
    // Set back before the checks, because a failed check returns at once and would leave the later
    // tests in a folder that is about to be deleted.
    QDir::setCurrent(previous);

    QVERIFY(r.found);
    QCOMPARE(r.holidays->size(), std::size_t(3));
    const QString absolute = QDir(dir.path()).absoluteFilePath("holidays.dat");
    QCOMPARE(readAll(absolute + ".bak"), bytes);
    QCOMPARE(readAll(absolute), bytes); // loading never changes the file itself
    QVERIFY2(r.notice.contains('"' + absolute + '"'), qPrintable(r.notice));
    QVERIFY2(r.notice.contains('"' + absolute + ".bak\""), qPrintable(r.notice));
    QVERIFY2(r.notice.contains("4 bytes are left over"), qPrintable(r.notice));
    QVERIFY2(r.notice.contains("3 holidays were loaded"), qPrintable(r.notice));
}

void TestHolidayFile::loadDamagedFilePicksFreeCopyName() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("holidays.dat");
    // The names are tried in the order .bak, .bak.2, .bak.3, without a .bak.1. With the first two
    // taken the copy must go to the third, and the older copies keep their contents.
    QVERIFY(writeAll(path + ".bak", "older copy"));
    QVERIFY(writeAll(path + ".bak.2", "another older copy"));
    const QByteArray bytes = FileBytes().int32(-1).data;
    QVERIFY(writeAll(path, bytes));

    const LoadedHolidays r = loadHolidayFile(path);
    QCOMPARE(r.holidays->size(), std::size_t(0));
    QCOMPARE(readAll(path + ".bak"), QByteArray("older copy"));
    QCOMPARE(readAll(path + ".bak.2"), QByteArray("another older copy"));
    QCOMPARE(readAll(path + ".bak.3"), bytes);
    QVERIFY2(r.notice.contains("holidays.dat.bak.3\""), qPrintable(r.notice));
    QVERIFY2(r.notice.contains("No holidays were loaded"), qPrintable(r.notice));
}

void TestHolidayFile::loadDamagedFileWhenCopyFails() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("holidays.dat");
    // 716 bytes, far above the 16 allowed below. The file is written before the limit is set, so
    // the copy is what meets it.
    const QByteArray bytes = soundFile(40).data + "x";
    QVERIFY(writeAll(path, bytes));

    LoadedHolidays r;
    {
        FileSizeLimit limit(16);
        QVERIFY(limit.active());
        r = loadHolidayFile(path);
    }
    // The failed copy costs no holidays: all 40 are loaded, and the notice tells of the missing
    // backup.
    QCOMPARE(r.holidays->size(), std::size_t(40));
    QVERIFY2(r.notice.contains("could not be kept"), qPrintable(r.notice));
    QVERIFY(!QFileInfo::exists(path + ".bak")); // no partial copy left behind
    QCOMPARE(readAll(path), bytes);
}

// Something that cannot be read loads no holidays (the table of the windows is theirs to keep).
void TestHolidayFile::loadUnreadableFileLoadsNothing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("holidays.dat");
    // A folder under the file's name exists but cannot be opened as a file, whatever the user's
    // rights are. So `found` is true while there is no list.
    QVERIFY(QDir(dir.path()).mkdir("holidays.dat"));
    const LoadedHolidays r = loadHolidayFile(path);
    QVERIFY(r.found);
    QVERIFY2(r.notice.startsWith("Cannot read the holidays from \"" + path + "\""),
             qPrintable(r.notice));
    QVERIFY(!r.holidays);
}

void TestHolidayFile::saveWritesEncodedBytes() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("holidays.dat");
    // The earlier file is much longer than the new one, 895 bytes against 23, so a save that wrote
    // over it without shortening it would leave a tail behind.
    QVERIFY(writeAll(path, soundFile(50).data));
    const HolidayList list = holidayList({{kNewYear2024 + 0.5, " Trimmed "}});
    QCOMPARE(messageOf(saveHolidayFile(path, list)), QString());
    QCOMPARE(readAll(path), encodeHolidays(list));
    // No temporary file may remain beside the saved one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"holidays.dat"});

    // A first run with nothing entered leaves a count of 0.
    const QString fresh = dir.filePath("fresh.dat");
    QCOMPARE(messageOf(saveHolidayFile(fresh, HolidayList{})), QString());
    QCOMPARE(readAll(fresh), QByteArray(4, '\0'));
}

void TestHolidayFile::failedSaveLeavesEarlierFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("holidays.dat");
    const QByteArray earlier = soundFile(1).data;
    QVERIFY(writeAll(path, earlier));
    QList<Dated> many;
    for (int i = 1; i <= 99; ++i)
        many << Dated{kNewYear2024 + i, QByteArray(40, 'n')};

    QString message;
    {
        // The earlier file has 21 bytes, so the limit is 29. The new list needs 5152 (4 + 99 × 52)
        // and must fail part of the way through.
        FileSizeLimit limit(earlier.size() + 8);
        QVERIFY(limit.active());
        message = messageOf(saveHolidayFile(path, holidayList(many)));
    }
    QVERIFY2(message.startsWith("Cannot save the holidays to \"" + path + "\": "),
             qPrintable(message));
    QVERIFY2(message.endsWith("The earlier file was left as it was."), qPrintable(message));
    QCOMPARE(readAll(path), earlier);
    // Hidden files are listed too, so a temporary file with a leading dot would also be found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"holidays.dat"});
}

void TestHolidayFile::saveIntoMissingFolderFails() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Saving does not create the missing folder; it reports the failure with the same opening
    // words as any failed save.
    const QString path = dir.filePath("missing/holidays.dat");
    const QString message = messageOf(saveHolidayFile(path, HolidayList{}));
    QVERIFY2(message.startsWith("Cannot save the holidays to \"" + path + "\": "),
             qPrintable(message));
    QVERIFY(!QFileInfo::exists(path));
}

// Runs under a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestHolidayFile)
#include "test_holiday_file.moc"
