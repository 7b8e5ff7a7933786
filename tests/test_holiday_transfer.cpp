// Holiday import and export: CSV and iCalendar files read into dated names, merged by the list's
// rules, and lists written out that read back the same.

#include "core/clock.h"
#include "core/holiday_calendar.h"
#include "core/holiday_list.h"
#include "core/holiday_transfer.h"
#include "core/iso_date.h"
#include "core/text.h"
#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTest>

using namespace periodix;

namespace {

// What went wrong, or an empty string when nothing did.
template <typename T> QString messageOf(const Result<T>& result) {
    // Result is tested as a bool, and its message is asked for only when that is false. Tests
    // compare this with QString() before using ->, so a refusal fails with its own text in the
    // log, and QCOMPARE returns before the missing value is touched.
    return result ? QString() : result.message();
}

// Entries as "yyyy-MM-dd|name".
QStringList shown(const std::vector<HolidayEntry>& entries) {
    QStringList list;
    // The entries keep the order in which the reader gave them, so comparing two of these lists
    // checks order as well as content.
    for (const HolidayEntry& entry : entries)
        list << formatIsoDate(entry.day) + QLatin1Char('|') + toDisplay(entry.name);
    return list;
}

// The strings follow the list's own order, by month and day whatever the year: 2021-01-01 comes
// before 2020-12-25. Expected lists in the tables must be written in that order, not in the order
// of their full dates.
QStringList shown(const HolidayList& holidays) {
    QStringList list;
    for (const Holiday& holiday : holidays)
        list << formatIsoDate(holiday.day) + QLatin1Char('|') + toDisplay(holiday.name);
    return list;
}

// The entries a reader found, none when it refused the file.
QStringList shown(const Result<HolidayFileContents>& contents) {
    // A refused file and a file without holidays both give an empty list here. Only messageOf
    // tells them apart, so the tests compare the message as well as the entries.
    return contents ? shown(contents->entries) : QStringList();
}

// A list built as the window builds it: each "yyyy-MM-dd|name" added in turn.
HolidayList listOf(const QStringList& holidays) {
    HolidayList list;
    for (const QString& holiday : holidays) {
        // The date is the text before the first bar, and the name is all that follows it, so a
        // name may itself hold a bar. The date is dereferenced without a check, so each string
        // given must begin with a valid ISO date.
        const auto day = parseIsoDate(holiday.section(QLatin1Char('|'), 0, 0));
        addHoliday(list, *day, fromDisplay(holiday.section(QLatin1Char('|'), 1)));
    }
    return list;
}

// An iCalendar file around `events`, with CR LF line ends.
QByteArray calendar(const QByteArray& events) {
    QByteArray text =
        "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Test//Test//EN\n" + events + "END:VCALENDAR\n";
    // Each line feed becomes CR LF in one pass at the end, so callers write plain line feeds. Text
    // that already holds CR LF would come out with two carriage returns.
    return text.replace("\n", "\r\n");
}

QByteArray vevent(const QByteArray& lines) {
    // The UID is a hash of the event's lines, so events with different text normally get different
    // UIDs without the tests naming them. An event and its changed occurrence must share a UID to
    // belong together, so the test that moves an occurrence writes both events by hand.
    return "BEGIN:VEVENT\nUID:" + QByteArray::number(qHash(lines)) + "\n" + lines + "END:VEVENT\n";
}

// A file of tests/data.
QByteArray fixture(const char* name) {
    // PERIODIX_TEST_DATA must be a string literal, because it is joined to the slash at compile
    // time. A file that cannot be opened gives empty bytes, not a failure here; the callers notice
    // it in the checks they make on what was read.
    QFile file(QStringLiteral(PERIODIX_TEST_DATA "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The table's file ("h.csv") imported into the table's list: the list and the message the table
// gives. Imported once more, the file changes nothing: no holiday added, renamed or moved.
void importedOnceAndAgain() {
    // QFETCH looks a column up by the variable's name and type. Each test that calls this helper
    // therefore needs a data function with exactly these four columns: list, file, after and
    // message.
    QFETCH(QStringList, list);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, after);
    QFETCH(QString, message);
    const Result<Imported> once =
        importHolidays(listOf(list), file, HolidayFormat::Csv, QStringLiteral("h.csv"));
    QCOMPARE(messageOf(once), QString());
    QCOMPARE(once->message, message);
    QCOMPARE(shown(once->holidays), after);
    // The second import starts from the first one's result, not from the table's list, so it shows
    // whether a merged list is stable under the same file.
    const Result<Imported> twice =
        importHolidays(once->holidays, file, HolidayFormat::Csv, QStringLiteral("h.csv"));
    QCOMPARE(messageOf(twice), QString());
    QCOMPARE(shown(twice->holidays), after);
    // The table's message cannot serve the second time, as its counts differ. The blank before the
    // 0 keeps a text such as "10 added" from passing. The notice that a name "was not moved" also
    // contains " moved", so this demands that it be gone as well once the file's days are in the
    // list.
    QVERIFY2(twice->message.contains(" 0 added, 0 renamed") &&
                 !twice->message.contains(QStringLiteral(" moved")),
             qPrintable(twice->message));
}

} // namespace

class TestHolidayTransfer : public QObject {
    Q_OBJECT
private slots:
    void csv_data();
    void csv();
    void csvAsSpreadsheetsWriteIt_data();
    void csvAsSpreadsheetsWriteIt();
    void csvFormulas_data();
    void csvFormulas();
    void ics_data();
    void ics();
    void icsBeyondItsLimits_data();
    void icsBeyondItsLimits();
    void writtenListsReadBackTheSame_data();
    void writtenListsReadBackTheSame();
    void writtenRandomListsKeepTheHolidaysMet();
    void icsAsCalendarProgramsReadIt();
    void import_data();
    void import();
    // QTest calls this after each test function and each row, also when one has failed. The fixed
    // date that yearlyEventsKeptWithTheYear sets is thus cleared even if that test stops half way,
    // and cannot leak into the tests that follow.
    void cleanup() { setTodayProvider({}); }
    void importRenamesByMonthAndDay_data();
    void importRenamesByMonthAndDay();
    void importRenamesTheHolidayMet();
    void importMovesAHolidayThatMoved_data();
    void importMovesAHolidayThatMoved();
    void calendarImportedYearAfterYear();
    void calendarOfSeveralYears();
    void annualFiles_data();
    void annualFiles();
    void yearlyEventsKeptWithTheYear();
    void proposedYear_data();
    void proposedYear();
    void calendarDays_data();
    void calendarDays();
    void calendarFiles();
};

// An empty problem means that the file is accepted; a row with a problem expects no entries, since
// one bad line refuses the whole file. Entries are expected in file order, so Christmas stands
// before New Year in the first row: sorting is left to the list.
void TestHolidayTransfer::csv_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("problem");

    QTest::newRow("header, then one holiday a line")
        << QByteArray("date,name\n2026-12-25,Christmas\n2026-01-01,New Year\n")
        << QStringList{"2026-12-25|Christmas", "2026-01-01|New Year"} << QString();
    // The byte order mark is a literal of its own because a hexadecimal escape takes in all
    // hexadecimal digits that follow. Joined to the date, the last escape would swallow "2026".
    QTest::newRow("no header, CR LF, a byte order mark, blank lines, no final line end")
        << QByteArray("\xEF\xBB\xBF"
                      "2026-12-25,Christmas\r\n\r\n2026-01-01,New Year")
        << QStringList{"2026-12-25|Christmas", "2026-01-01|New Year"} << QString();
    // Of the three quotes that end the first name, two stand for one quote in the name and the
    // third closes the field. Blanks outside quotes are dropped around dates and names alike.
    QTest::newRow("quotes, commas and doubled quotes in names; blanks trimmed")
        << QByteArray("Date,Name\n2026-05-01,\"Labour Day, \"\"May Day\"\"\"\n"
                      " 2026-07-04 ,  \"Independence Day\"\n2026-10-03,  Unity   \n")
        << QStringList{"2026-05-01|Labour Day, \"May Day\"", "2026-07-04|Independence Day",
                       "2026-10-03|Unity"}
        << QString();
    // The limit counts bytes of UTF-8, not characters: é takes two bytes, so 100 of them make
    // exactly the 200 allowed. The row with 201 one-byte letters below is the other side of the
    // limit.
    QTest::newRow("UTF-8 names up to 200 bytes")
        << QByteArray("2026-12-06,Mikołaj\n2026-01-02,") + QString(100, u'é').toUtf8()
        << QStringList{"2026-12-06|Mikołaj", "2026-01-02|" + QString(100, u'é')} << QString();

    QTest::newRow("a line break inside quotes is refused, by the line it begins on")
        << QByteArray("date,name\n2026-12-25,\"Christmas\nDay\"\n") << QStringList{}
        << "line 2: the name holds a control character (such as a line break "
           "or a tab)";
    QTest::newRow("not valid UTF-8")
        << QByteArray("2026-12-25,Christmas\n2026-12-26,Boxing \xff Day\n") << QStringList{}
        << "line 2: the name is not valid UTF-8";
    QTest::newRow("a bad date") << QByteArray("date,name\n2026-02-30,Nothing\n") << QStringList{}
                                << "line 2: the date \"2026-02-30\": there is no day 30 in 2026-02";
    QTest::newRow("a header in any words and script")
        << QByteArray("Day,Holiday\n2026-12-25,Christmas\n") << QStringList{"2026-12-25|Christmas"}
        << QString();
    QTest::newRow("a header in Japanese")
        << QByteArray("\xE6\x97\xA5\xE4\xBB\x98,\xE5\x90\x8D\xE5\x89\x8D\n2026-12-25,Christmas\n")
        << QStringList{"2026-12-25|Christmas"} << QString();
    QTest::newRow("a first line with a digit is no header")
        << QByteArray("date 1,name\n2026-12-25,Christmas\n") << QStringList{}
        << "line 1: found \"date 1\" as the date; expected the header \"date,name\" or a date and "
           "a name separated by \",\", the date as YYYY-MM-DD";
    // Were a first line with an unreadable date passed over as a header, this holiday would vanish
    // without a word. Its digits keep it an error.
    QTest::newRow("a mistyped first date stays an error")
        << QByteArray("2026-13-25,Christmas\n") << QStringList{}
        << "line 1: the date \"2026-13-25\": the month is 13; months run from 01 to 12";
    // The word has no digit, yet the line is not skipped as a header. Skipping it would silently
    // drop the holiday written there.
    QTest::newRow("a first line of today is no header")
        << QByteArray("today,Christmas\n") << QStringList{}
        << "line 1: found \"today\" as the date; expected the header \"date,name\" or a date and "
           "a name separated by \",\", the date as YYYY-MM-DD";
    QTest::newRow("UTF-16 is named")
        << QByteArray(QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)
                          .encode(u"date,name\n2026-12-25,Christmas\n"))
        << QStringList{} << "the file is written in UTF-16; save it as UTF-8 and import it again";
    QTest::newRow("a date that is not UTF-8")
        << QByteArray("2026-12-25,Christmas\n2026-12-\xff,Boxing Day\n") << QStringList{}
        << "line 2: the date is not valid UTF-8";
    // The comma was found in the line, so the message names it alone as the separator. The next
    // row has no separator at all, and its message therefore offers both the comma and the
    // semicolon.
    QTest::newRow("three fields")
        << QByteArray("2026-12-25,Christmas,Day\n") << QStringList{}
        << "line 1: found 3 fields (a name that holds \",\" goes in double quotes); expected a "
           "date and a name separated by \",\", the date as YYYY-MM-DD";
    QTest::newRow("one field") << QByteArray("2026-12-25\n") << QStringList{}
                               << "line 1: found 1 field; expected a date and a name separated by "
                                  "\",\" or \";\", the date as YYYY-MM-DD";
    QTest::newRow("an empty name")
        << QByteArray("2026-12-25,  \n") << QStringList{} << "line 1: the name is empty";
    QTest::newRow("201 bytes") << QByteArray("2026-12-25,") + QByteArray(201, 'x') << QStringList{}
                               << "line 1: the name is 201 bytes long; at most "
                                  "200 fit";
    QTest::newRow("a quote left open")
        << QByteArray("2026-12-25,Christmas\n2026-12-26,\"Boxing Day\n") << QStringList{}
        << "line 2: a quoted field is not closed";
    QTest::newRow("text after a closing quote")
        << QByteArray("2026-12-25,\"Christmas\" Day\n") << QStringList{}
        << "line 1: text follows the closing quote of field 2";
}

// No date forms are passed here, and the messages in the table accordingly offer YYYY-MM-DD alone.
// The rows that depend on a locale are in csvAsSpreadsheetsWriteIt_data.
void TestHolidayTransfer::csv() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);
    QFETCH(QString, problem);
    const Result<HolidayFileContents> contents = readHolidayCsv(file);
    // The message is compared first, since QCOMPARE leaves the test at the first difference: an
    // unexpected refusal then shows its reason and not merely an empty list.
    QCOMPARE(messageOf(contents), problem);
    QCOMPARE(shown(contents), entries);
}

// The locale decides which numeric dates are taken besides YYYY-MM-DD, and the messages spell that
// out: DD.MM.YYYY for de_DE, YYYY/MM/DD for ja_JP, and nothing more for en_US, fr_FR and C.
void TestHolidayTransfer::csvAsSpreadsheetsWriteIt_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("problem");

    // A German spreadsheet: semicolons, dates as the system writes them, quotes where a name
    // holds a semicolon; ISO dates are still taken.
    const QByteArray german = "date;name\r\n24.12.2026;Heiligabend\r\n"
                              "31.12.2026;\"Silvester; Jahresende\"\r\n"
                              "1.1.2027;Neujahr, erster Tag\r\n2027-05-01;Maifeiertag\r\n";
    // Line by line, the file shows that the semicolon in quotes stays in its name, that the comma
    // in "Neujahr, erster Tag" parts nothing because the separator is a semicolon, that 1.1.2027
    // needs no leading zeros, and that an ISO date may stand among German ones.
    const QStringList germanEntries{"2026-12-24|Heiligabend", "2026-12-31|Silvester; Jahresende",
                                    "2027-01-01|Neujahr, erster Tag", "2027-05-01|Maifeiertag"};
    QTest::newRow("de_DE: semicolons and DD.MM.YYYY")
        << "de_DE" << german << germanEntries << QString();
    QTest::newRow("de_DE: no header") << "de_DE" << QByteArray("24.12.2026;Heiligabend\n")
                                      << QStringList{"2026-12-24|Heiligabend"} << QString();
    QTest::newRow("C: the same file, its dates refused")
        << "C" << german << QStringList{}
        << "line 2: found \"24.12.2026\" as the date; expected a date and a name separated by "
           "\";\" as on line 1, the date as YYYY-MM-DD";
    // With the year in front, the order of month and day is settled, so slashes are accepted here.
    // The second line, 2026/1/2, is read as 2 January.
    QTest::newRow("ja_JP: year first with slashes")
        << "ja_JP" << QByteArray("2026/12/24,Christmas Eve\n2026/1/2,Shogatsu\n")
        << QStringList{"2026-12-24|Christmas Eve", "2026-01-02|Shogatsu"} << QString();
    QTest::newRow("ja_JP: German dates refused")
        << "ja_JP" << QByteArray("24.12.2026;Heiligabend\n") << QStringList{}
        << "line 1: found \"24.12.2026\" as the date; expected a date and a name separated by "
           "\";\", the date as YYYY-MM-DD or YYYY/MM/DD";
    // Day and month either way round with slashes: never guessed.
    QTest::newRow("en_US: 12/24/2026 refused")
        << "en_US" << QByteArray("12/24/2026,Christmas Eve\n") << QStringList{}
        << "line 1: found \"12/24/2026\" as the date; expected a date and a name separated by "
           "\",\", the date as YYYY-MM-DD";
    // Even here, where 24 can be no month, the date is refused: the form decides and not the
    // value. Accepting the clear ones would leave a file readable up to its first 05/06.
    QTest::newRow("fr_FR: 24/12/2026 refused")
        << "fr_FR" << QByteArray("24/12/2026;Réveillon\n") << QStringList{}
        << "line 1: found \"24/12/2026\" as the date; expected a date and a name separated by "
           "\";\", the date as YYYY-MM-DD";
    // The year must have four digits even in a form the locale accepts, so that no century has to
    // be guessed.
    QTest::newRow("de_DE: a two-digit year refused")
        << "de_DE" << QByteArray("24.12.26;Heiligabend\n") << QStringList{}
        << "line 1: found \"24.12.26\" as the date; expected a date and a name separated by "
           "\";\", the date as YYYY-MM-DD or DD.MM.YYYY";
    // This date has an accepted form but names no day, so the message explains the day, where a
    // wrong form gets the list of forms.
    QTest::newRow("de_DE: no such day")
        << "de_DE" << QByteArray("30.02.2026;Nie\n") << QStringList{}
        << "line 1: the date \"30.02.2026\": there is no day 30 in 2026-02";
    QTest::newRow("de_DE: a line with the other separator")
        << "de_DE" << QByteArray("24.12.2026;Heiligabend\n25.12.2026,Weihnachten\n")
        << QStringList{}
        << "line 2: found 1 field (the line has \",\" instead); expected a date and a name "
           "separated by \";\" as on line 1, the date as YYYY-MM-DD or DD.MM.YYYY";
    // A tab is recognised only to explain the refusal. It does not part fields, so the line counts
    // as one field.
    QTest::newRow("C: tabs") << "C" << QByteArray("2026-12-24\tChristmas Eve\n") << QStringList{}
                             << "line 1: found 1 field (the line has a tab instead); expected a "
                                "date and a name separated by \",\" or \";\", the date as "
                                "YYYY-MM-DD";
    QTest::newRow("de_DE: a German header")
        << "de_DE" << QByteArray("Datum;Name\n24.12.2026;Heiligabend\n")
        << QStringList{"2026-12-24|Heiligabend"} << QString();
    QTest::newRow("C: a German header") << "C" << QByteArray("Datum;Name\n2026-12-24;Heiligabend\n")
                                        << QStringList{"2026-12-24|Heiligabend"} << QString();
    // Months by name, in the reader's language or in English, as the date pickers take them.
    QTest::newRow("de_DE: months named in German and in English")
        << "de_DE"
        << QByteArray("24. Dez. 2026;Heiligabend\n1. M\xC3\xA4rz 2027;Fr\xC3\xBChling\n"
                      "1-May-2027;Maifeiertag\n")
        << QStringList{"2026-12-24|Heiligabend", "2027-03-01|Fr\u00fchling",
                       "2027-05-01|Maifeiertag"}
        << QString();
    // A month given by name cannot be mistaken for a day, so both orders are taken. The first date
    // holds a comma and must be quoted, or the line would have three fields.
    QTest::newRow("C: months named in English, either order")
        << "C" << QByteArray("\"December 24, 2026\",Christmas Eve\n31 Dec 2026,New Year's Eve\n")
        << QStringList{"2026-12-24|Christmas Eve", "2026-12-31|New Year's Eve"} << QString();
    // The message offers the header as a possibility here, as it does for "date 1" and "today",
    // because the field holds letters. A first field of digits and punctuation, such as 24.12.26,
    // gets no such hint.
    QTest::newRow("C: a German month name refused")
        << "C" << QByteArray("24 Dez 2026,Christmas Eve\n") << QStringList{}
        << "line 1: found \"24 Dez 2026\" as the date; expected the header \"date,name\" or a "
           "date and a name separated by \",\", the date as YYYY-MM-DD";
    QTest::newRow("de_DE: a named month with no such day")
        << "de_DE" << QByteArray("30. Feb. 2027;Nie\n") << QStringList{}
        << "line 1: the date \"30. Feb. 2027\": there is no day 30 in 2027-02";
    // A name written after an apostrophe, as the export writes formulas, in a spreadsheet's file.
    QTest::newRow("de_DE: a formula after an apostrophe")
        << "de_DE" << QByteArray("24.12.2026;'=SUMME(A1:A9)\n")
        << QStringList{"2026-12-24|=SUMME(A1:A9)"} << QString();
    // A comma file whose names hold semicolons is read with commas, as it always was.
    QTest::newRow("C: commas, a semicolon in a name")
        << "C" << QByteArray("2026-12-24,Eve; family\n2026-12-25,Christmas\n")
        << QStringList{"2026-12-24|Eve; family", "2026-12-25|Christmas"} << QString();
}

void TestHolidayTransfer::csvAsSpreadsheetsWriteIt() {
    QFETCH(QString, locale);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);
    QFETCH(QString, problem);
    // The locale is given by name and handed over explicitly, so the result does not depend on the
    // settings of the machine that runs the test.
    const Result<HolidayFileContents> contents = readHolidayCsv(file, CsvDates(QLocale(locale)));
    QCOMPARE(messageOf(contents), problem);
    QCOMPARE(shown(contents), entries);
}

// A name a spreadsheet would work out as a formula is written after an apostrophe; reading takes
// exactly one away, so every name reads back as it was.
void TestHolidayTransfer::csvFormulas_data() {
    // The characters that matter are =, +, - and @, looked for at the start of the name or after
    // its leading apostrophes. The field column holds the exact bytes between the comma and the
    // line end.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("field"); // as written

    // Two rules meet: the apostrophe is put before the name first, and the result is then quoted
    // because it holds commas and quotes. The apostrophe therefore stands inside the quotes, and
    // each quote of the name is doubled.
    QTest::newRow("a formula with a link")
        << "=HYPERLINK(\"https://e.x\",\"fix\")"
        << QByteArray("\"'=HYPERLINK(\"\"https://e.x\"\",\"\"fix\"\")\"");
    QTest::newRow("plus") << "+1 day" << QByteArray("'+1 day");
    QTest::newRow("minus") << "-5" << QByteArray("'-5");
    QTest::newRow("at") << "@SUM(A1:A9)" << QByteArray("'@SUM(A1:A9)");
    QTest::newRow("a comma as well") << "=1,2" << QByteArray("\"'=1,2\"");
    // This name needs a second apostrophe although a spreadsheet would already take it as text.
    // Written as it is, it would lose its only apostrophe on reading and come back as the formula
    // =1.
    QTest::newRow("an apostrophe before a formula") << "'=1" << QByteArray("''=1");
    QTest::newRow("two apostrophes before a formula") << "''-1" << QByteArray("'''-1");
    // After the apostrophe comes an s and no formula character, so nothing is added in writing and
    // nothing taken away in reading. Removing each leading apostrophe blindly would damage such
    // names.
    QTest::newRow("an apostrophe before a word")
        << "'s-Hertogenbosch" << QByteArray("'s-Hertogenbosch");
    QTest::newRow("a formula character later")
        << "New Year = 1 Jan" << QByteArray("New Year = 1 Jan");
}

void TestHolidayTransfer::csvFormulas() {
    QFETCH(QString, name);
    QFETCH(QByteArray, field);
    const Result<QByteArray> written = writeHolidayCsv(listOf({"2026-01-01|" + name}));
    QCOMPARE(messageOf(written), QString());
    // The whole file is compared, which also fixes the header, the CR LF line ends and the line
    // end after the last holiday.
    QCOMPARE(*written, "date,name\r\n2026-01-01," + field + "\r\n");
    const Result<HolidayFileContents> read = readHolidayCsv(*written);
    QCOMPARE(shown(read), QStringList{"2026-01-01|" + name});
    // A file another program wrote the same way reads the same.
    QCOMPARE(shown(readHolidayCsv("2026-01-01," + field + "\n")),
             QStringList{"2026-01-01|" + name});
}

// The timed and floating columns count events that are skipped without refusing the file: those
// with a time of day, and those whose repetition does not keep one date a year.
void TestHolidayTransfer::ics_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("timed");
    QTest::addColumn<int>("floating");
    QTest::addColumn<QString>("problem");

    QTest::newRow("all-day events, one a day")
        << calendar(vevent("DTSTART;VALUE=DATE:20261225\nSUMMARY:Christmas\n") +
                    vevent("DTSTART;VALUE=DATE:20260101\nDTEND;VALUE=DATE:20260102\n"
                           "SUMMARY:New Year\n"))
        << QStringList{"2026-12-25|Christmas", "2026-01-01|New Year"} << 0 << 0 << QString();
    // A yearly event gives one entry, on its starting date, and COUNT=30 does not make thirty. The
    // second rule's BYMONTH and BYMONTHDAY only repeat the date of its start, 25 December, so it
    // still counts as a fixed date.
    QTest::newRow("a yearly event is one holiday")
        << calendar(vevent("DTSTART;VALUE=DATE:19900501\nRRULE:FREQ=YEARLY\nSUMMARY:Labour Day\n") +
                    vevent("DTSTART;VALUE=DATE:20001225\nRRULE:FREQ=YEARLY;BYMONTH=12;"
                           "BYMONTHDAY=25;COUNT=30\nSUMMARY:Christmas\n"))
        << QStringList{"1990-05-01|Labour Day", "2000-12-25|Christmas"} << 0 << 0 << QString();
    // DTEND is the first day no longer included: 24 to 27 December gives the 24th, 25th and 26th.
    // The second event has a length instead, two days from 28 February 2025, and reaches 1 March
    // because 2025 is no leap year.
    QTest::newRow("a multi-day event is one holiday a day, by its end or its length")
        << calendar(vevent("DTSTART;VALUE=DATE:20261224\nDTEND;VALUE=DATE:20261227\n"
                           "SUMMARY:Christmas\n") +
                    vevent("DTSTART;VALUE=DATE:20250228\nDURATION:P2D\nRRULE:FREQ=YEARLY\n"
                           "SUMMARY:Carnival\n"))
        << QStringList{"2026-12-24|Christmas", "2026-12-25|Christmas", "2026-12-26|Christmas",
                       "2025-02-28|Carnival", "2025-03-01|Carnival"}
        << 0 << 0 << QString();
    // The two timed events are the one in UTC and the one with a time zone. The three floating
    // ones are the fourth Thursday, the monthly rule and the yearly rule with INTERVAL=4. Only the
    // last event, an all-day one without a rule, becomes a holiday.
    QTest::newRow("timed events and moving dates are skipped and counted")
        << calendar(vevent("DTSTART:20261224T180000Z\nDTEND:20261224T200000Z\nSUMMARY:Mass\n") +
                    vevent("DTSTART;TZID=Europe/Berlin:20261231T200000\nSUMMARY:Party\n") +
                    vevent("DTSTART;VALUE=DATE:20261126\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=4TH\n"
                           "SUMMARY:Thanksgiving\n") +
                    vevent("DTSTART;VALUE=DATE:20260101\nRRULE:FREQ=MONTHLY\nSUMMARY:Rent\n") +
                    vevent("DTSTART;VALUE=DATE:20240101\nRRULE:FREQ=YEARLY;INTERVAL=4\n"
                           "SUMMARY:Every four years\n") +
                    vevent("DTSTART;VALUE=DATE:20261003\nSUMMARY:Unity\n"))
        << QStringList{"2026-10-03|Unity"} << 2 << 3 << QString();
    // A fold is a line end and one blank, and both are removed. Of the two blanks before "May Day"
    // the second therefore belongs to the name. In the other event the fold splits the two bytes
    // of one letter, so lines must be joined before the text is checked as UTF-8. The letter a is
    // written as an escape because a bare a would be read as part of the escape before it.
    QTest::newRow("folded lines, escapes and UTF-8 names")
        << calendar(vevent("DTSTART;VALUE=DATE:20260501\nSUMMARY:Labour Day\\, also\n  \"May "
                           "Day\" \\; \n holiday\n") +
                    vevent("DTSTART;VALUE=DATE:20261206\nSUMMARY:Miko\xc5\n \x82\x61j\n"))
        << QStringList{"2026-05-01|Labour Day, also \"May Day\" ; holiday", "2026-12-06|Mikołaj"}
        << 0 << 0 << QString();
    QTest::newRow("line feeds alone") << QByteArray("BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART;"
                                                    "VALUE=DATE:20261225\nSUMMARY:Christmas\nEND:"
                                                    "VEVENT\nEND:VCALENDAR\n")
                                      << QStringList{"2026-12-25|Christmas"} << 0 << 0 << QString();
    // The second event carries RECURRENCE-ID, so it is a change to one year's occurrence and not a
    // holiday. The holiday list keeps one date for all years and has no place for it;
    // readCalendar, which counts each year, does apply such changes.
    QTest::newRow("a changed occurrence of a yearly event adds nothing")
        << calendar(vevent("DTSTART;VALUE=DATE:20200501\nRRULE:FREQ=YEARLY\nSUMMARY:May\n") +
                    vevent("RECURRENCE-ID;VALUE=DATE:20260501\nDTSTART;VALUE=DATE:20260502\n"
                           "SUMMARY:May\n"))
        << QStringList{"2020-05-01|May"} << 0 << 0 << QString();
    QTest::newRow("no events") << calendar("") << QStringList{} << 0 << 0 << QString();

    QTest::newRow("a name that is not UTF-8 is refused, naming the event")
        << calendar(vevent("DTSTART;VALUE=DATE:20261225\nSUMMARY:Christmas\n") +
                    vevent("DTSTART;VALUE=DATE:20261226\nSUMMARY:Boxing \xff Day\n"))
        << QStringList{} << 0 << 0 << "event 2: the name is not valid UTF-8";
    // Events are numbered from 1 in the order of the file. Once an event's name is known the
    // message quotes it as well, as the next row shows; here there is none to quote.
    QTest::newRow("no name") << calendar(vevent("DTSTART;VALUE=DATE:20261225\n")) << QStringList{}
                             << 0 << 0 << "event 1: it has no name (SUMMARY)";
    QTest::newRow("no start") << calendar(vevent("SUMMARY:Christmas\n")) << QStringList{} << 0 << 0
                              << "event 1 (\"Christmas\"): it has no start (DTSTART)";
    QTest::newRow("a day that does not exist")
        << calendar(vevent("DTSTART;VALUE=DATE:20261340\nSUMMARY:Never\n")) << QStringList{} << 0
        << 0 << "event 1 (\"Never\"): its start 2026-13-40 is no day from 0001-01-01 to 9999-12-31";
    // From 1 January 2026 to 1 January 2030 are 365 + 365 + 366 + 365 = 1461 days. The limit keeps
    // a single event from filling a list with its days.
    QTest::newRow("longer than a year")
        << calendar(vevent("DTSTART;VALUE=DATE:20260101\nDTEND;VALUE=DATE:20300101\n"
                           "SUMMARY:Long\n"))
        << QStringList{} << 0 << 0
        << "event 1 (\"Long\"): it lasts 1461 days; a holiday lasts "
           "at most 366";
    // The file holds a backslash and an n, not a real line end, so calendar() leaves them alone.
    // Reading turns them into a line break, which a name may not hold; the message shows a blank
    // in its place so as to stay on one line.
    QTest::newRow("a line break in a name")
        << calendar(vevent("DTSTART;VALUE=DATE:20261225\nSUMMARY:Christ\\nmas\n")) << QStringList{}
        << 0 << 0
        << "event 1 (\"Christ mas\"): the name holds a control character (such as a line break "
           "or a tab)";
    QTest::newRow("not iCalendar")
        << QByteArray("date,name\n2026-12-25,Christmas\n") << QStringList{} << 0 << 0
        << "it is not an iCalendar file (it does not begin with "
           "BEGIN:VCALENDAR)";
    // The length is given because the text holds zero bytes, at the first of which a plain C
    // string would end: 15 letters, 2 for CR LF and 3 zeros make 20.
    QTest::newRow("not text") << QByteArray("BEGIN:VCALENDAR\r\n\0\0\0", 20) << QStringList{} << 0
                              << 0 << "it is not a text file";
}

void TestHolidayTransfer::ics() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);
    QFETCH(int, timed);
    QFETCH(int, floating);
    QFETCH(QString, problem);
    const Result<HolidayFileContents> contents = readHolidayIcs(file);
    QCOMPARE(messageOf(contents), problem);
    QCOMPARE(shown(contents), entries);
    // A refused file has no counts to ask for, so they are taken as 0, and rows with a problem
    // must say 0 in both columns.
    QCOMPARE(contents ? contents->timedEvents : 0, timed);
    QCOMPARE(contents ? contents->floatingEvents : 0, floating);
}

// What libical would overflow its stack on, or spend seconds on, is refused before it sees it.
void TestHolidayTransfer::icsBeyondItsLimits_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("problem");

    const auto repeated = [](const QByteArray& text, int times) { return text.repeated(times); };
    const QByteArray open = "BEGIN:VCALENDAR\r\n";
    const QByteArray close = "END:VCALENDAR\r\n";
    const QString tooDeep = QStringLiteral("line %1 nests components more than 16 deep");
    QTest::newRow("150,000 calendars in one another")
        << repeated(open, 150000) + repeated(close, 150000) << QStringList{} << tooDeep.arg(17);
    // Component keywords are matched without regard to case and after either kind of line end;
    // otherwise this file would pass the depth check uncounted.
    QTest::newRow("in lower case, line feeds alone")
        << repeated("begin:vcalendar\n", 20) + repeated("end:vcalendar\n", 20) << QStringList{}
        << tooDeep.arg(17);
    QTest::newRow("BEGIN folded in two")
        << open + repeated("BEG\r\n IN:VCALENDAR\r\n", 20) << QStringList{} << tooDeep.arg(32);
    QTest::newRow("components of any name")
        << open + repeated("BEGIN:X-PART\r\n", 20) << QStringList{} << tooDeep.arg(17);
    QTest::newRow("closings with parameters do not close")
        << open + repeated("BEGIN:VEVENT\r\nEND;X=1:VEVENT\r\n", 20) << QStringList{}
        << tooDeep.arg(32);
    QTest::newRow("closings of another component do not close")
        << open + repeated("BEGIN:VEVENT\r\nEND:VTODO\r\n", 20) << QStringList{} << tooDeep.arg(32);
    // Fifteen calendars and the event in them make exactly sixteen levels. The event's lines end
    // in a bare line feed and the others in CR LF, so mixed line ends are read too.
    QTest::newRow("sixteen deep is read")
        << repeated(open, 15) + vevent("DTSTART;VALUE=DATE:20261225\nSUMMARY:Deep\n") +
               repeated(close, 15)
        << QStringList{"2026-12-25|Deep"} << QString();

    const QByteArray longName(65536 - 8, 'x'); // "SUMMARY:" and the name: 65,536 bytes
    const auto named = [](const QByteArray& summary) {
        return calendar(vevent("DTSTART;VALUE=DATE:20261225\n" + summary + "\n"));
    };
    // The line is at the limit and passes; the refusal comes later, from the length of the name.
    // That message shows that the file got beyond the line check. The name it quotes is cut to 40
    // characters.
    QTest::newRow("a line of 65,536 bytes is read")
        << named("SUMMARY:" + longName) << QStringList{}
        << "event 1 (\"" + QString(40, u'x') + "\"): the name is 65528 bytes long; at most 200 fit";
    QTest::newRow("a line of 15 MB") << named("SUMMARY:" + QByteArray(15'000'000, 'x'))
                                     << QStringList{} << "line 7 is longer than 65536 bytes";
    // "SUMMARY:" and the name make 65,536 bytes, and the added x is the one too many.
    QByteArray folded = "SUMMARY:" + longName + "x";
    // The first line gets 74 bytes, and each later one a blank and 74 more. The step is 76 because
    // every insertion lengthens the text by two bytes. No single line is long, so only a check on
    // the joined line can refuse this file.
    for (qsizetype at = 74; at < folded.size(); at += 76)
        folded.insert(at, "\n ");
    QTest::newRow("folded, one byte more")
        << named(folded) << QStringList{} << "line 7 is longer than 65536 bytes";
    QTest::newRow("50,001 lines") << open + repeated("X-NOTE:x\r\n", 50000) + close << QStringList{}
                                  << "it has more than 50000 lines";
    // Each repetition is one property on six lines: 41,667 of them make 250,002 lines, but only
    // 41,668 joined ones with the opening. That is below the 50,000 of the other limit, so only
    // the count of folded lines can refuse the file.
    QTest::newRow("250,001 lines, folds counted")
        << open + repeated("X-NOTE:x\r\n y\r\n z\r\n w\r\n v\r\n u\r\n", 41667) << QStringList{}
        << "it has more than 250000 lines, folded ones counted one by one";
    // The names run from P0 to P16, which makes 17 parameters, one more than a line may have.
    QByteArray parameters = "X-NOTE";
    for (int i = 0; i < 17; ++i)
        parameters += ";P" + QByteArray::number(i) + "=v";
    QTest::newRow("17 parameters")
        << named(parameters + ":x") << QStringList{} << "line 7 has more than 16 parameters";
    // Five parameters a line reach exactly 100,000 after 20,000 lines, and the last line goes
    // over. Neither the limit for one line nor the limit on lines is touched.
    QTest::newRow("100,001 parameters")
        << open + repeated("X-NOTE;A=1;B=2;C=3;D=4;E=5:x\r\n", 20001) + close << QStringList{}
        << "it has more than 100000 parameters (a line's counted once for each of its values)";
    // Between the letters a to r stand 17 semicolons. Counted as separators they would break the
    // limit of 16, but inside the quotes they belong to the value of the one parameter.
    QTest::newRow("semicolons in quotes are no parameters")
        << named("SUMMARY;X-A=\"a;b;c;d;e;f;g;h;i;j;k;l;m;n;o;p;q;r\":Quoted")
        << QStringList{"2026-12-25|Quoted"} << QString();

    // libical makes a property of each value a comma parts, keeps 500 of a line and drops the
    // rest silently.
    const auto values = [](int count) {
        QByteArray line = "CATEGORIES:v";
        for (int i = 1; i < count; ++i)
            line += ",v" + QByteArray::number(i);
        return line;
    };
    const auto valued = [](const QByteArray& lines) {
        return calendar(vevent("DTSTART;VALUE=DATE:20261225\nSUMMARY:Valued\n" + lines + "\n"));
    };
    const QString tooManyValues =
        QStringLiteral("line 8 has more than 500 values (commas that no backslash escapes part "
                       "them)");
    QTest::newRow("500 values on a line are read")
        << valued(values(500)) << QStringList{"2026-12-25|Valued"} << QString();
    QTest::newRow("501 values on a line") << valued(values(501)) << QStringList{} << tooManyValues;
    // Each comma starts a new physical line here. A count that began afresh on every physical line
    // would see two values at most and let the 501 through.
    QTest::newRow("501 values, the line folded before each comma")
        << valued(values(501).replace(",", "\n ,")) << QStringList{} << tooManyValues;
    // All 599 commas are escaped, which leaves a single value. After v3 the fold falls between the
    // backslash and its comma, so the escape can be recognised only once the lines are joined.
    QTest::newRow("commas a backslash escapes part no values, across a fold too")
        << valued(values(600).replace(",", "\\,").replace("v3\\,", "v3\\\n ,"))
        << QStringList{"2026-12-25|Valued"} << QString();
    // The file has two backslashes before the comma that follows v7. Read strictly, they are one
    // escaped backslash and the comma would part values, 501 in all. libical keeps that comma in
    // the value, so 499 commas part 500 values and the line is within the limit. The count has to
    // agree with libical, not with the strict reading.
    QTest::newRow("a comma after an escaped backslash: libical keeps it in the value")
        << valued(values(501).replace(",v7,", ",v7\\\\,")) << QStringList{"2026-12-25|Valued"}
        << QString();
    // BEGIN and END twice, VERSION, PRODID, UID, DTSTART and SUMMARY: 9 values besides.
    const QByteArray flood = values(500) + "\n";
    // The sum is 199 × 500 = 99,500, then 491 for the last line and the 9 others: exactly 100,000.
    // The next row has one value more and is refused.
    QTest::newRow("100,000 values in all are read")
        << valued(flood.repeated(199) + values(491)) << QStringList{"2026-12-25|Valued"}
        << QString();
    QTest::newRow("100,001 values")
        << valued(flood.repeated(199) + values(492)) << QStringList{}
        << "it has more than 100000 values (a line has one, and one more for each comma that no "
           "backslash escapes)";
    // The line gets 16 parameters, the most allowed on one line, so that only the total can refuse
    // the file.
    QByteArray sixteen = "CATEGORIES";
    for (int i = 0; i < 16; ++i)
        sixteen += ";X-P" + QByteArray::number(i) + "=p";
    // mid(10) cuts "CATEGORIES" off, leaving the colon and 30 values to follow the parameters.
    // Each line then counts 16 × 30 = 480 parameters: 208 lines make 99,840 and the 209th brings
    // 100,320. The values, 6,270 on these lines, stay far below their own limit.
    QTest::newRow("parameters, copied for each value")
        << valued((sixteen + values(30).mid(10) + "\n").repeated(209)) << QStringList{}
        << "it has more than 100000 parameters (a line's counted once for each of its values)";
}

void TestHolidayTransfer::icsBeyondItsLimits() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);
    QFETCH(QString, problem);
    const Result<HolidayFileContents> contents = readHolidayIcs(file);
    QCOMPARE(messageOf(contents), problem);
    QCOMPARE(shown(contents), entries);
    // The cause matters to callers as much as the text: these refusals are the file's fault, and
    // neither a full list nor a cancelled import.
    if (!contents)
        QVERIFY(contents.cause() == Problem::Cause::Invalid);
}

void TestHolidayTransfer::writtenListsReadBackTheSame_data() {
    QTest::addColumn<QStringList>("holidays");
    QTest::newRow("empty") << QStringList{};
    QTest::newRow("names with commas, quotes, semicolons, backslashes and accents")
        << QStringList{"2021-05-01|Labour Day, \"May Day\"", "2020-12-25|Christmas; Noël \\o/",
                       "2024-02-29|Leap day", "2021-01-01|" + QString(100, u'é')};

    QStringList full;
    // Import merges by month and day, so the 99 holidays need 99 different ones. i * 365 / 99
    // rises by 3 or 4 each time, up to 361, which stays within the year. The leap years among 2000
    // to 2006 shift days after February by one, too little to make two meet. For i = 1 the day is
    // 4 January 2001.
    for (int i = 0; i < 99; ++i)
        full << formatIsoDate(fromCivil(2000 + i % 7, 1, 1) + (i * 365 / 99)) + "|Day " +
                    QString::number(i);
    QTest::newRow("99 holidays") << full;
}

void TestHolidayTransfer::writtenListsReadBackTheSame() {
    QFETCH(QStringList, holidays);
    const HolidayList list = listOf(holidays);
    for (const HolidayFormat format : {HolidayFormat::Csv, HolidayFormat::Ics}) {
        // The time of writing is passed in and not taken from the clock, so each run writes the
        // same bytes.
        const Result<QByteArray> written =
            writeHolidayFile(list, format, QDateTime(QDate(2026, 12, 15), QTime(8, 30), Qt::UTC));
        QCOMPARE(messageOf(written), QString());
        const Result<Imported> back =
            importHolidays(HolidayList{}, *written, format, QStringLiteral("file"));
        QCOMPARE(messageOf(back), QString()); // imported
        // The expected side is the list itself and not the table's strings, because adding has
        // already put the holidays in the list's order.
        QCOMPARE(shown(back->holidays), shown(list));
    }
}

// Lists built by random additions, written and imported into an empty list, come back but for
// a second holiday on a month and day: the first, the one the calculations meet, stays, with its
// date and name.
void TestHolidayTransfer::writtenRandomListsKeepTheHolidaysMet() {
    // The seed is fixed, so each run builds the same 300 lists and a failure can be repeated.
    QRandomGenerator random(1225);
    for (int run = 0; run < 300; ++run) {
        HolidayList list;
        const int adds = random.bounded(1, 40);
        // The dates come from 8 years but only 6 different days of the year, 1 to 3 January and
        // February. With up to 39 additions many of them meet on one month and day, which is the
        // case under test. The number in each name shows which addition survived.
        for (int i = 0; i < adds; ++i)
            addHoliday(
                list,
                fromCivil(2000 + random.bounded(8), 1 + random.bounded(2), 1 + random.bounded(3)),
                "n" + QByteArray::number(i));
        HolidayList met;
        // A holiday is kept if looking up its own day finds that very object. The comparison is by
        // address, so the loop variable must stay a reference and the list must not change
        // meanwhile. push_back keeps the list's order, and at most one holiday for each of the six
        // days remains.
        for (const Holiday& holiday : list)
            if (matchHoliday(list, holiday.day) == &holiday)
                met.push_back(holiday);
        const Result<Imported> back = importHolidays(HolidayList{}, *writeHolidayCsv(list),
                                                     HolidayFormat::Csv, QStringLiteral("file"));
        QVERIFY(back.ok());
        QCOMPARE(shown(back->holidays), shown(met));
    }
}

void TestHolidayTransfer::icsAsCalendarProgramsReadIt() {
    const HolidayList list = listOf({"2001-12-25|Christmas, Day", "2024-02-29|Leap"});
    // The seconds are not zero, so that the DTSTAMP expected below, 083005, shows that they are
    // written too.
    const QDateTime stamp(QDate(2026, 12, 15), QTime(8, 30, 5), Qt::UTC);
    const Result<QByteArray> first = writeHolidayIcs(list, stamp);
    QCOMPARE(messageOf(first), QString());
    const QByteArray text = *first;
    QVERIFY(text.startsWith("BEGIN:VCALENDAR\r\n"));
    QVERIFY(text.endsWith("END:VCALENDAR\r\n"));
    // The expression builds CR CR LF, the mark of line ends converted twice, which would appear if
    // text already ending in CR LF were converted again.
    QVERIFY(!text.contains(QByteArray("\n").replace("\n", "\r\r\n")));
    QVERIFY(text.contains("\r\nVERSION:2.0\r\n"));
    QVERIFY(text.contains("\r\nPRODID:"));
    // The number of events, rules and stamps must agree, one of each for each holiday. Being
    // yearly, an event starts on the date the list stores, 2001 for Christmas, and not on its next
    // occurrence.
    QCOMPARE(text.count("BEGIN:VEVENT\r\n"), 2);
    QCOMPARE(text.count("\r\nRRULE:FREQ=YEARLY\r\n"), 2);
    QCOMPARE(text.count("\r\nDTSTAMP:20261215T083005Z\r\n"), 2);
    QVERIFY(text.contains("\r\nDTSTART;VALUE=DATE:20011225\r\n"));
    QVERIFY(text.contains("\r\nSUMMARY:Christmas\\, Day\r\n"));
    // Each event has its own UID, the same in the next export.
    const auto uids = [](const QByteArray& ics) {
        // Splitting at the line feed leaves the carriage return at the end of each line; trimmed()
        // removes it.
        QByteArrayList found;
        for (const QByteArray& line : ics.split('\n'))
            if (line.startsWith("UID:"))
                found << line.trimmed();
        return found;
    };
    const QByteArrayList uid = uids(text);
    QCOMPARE(uid.size(), 2);
    QVERIFY(uid[0] != uid[1]);
    // The second export is stamped 30 days later, so equal UIDs show that they do not depend on
    // the time. Calendar programs recognise an event by its UID, and a changed one would appear as
    // a second holiday.
    const Result<QByteArray> next = writeHolidayIcs(list, stamp.addDays(30));
    QCOMPARE(messageOf(next), QString());
    QCOMPARE(uids(*next), uid);

    // libical writes no year after 3000: such a list is refused whole (no bytes at all), and CSV
    // takes it.
    const HolidayList late = listOf({"3000-12-25|Late", "3001-01-01|Too late"});
    const Result<QByteArray> refused = writeHolidayIcs(late, stamp);
    QCOMPARE(messageOf(refused), QStringLiteral("holiday 1 is stored as 3001-01-01, after the "
                                                "year 3000, the last that libical writes; "
                                                "export it as CSV instead"));
    QVERIFY(!refused);
    QCOMPARE(messageOf(writeHolidayCsv(late)), QString());
}

void TestHolidayTransfer::import_data() {
    using Cause = Problem::Cause;
    QTest::addColumn<int>("held");        // holidays already in the list, 1 January 2025 on
    QTest::addColumn<QByteArray>("file"); // CSV
    QTest::addColumn<int>("year");        // 0: every year
    // Why nothing was imported: the file's fault (Invalid) or no room (Full); none: imported.
    QTest::addColumn<std::optional<Cause>>("refused");
    QTest::addColumn<int>("count"); // in the list afterwards
    QTest::addColumn<QString>("message");

    // An empty optional, under a name that makes the rows easier to read: nothing was refused.
    const std::optional<Cause> imported;
    QByteArray twelve = "date,name\n";
    // arg() replaces both %1 in the text, so month 3 gives "2026-03-15,Mid 03". Each of the twelve
    // entries is on a different month and day, and its name occurs once.
    for (int m = 1; m <= 12; ++m)
        twelve += QStringLiteral("2026-%1-15,Mid %1\n").arg(m, 2, 10, QLatin1Char('0')).toUtf8();
    QTest::newRow("into an empty list")
        << 0 << twelve << 0 << imported << 12
        << "Imported 12 holidays from \"h.csv\": 12 added, 0 renamed.";
    // Twelve days the lists below (from 1 January on) do not hold.
    QByteArray april = "date,name\n";
    for (int d = 1; d <= 12; ++d)
        april += QStringLiteral("2026-04-%1,April %1\n").arg(d, 2, 10, QLatin1Char('0')).toUtf8();
    // The 87 days held run from 1 January to 28 March. The April days are new and bring the list
    // to 99, its limit; the three January dates find holidays called "held" and rename them
    // without needing room.
    QTest::newRow("days already in the list are renamed, and fill it to 99")
        << 87 << april + "2025-01-01,New Year\n2025-01-02,Second\n2025-01-03,Third\n"
        << 0 << imported << 99 << "Imported 15 holidays from \"h.csv\": 12 added, 3 renamed.";
    // Of the twelve days, 15 January, 15 February and 15 March are among the 87 held, although of
    // another year. They are renamed and the nine others added: 87 + 9 = 96.
    QTest::newRow("another year's date of a day in the list renames it")
        << 87 << twelve << 0 << imported << 96
        << "Imported 12 holidays from \"h.csv\": 9 added, 3 renamed.";
    // mid() drops the header from the second copy, since a header is recognised only on the first
    // line and would be a bad line further down.
    QTest::newRow("the same days twice: the second time changes nothing")
        << 0 << twelve + twelve.mid(twelve.indexOf('\n') + 1) << 0 << imported << 12
        << "Imported 24 holidays from \"h.csv\": 12 added, 0 renamed, 12 already in the list.";
    // With 88 held there is room for 11, and the file needs 12. The import does not add the first
    // 11 but leaves the list alone, and the cause is Full because the file itself is sound.
    QTest::newRow("one too many: nothing is imported")
        << 88 << april << 0 << std::optional(Cause::Full) << 88
        << "Cannot import \"h.csv\": it holds 12 holidays, 12 on days the list does not hold, "
           "and the list has room for 11 more (it holds 88 of 99). Nothing was imported.";
    QTest::newRow("the entries of one year")
        << 0 << twelve + "2027-01-01,Next year\n2025-12-31,Last year\n"
        << 2027 << imported << 1
        << "Imported 1 holiday of 2027 from \"h.csv\": 1 added, 0 renamed.";
    QTest::newRow("a bad line: nothing is imported")
        << 5 << twelve + "2026-12-32,Nothing\n"
        << 0 << std::optional(Cause::Invalid) << 5
        << "Cannot import \"h.csv\": line 14: the date \"2026-12-32\": there is no day 32 in "
           "2026-12. Nothing was imported.";
    // A file without holidays is not an error: the result is a success with the list unchanged and
    // a message that says so.
    QTest::newRow("no holidays") << 5 << QByteArray("date,name\n") << 0 << imported << 5
                                 << "\"h.csv\" holds no holidays; nothing was imported.";
}

void TestHolidayTransfer::import() {
    QFETCH(int, held);
    QFETCH(QByteArray, file);
    QFETCH(int, year);
    QFETCH(std::optional<Problem::Cause>, refused);
    QFETCH(int, count);
    QFETCH(QString, message);
    HolidayList list;
    // The days held follow one another from 1 January 2025 and share one name, so a rename can be
    // told from the counts in the message.
    for (int i = 0; i < held; ++i)
        addHoliday(list, fromCivil(2025, 1, 1) + i, "held");
    const HolidayList before = list;
    // The table's 0 cannot be a year to import, so it stands for no choice and becomes an empty
    // optional.
    const Result<Imported> result =
        importHolidays(list, file, HolidayFormat::Csv, QStringLiteral("h.csv"),
                       year ? std::optional<int>(year) : std::nullopt);
    // Success and refusal both carry a text for the user. It is taken from whichever side has it,
    // and the next check makes sure that it was the side expected.
    QCOMPARE(result ? result->message : result.message(), message);
    QCOMPARE(!result, refused.has_value());
    if (refused)
        QVERIFY(result.cause() == *refused);
    // Refused, the list stays as it was.
    const HolidayList& after = result ? result->holidays : list;
    QCOMPARE(int(after.size()), count);
    if (refused)
        QCOMPARE(shown(after), shown(before));
}

// An imported holiday whose month and day the list holds, in any year, renames the holiday met on
// that day; the file's first holiday on a day counts; the same file again changes nothing.
void TestHolidayTransfer::importRenamesByMonthAndDay_data() {
    QTest::addColumn<QStringList>("list"); // added in turn, as the window adds them
    QTest::addColumn<QByteArray>("file");  // CSV
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("message");

    QTest::newRow("another year's date renames, the list's date stays")
        << QStringList{"2020-12-25|Xmas"} << QByteArray("2026-12-25,Christmas\n")
        << QStringList{"2020-12-25|Christmas"}
        << "Imported 1 holiday from \"h.csv\": 0 added, 1 renamed.";
    QTest::newRow("of the file's holidays on a day, the first counts")
        << QStringList{} << QByteArray("2026-12-25,Christmas\n2027-12-25,Xmas\n")
        << QStringList{"2026-12-25|Christmas"}
        << "Imported 2 holidays from \"h.csv\": 1 added, 0 renamed, 1 already in the list.";
    // The first is the first in the file and not the earliest date: 2027 stands above 2026 here,
    // and its name is taken. The second entry finds its day already dealt with and counts as
    // already in the list.
    QTest::newRow("the first counts when renaming too")
        << QStringList{"2020-12-25|Old"} << QByteArray("2027-12-25,New\n2026-12-25,Newer\n")
        << QStringList{"2020-12-25|New"}
        << "Imported 2 holidays from \"h.csv\": 0 added, 1 renamed, 1 already in the list.";
    // Days are matched by month and day exactly. 29 February 2028 renames the holiday of 29
    // February 2024 and leaves 28 February alone, and 1 March is a new day.
    QTest::newRow("29 February renames 29 February only")
        << QStringList{"2024-02-29|Leap", "2023-02-28|End"}
        << QByteArray("2028-02-29,Leap day\n2027-03-01,March\n")
        << QStringList{"2023-02-28|End", "2024-02-29|Leap day", "2027-03-01|March"}
        << "Imported 2 holidays from \"h.csv\": 1 added, 1 renamed.";
    QTest::newRow("the same names: nothing changes")
        << QStringList{"2020-12-25|Christmas", "2021-01-01|New Year"}
        << QByteArray("2026-01-01,New Year\n2026-12-25,Christmas\n")
        << QStringList{"2021-01-01|New Year", "2020-12-25|Christmas"}
        << "Imported 2 holidays from \"h.csv\": 0 added, 0 renamed, 2 already in the list.";
}

void TestHolidayTransfer::importRenamesByMonthAndDay() {
    importedOnceAndAgain();
}

// A list that holds one month and day twice (the window adds another year's date as a holiday
// of its own): the holiday met on that day takes the file's name, however the additions that
// follow reorder the list, and importing the file again changes nothing.
void TestHolidayTransfer::importRenamesTheHolidayMet() {
    // The three files hold the same holidays with Christmas first, second and last. The rename
    // thus comes before, between and after the additions, each of which can shift the positions in
    // the list; a position remembered across an addition would rename the wrong holiday.
    for (const QByteArray& file :
         {QByteArray("2026-12-25,Christmas\n2026-01-01,New Year\n2026-05-01,May Day\n"),
          QByteArray("2026-01-01,New Year\n2026-12-25,Christmas\n2026-05-01,May Day\n"),
          QByteArray("2026-01-01,New Year\n2026-05-01,May Day\n2026-12-25,Christmas\n")})
        for (const QStringList& list :
             {QStringList{"2020-12-25|A", "2021-12-25|B"},
              QStringList{"2020-12-25|A", "2021-12-25|B", "2022-12-25|C", "2026-10-03|Unity"}}) {
            const QByteArray where = file.left(10) + " / " + list.join(',').toUtf8();
            const Result<Imported> once =
                importHolidays(listOf(list), file, HolidayFormat::Csv, QStringLiteral("h.csv"));
            QVERIFY2(once.ok(), where);
            // No list holds a date of 2026, so the lookup goes by month and day, as the
            // calculations do. Checking the holiday met, and not simply that the name occurs,
            // catches a rename of the other holiday on that day.
            const Holiday* met = matchHoliday(once->holidays, fromCivil(2026, 12, 25));
            QVERIFY2(met && met->name == "Christmas", where + ": " + (met ? met->name : ""));
            const Result<Imported> twice =
                importHolidays(once->holidays, file, HolidayFormat::Csv, QStringLiteral("h.csv"));
            QVERIFY2(twice.ok(), where);
            QVERIFY2(shown(twice->holidays) == shown(once->holidays), where);
        }
}

// A name the list and the file each give once, on different days and months: the holiday has
// moved, and leaves its old day. A name either gives more than once is added as any other, and
// named.
void TestHolidayTransfer::importMovesAHolidayThatMoved_data() {
    QTest::addColumn<QStringList>("list"); // added in turn, as the window adds them
    QTest::addColumn<QByteArray>("file");  // CSV
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("message");

    // The holiday that moves takes the file's full date, 2028-04-17. The one that stays on its day
    // keeps the list's date, 2027-01-01, although the file gives 2028.
    QTest::newRow("to another day")
        << QStringList{"2027-03-29|Ostermontag", "2027-01-01|Neujahr"}
        << QByteArray("2028-04-17,Ostermontag\n2028-01-01,Neujahr\n")
        << QStringList{"2027-01-01|Neujahr", "2028-04-17|Ostermontag"}
        << "Imported 2 holidays from \"h.csv\": 0 added, 0 renamed, 1 moved, 1 already in the "
           "list. Ostermontag moved from 29 March to 17 April.";
    // One holiday moves later and the other earlier, so the new days are in a different order from
    // the old ones. Both must be matched against the list as it was before the import.
    QTest::newRow("two at once, past one another")
        << QStringList{"2027-03-26|Karfreitag", "2027-03-29|Ostermontag"}
        << QByteArray("2028-04-14,Karfreitag\n2028-03-27,Ostermontag\n")
        << QStringList{"2028-03-27|Ostermontag", "2028-04-14|Karfreitag"}
        << "Imported 2 holidays from \"h.csv\": 0 added, 0 renamed, 2 moved. Karfreitag moved "
           "from 26 March to 14 April and Ostermontag moved from 29 March to 27 March.";
    // Two holidays become one: the entry of 29 March goes, and the one on 17 April keeps its date
    // of 2020 but takes the new name. This counts as a move, not as a rename.
    QTest::newRow("onto a day the list holds: it takes that holiday's place")
        << QStringList{"2027-03-29|Ostermontag", "2020-04-17|Old"}
        << QByteArray("2028-04-17,Ostermontag\n") << QStringList{"2020-04-17|Ostermontag"}
        << "Imported 1 holiday from \"h.csv\": 0 added, 0 renamed, 1 moved. Ostermontag moved "
           "from 29 March to 17 April.";
    // With two dates in the file it cannot be told which one the holiday of 15 May has become.
    // Both are added and the old one stays, so the message asks the user to look.
    QTest::newRow("a name the file gives twice is added")
        << QStringList{"2026-05-15|Brückentag"}
        << QByteArray("2027-05-07,Brückentag\n2027-10-04,Brückentag\n")
        << QStringList{"2027-05-07|Brückentag", "2026-05-15|Brückentag", "2027-10-04|Brückentag"}
        << "Imported 2 holidays from \"h.csv\": 2 added, 0 renamed. Brückentag names more than "
           "one holiday, so it was not moved: check the list for days it no longer falls on.";
    // The doubt here lies in the list: either of its two holidays could be the one that moved.
    // Both stay, the new date is added, and the notice names only Ostermontag, since Neujahr is
    // matched by its day.
    QTest::newRow("a name the list holds twice is added")
        << QStringList{"2026-04-06|Ostermontag", "2027-03-29|Ostermontag", "2026-01-01|Neujahr"}
        << QByteArray("2028-04-17,Ostermontag\n2028-01-01,Neujahr\n")
        << QStringList{"2026-01-01|Neujahr", "2027-03-29|Ostermontag", "2026-04-06|Ostermontag",
                       "2028-04-17|Ostermontag"}
        << "Imported 2 holidays from \"h.csv\": 1 added, 0 renamed, 1 already in the list. "
           "Ostermontag names more than one holiday, so it was not moved: check the list for "
           "days it no longer falls on.";
    QTest::newRow("the same day and month in another year stays")
        << QStringList{"2027-12-25|Christmas"} << QByteArray("2028-12-25,Christmas\n")
        << QStringList{"2027-12-25|Christmas"}
        << "Imported 1 holiday from \"h.csv\": 0 added, 0 renamed, 1 already in the list.";
    // 17 April goes to "Other", the first in the file for that day. Ostermontag has then no day of
    // its own to move to, so its old day must stay; removing it would lose the holiday altogether.
    QTest::newRow("a name on a day the file names first otherwise stays")
        << QStringList{"2027-03-29|Ostermontag"}
        << QByteArray("2028-04-17,Other\n2028-04-17,Ostermontag\n")
        << QStringList{"2027-03-29|Ostermontag", "2028-04-17|Other"}
        << "Imported 2 holidays from \"h.csv\": 1 added, 0 renamed, 1 already in the list.";
}

void TestHolidayTransfer::importMovesAHolidayThatMoved() {
    importedOnceAndAgain();
}

// One calendar imported for each of its years in turn: each holiday once, on the last year's
// day; in a full list a holiday that moves needs no room.
void TestHolidayTransfer::calendarImportedYearAfterYear() {
    const QByteArray germany = fixture("germany-2025-2027.ics");
    const QString name = QStringLiteral("germany-2025-2027.ics");
    // The file is read once and imported several times, each time with another year. Reading and
    // merging are separate steps, and a merge leaves the read file as it was.
    const Result<ImportFile> file = readImport(germany, HolidayFormat::Ics);
    QCOMPARE(messageOf(file), QString());
    HolidayList list;
    for (const int year : {2025, 2026, 2027}) {
        const Result<Imported> imported = importHolidays(list, *file, name, year);
        QCOMPARE(messageOf(imported), QString());
        list = imported->holidays;
        if (year == 2026)
            QVERIFY2(imported->message.contains(
                         QStringLiteral("Ostermontag moved from 21 April to 6 April")),
                     qPrintable(imported->message));
    }
    // The dates tell what happened: holidays on a fixed day keep the date of the first import,
    // 2025, while the four that move carry that of the last, 2027.
    QCOMPARE(shown(list),
             (QStringList{"2025-01-01|Neujahr", "2027-03-26|Karfreitag", "2027-03-29|Ostermontag",
                          "2025-05-01|Tag der Arbeit", "2027-05-06|Christi Himmelfahrt",
                          "2027-05-17|Pfingstmontag", "2025-10-03|Tag der Deutschen Einheit",
                          "2025-12-25|1. Weihnachtstag", "2025-12-26|2. Weihnachtstag"}));

    HolidayList full = list;
    // The days from 1 July on are free of German holidays until 3 October. The nine holidays leave
    // 90 places, filled by 28 September, so each addition is a new day and the loop ends with a
    // full list.
    for (int i = 0; full.size() < std::size_t(kMaxHolidays); ++i)
        addHoliday(full, fromCivil(2025, 7, 1) + i, "held");
    // Going back to 2026 moves four holidays and finds the other five on their days. Nothing is
    // added in the end, so a check for room must not count a move as an addition.
    const Result<Imported> moved = importHolidays(full, *file, name, 2026);
    QCOMPARE(messageOf(moved), QString());
    QCOMPARE(moved->holidays.size(), std::size_t(kMaxHolidays));
    const Holiday* met = matchHoliday(moved->holidays, fromCivil(2026, 4, 6));
    QVERIFY(met && met->name == "Ostermontag");
    // The old day must be empty now. A move that only added the new day would leave Ostermontag on
    // 29 March as well.
    QVERIFY(!matchHoliday(moved->holidays, fromCivil(2027, 3, 29)));
}

// Germany's public holidays of 2025 to 2027 (tests/data/make_germany_holidays.py), each year's
// on its own dates: a calendar of several years.
void TestHolidayTransfer::calendarOfSeveralYears() {
    const QByteArray germany = fixture("germany-2025-2027.ics");
    const QString name = QStringLiteral("germany-2025-2027.ics");
    const Result<ImportFile> file = readImport(germany, HolidayFormat::Ics);
    QCOMPARE(messageOf(file), QString());
    // Nine holidays in each of three years make 27 entries. Reading keeps them all; choosing a
    // year is left to the import.
    QCOMPARE(file->contents.entries.size(), std::size_t(27));
    QCOMPARE(file->years, (std::vector<int>{2025, 2026, 2027}));
    QVERIFY(file->severalYears);

    // Without a year: nothing, and the years named.
    Result<Imported> result = importHolidays(HolidayList{}, *file, name);
    QVERIFY(!result);
    QVERIFY(result.cause() == Problem::Cause::Invalid);
    QCOMPARE(result.message(),
             QStringLiteral("Cannot import \"germany-2025-2027.ics\" as it is: it is a calendar "
                            "of the years 2025, 2026 and 2027, and the holiday list keeps one "
                            "date a holiday for every year. Choose the year to import with "
                            "--year, or count with the calendar itself (--calendar). Nothing was "
                            "imported."));

    // One year: its dates, and the holidays that move named.
    const QString moving = QStringLiteral(
        " Karfreitag, Ostermontag, Christi Himmelfahrt and Pfingstmontag fall on another day "
        "each year: import again for another year, or keep the file as a calendar, which "
        "counts each year's own dates (\"Calendars…\" in the holiday list's menu, or periodix "
        "calendars add \"germany-2025-2027.ics\").");
    result = importHolidays(HolidayList{}, *file, name, 2026);
    QCOMPARE(messageOf(result), QString());
    QCOMPARE(result->message, QStringLiteral("Imported 9 holidays of 2026 from "
                                             "\"germany-2025-2027.ics\": 9 added, 0 renamed.") +
                                  moving);
    QCOMPARE(shown(result->holidays),
             (QStringList{"2026-01-01|Neujahr", "2026-04-03|Karfreitag", "2026-04-06|Ostermontag",
                          "2026-05-01|Tag der Arbeit", "2026-05-14|Christi Himmelfahrt",
                          "2026-05-25|Pfingstmontag", "2026-10-03|Tag der Deutschen Einheit",
                          "2026-12-25|1. Weihnachtstag", "2026-12-26|2. Weihnachtstag"}));
    // The same year again changes nothing.
    const Result<Imported> again = importHolidays(result->holidays, *file, name, 2026);
    QCOMPARE(messageOf(again), QString());
    QCOMPARE(shown(again->holidays), shown(result->holidays));
    QCOMPARE(again->message, QStringLiteral("Imported 9 holidays of 2026 from "
                                            "\"germany-2025-2027.ics\": 0 added, 0 renamed, 9 "
                                            "already in the list.") +
                                 moving);
    // A year the file does not cover.
    result = importHolidays(HolidayList{}, *file, name, 2030);
    // The text is compared wherever it is, in the result or in the refusal; this test does not
    // settle which of the two a year without holidays gives.
    QCOMPARE(result ? result->message : result.message(),
             QStringLiteral("\"germany-2025-2027.ics\" holds no holidays of 2030; nothing was "
                            "imported."));
}

// Files that are no calendar of several years: imported whole, with no year to choose.
void TestHolidayTransfer::annualFiles_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<HolidayFormat>("format");
    QTest::addColumn<QList<int>>("years");
    QTest::addColumn<int>("count");

    // Three different years do not make a calendar of several years by themselves. Each name
    // occurs once, so no holiday has two dates to choose between.
    QTest::newRow("a list as Periodix exports it: each name once, in the year it was entered")
        << QByteArray("date,name\n2021-01-01,New Year\n2024-02-29,Leap day\n2019-12-25,"
                      "Christmas\n")
        << HolidayFormat::Csv << QList<int>{2019, 2021, 2024} << 3;
    // One name on three days does not count as several years either, since all three are in 2026.
    // The count is those three days and New Year.
    QTest::newRow("one year, a holiday of several days")
        << calendar(vevent("DTSTART;VALUE=DATE:20261224\nDTEND;VALUE=DATE:20261227\n"
                           "SUMMARY:Christmas\n") +
                    vevent("DTSTART;VALUE=DATE:20260101\nSUMMARY:New Year\n"))
        << HolidayFormat::Ics << QList<int>{2026} << 4;
    // Events that come back each year belong to no single year, so the list of years is empty,
    // although they begin in 1990, 2000 and 2010. The two called Xmas fall on the same month and
    // day and become one holiday.
    QTest::newRow("yearly events begun in different years")
        << calendar(vevent("DTSTART;VALUE=DATE:19900501\nRRULE:FREQ=YEARLY\nSUMMARY:May\n") +
                    vevent("DTSTART;VALUE=DATE:20001225\nRRULE:FREQ=YEARLY\nSUMMARY:Xmas\n") +
                    vevent("DTSTART;VALUE=DATE:20101225\nRRULE:FREQ=YEARLY\nSUMMARY:Xmas\n"))
        << HolidayFormat::Ics << QList<int>{} << 2;
}

void TestHolidayTransfer::annualFiles() {
    QFETCH(QByteArray, file);
    QFETCH(HolidayFormat, format);
    QFETCH(QList<int>, years);
    QFETCH(int, count);
    const Result<ImportFile> read = readImport(file, format);
    QCOMPARE(messageOf(read), QString());
    QVERIFY(!read->severalYears);
    QCOMPARE(QList<int>(read->years.begin(), read->years.end()), years);
    bool asked = false;
    // The function passed in gives no year, which cancels an import that asks. A question asked
    // without need would therefore show twice, as a refusal and in the flag.
    const Result<Imported> imported =
        importHolidays(HolidayList{}, file, format, QStringLiteral("f"), std::nullopt,
                       [&](const std::vector<int>&, int) -> std::optional<int> {
                           asked = true;
                           return std::nullopt;
                       });
    QCOMPARE(messageOf(imported), QString());
    QVERIFY(!asked);
    QCOMPARE(int(imported->holidays.size()), count);
}

// With a year, the holidays that come back every year on their own date are kept besides that
// year's dates; the year is asked only when none is given.
void TestHolidayTransfer::yearlyEventsKeptWithTheYear() {
    // The file mixes a yearly event, a holiday with different dates in two years and one that
    // occurs in 2026 only. The second makes it a calendar of several years.
    const QByteArray file =
        calendar(vevent("DTSTART;VALUE=DATE:20000101\nRRULE:FREQ=YEARLY\nSUMMARY:Neujahr\n") +
                 vevent("DTSTART;VALUE=DATE:20250421\nSUMMARY:Ostermontag\n") +
                 vevent("DTSTART;VALUE=DATE:20260406\nSUMMARY:Ostermontag\n") +
                 vevent("DTSTART;VALUE=DATE:20261003\nSUMMARY:Einheit\n"));
    std::vector<std::pair<std::vector<int>, int>> asked;
    // The answer, 2026, differs from the year proposed, 2025. The holidays imported thus show that
    // the answer counts and not the proposal.
    const auto ask = [&](const std::vector<int>& years, int proposed) -> std::optional<int> {
        asked.push_back({years, proposed});
        return 2026;
    };
    // Today is set before the years of the file, so the proposal is the first year after it, 2025,
    // whatever the real date is. cleanup() clears this again.
    setTodayProvider([] { return QDate(2020, 7, 1); });
    Result<Imported> result = importHolidays(HolidayList{}, file, HolidayFormat::Ics,
                                             QStringLiteral("f.ics"), std::nullopt, ask);
    QCOMPARE(messageOf(result), QString());
    QCOMPARE(asked.size(), std::size_t(1));
    // The year 2000, in which the yearly event begins, is not offered: that holiday is imported
    // whichever year is chosen.
    QCOMPARE(asked[0].first, (std::vector<int>{2025, 2026}));
    QCOMPARE(asked[0].second, 2025);
    QCOMPARE(shown(result->holidays),
             (QStringList{"2000-01-01|Neujahr", "2026-04-06|Ostermontag", "2026-10-03|Einheit"}));
    // The three holidays "of 2026" include the yearly one. Only Ostermontag is named as moving;
    // Einheit has a single date in the file, so nothing shows that it moves.
    QCOMPARE(result->message,
             QStringLiteral("Imported 3 holidays of 2026 from \"f.ics\": 3 added, 0 renamed. "
                            "Ostermontag falls on another day each year: import again for "
                            "another year, or keep the file as a calendar, which counts each "
                            "year's own dates (\"Calendars…\" in the holiday list's menu, or "
                            "periodix calendars add \"f.ics\")."));

    // A year given: nothing is asked.
    result =
        importHolidays(HolidayList{}, file, HolidayFormat::Ics, QStringLiteral("f.ics"), 2025, ask);
    // The size is still 1 from the first import, so the question was not asked again. Einheit is
    // missing from the result, as its only date is in 2026.
    QCOMPARE(asked.size(), std::size_t(1));
    QCOMPARE(shown(result->holidays),
             (QStringList{"2000-01-01|Neujahr", "2025-04-21|Ostermontag"}));

    // Cancelled: nothing, and a problem of its own kind that the window does not show.
    result =
        importHolidays(HolidayList{}, file, HolidayFormat::Ics, QStringLiteral("f.ics"),
                       std::nullopt, [](const std::vector<int>&, int) { return std::nullopt; });
    QVERIFY(!result);
    QVERIFY(result.cause() == Problem::Cause::Cancelled);
}

void TestHolidayTransfer::proposedYear_data() {
    QTest::addColumn<QList<int>>("years");
    QTest::addColumn<int>("thisYear");
    QTest::addColumn<int>("proposed");
    const QList<int> three{2025, 2026, 2027};
    QTest::newRow("this year, when the file has it") << three << 2026 << 2026;
    QTest::newRow("else the first year after it") << three << 2024 << 2025;
    // From 2021 the year 2020 is nearer than 2024, but a coming year is preferred to a past one.
    // Only when all years are past, as in the next row, is the last of them proposed.
    QTest::newRow("the first after it, past a gap") << QList<int>{2020, 2024, 2030} << 2021 << 2024;
    QTest::newRow("else the last") << three << 2031 << 2027;
    QTest::newRow("one year") << QList<int>{1999} << 2026 << 1999;
}

void TestHolidayTransfer::proposedYear() {
    QFETCH(QList<int>, years);
    QFETCH(int, thisYear);
    QFETCH(int, proposed);
    // The namespace is written out because this test has the same name as the function it tests,
    // and inside the class the plain name would find the test itself.
    QCOMPARE(periodix::proposedYear(std::vector<int>(years.begin(), years.end()), thisYear),
             proposed);
}

// The days a calendar file gives for counting: each occurrence of every all-day event, however
// it comes back, on each day it lasts; one holiday a day, in order of the days.
void TestHolidayTransfer::calendarDays_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<QString>("problem");

    // COUNT includes the starting date, so 3 gives 2024 and two more years.
    QTest::newRow("a yearly rule with COUNT")
        << calendar(vevent("DTSTART;VALUE=DATE:20240501\nRRULE:FREQ=YEARLY;COUNT=3\n"
                           "SUMMARY:Labour Day\n"))
        << QStringList{"2024-05-01|Labour Day", "2025-05-01|Labour Day", "2026-05-01|Labour Day"}
        << QString();
    // UNTIL is inclusive: the occurrence on the last day, 3 October 2026, is kept. So is the one
    // on 1 January 2025, where the end is given as midnight of that day. The days of the two
    // events are merged into one order.
    QTest::newRow("a yearly rule with UNTIL, as a date and as a time")
        << calendar(vevent("DTSTART;VALUE=DATE:20241003\nRRULE:FREQ=YEARLY;UNTIL=20261003\n"
                           "SUMMARY:Unity\n") +
                    vevent("DTSTART;VALUE=DATE:20240101\nRRULE:FREQ=YEARLY;UNTIL=20250101T000000Z"
                           "\nSUMMARY:New Year\n"))
        << QStringList{"2024-01-01|New Year", "2024-10-03|Unity", "2025-01-01|New Year",
                       "2025-10-03|Unity", "2026-10-03|Unity"}
        << QString();
    QTest::newRow("the fourth Thursday of November")
        << calendar(vevent("DTSTART;VALUE=DATE:20241128\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=4TH;"
                           "COUNT=4\nSUMMARY:Thanksgiving\n"))
        << QStringList{"2024-11-28|Thanksgiving", "2025-11-27|Thanksgiving",
                       "2026-11-26|Thanksgiving", "2027-11-25|Thanksgiving"}
        << QString();
    // COUNT counts occurrences and not weeks: four are two Saturdays and two Sundays.
    QTest::newRow("weekends, weekly")
        << calendar(vevent("DTSTART;VALUE=DATE:20260103\nRRULE:FREQ=WEEKLY;BYDAY=SA,SU;COUNT=4\n"
                           "SUMMARY:Weekend\n"))
        << QStringList{"2026-01-03|Weekend", "2026-01-04|Weekend", "2026-01-10|Weekend",
                       "2026-01-11|Weekend"}
        << QString();
    // The rule gives 2024 to 2027, and the two dates left out still use up their share of COUNT.
    // Two occurrences remain, and none is added in 2028 and 2029 to make up for them.
    QTest::newRow("EXDATE leaves occurrences out, the first among them")
        << calendar(vevent("DTSTART;VALUE=DATE:20240501\nRRULE:FREQ=YEARLY;COUNT=4\n"
                           "EXDATE;VALUE=DATE:20250501\nEXDATE;VALUE=DATE:20240501\n"
                           "SUMMARY:May\n"))
        << QStringList{"2026-05-01|May", "2027-05-01|May"} << QString();
    QTest::newRow("RDATE adds dates: Easter Monday")
        << calendar(vevent("DTSTART;VALUE=DATE:20250421\nRDATE;VALUE=DATE:20260406,20270329\n"
                           "SUMMARY:Easter Monday\n"))
        << QStringList{"2025-04-21|Easter Monday", "2026-04-06|Easter Monday",
                       "2027-03-29|Easter Monday"}
        << QString();
    // Both events are written out because they must have the same UID, which vevent() would not
    // give them. The occurrence of 1 May 2025 is replaced by the day and name of the second event,
    // not joined by it.
    QTest::newRow("an occurrence moved to another day")
        << calendar("BEGIN:VEVENT\nUID:may@example\nDTSTART;VALUE=DATE:20240501\n"
                    "RRULE:FREQ=YEARLY;COUNT=3\nSUMMARY:May\nEND:VEVENT\n"
                    "BEGIN:VEVENT\nUID:may@example\nRECURRENCE-ID;VALUE=DATE:20250501\n"
                    "DTSTART;VALUE=DATE:20250502\nSUMMARY:Moved May\nEND:VEVENT\n")
        << QStringList{"2024-05-01|May", "2025-05-02|Moved May", "2026-05-01|May"} << QString();
    // The length, two days as DTEND is not included, is applied to each occurrence and not only to
    // the first.
    QTest::newRow("a two-day event, yearly")
        << calendar(vevent("DTSTART;VALUE=DATE:20251224\nDTEND;VALUE=DATE:20251226\n"
                           "RRULE:FREQ=YEARLY;COUNT=2\nSUMMARY:Christmas\n"))
        << QStringList{"2025-12-24|Christmas", "2025-12-25|Christmas", "2026-12-24|Christmas",
                       "2026-12-25|Christmas"}
        << QString();
    // Both events cover 26 December, and the one that stands first in the file keeps it, even
    // though the other begins earlier. Christmas is left with the 25th.
    QTest::newRow("one holiday a day: the first event's; timed events are none")
        << calendar(vevent("DTSTART;VALUE=DATE:20261226\nSUMMARY:Boxing Day\n") +
                    vevent("DTSTART;VALUE=DATE:20261225\nDTEND;VALUE=DATE:20261227\n"
                           "SUMMARY:Christmas\n") +
                    vevent("DTSTART:20261224T180000Z\nSUMMARY:Mass\n"))
        << QStringList{"2026-12-25|Christmas", "2026-12-26|Boxing Day"} << QString();
    // The fault in the second event refuses the whole calendar, so the sound first event gives no
    // day either.
    QTest::newRow("a fault names the event")
        << calendar(vevent("DTSTART;VALUE=DATE:20261225\nSUMMARY:Christmas\n") +
                    vevent("DTSTART;VALUE=DATE:20261226\nRRULE:FREQ=YEARLY\n"))
        << QStringList{} << "event 2: it has no name (SUMMARY)";
}

void TestHolidayTransfer::calendarDays() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, days);
    QFETCH(QString, problem);
    const Result<DatedHolidays> read = readCalendar(file, HolidayFormat::Ics);
    QCOMPARE(messageOf(read), problem);
    QCOMPARE(read ? shown(*read) : QStringList(), days);
}

// A rule without an end comes back for centuries; the fixture's holidays are its own dates.
void TestHolidayTransfer::calendarFiles() {
    const Result<DatedHolidays> endless = readCalendar(
        calendar(vevent("DTSTART;VALUE=DATE:20000101\nRRULE:FREQ=YEARLY\nSUMMARY:New Year\n")),
        HolidayFormat::Ics);
    QCOMPARE(messageOf(endless), QString());
    // The index stands for the year, 2000 + i. One loop therefore shows that no year is missing,
    // none comes twice and the order is right. The exact end is left open and only a lower bound
    // is checked.
    QVERIFY(endless->size() > 500);
    for (std::size_t i = 0; i < endless->size(); ++i)
        QCOMPARE(formatIsoDate((*endless)[i].day),
                 QStringLiteral("%1-01-01").arg(2000 + int(i), 4, 10, QLatin1Char('0')));

    // Here the file is given by its path, and its format is told from the name's ending.
    const Result<DatedHolidays> germany =
        readCalendarFile(QStringLiteral(PERIODIX_TEST_DATA "/germany-2025-2027.ics"));
    QCOMPARE(messageOf(germany), QString());
    QCOMPARE(germany->size(), std::size_t(27));
    const QStringList days = shown(*germany);
    // The days are sorted and each year has nine, so the nine from index 9 on are those of 2026.
    QCOMPARE(days.mid(9, 9),
             (QStringList{"2026-01-01|Neujahr", "2026-04-03|Karfreitag", "2026-04-06|Ostermontag",
                          "2026-05-01|Tag der Arbeit", "2026-05-14|Christi Himmelfahrt",
                          "2026-05-25|Pfingstmontag", "2026-10-03|Tag der Deutschen Einheit",
                          "2026-12-25|1. Weihnachtstag", "2026-12-26|2. Weihnachtstag"}));
    QVERIFY(days.contains("2027-03-29|Ostermontag"));
    QVERIFY(days.contains("2025-06-09|Pfingstmontag"));

    // A CSV calendar: its lines in order of their days, the first on a day kept.
    const Result<DatedHolidays> csv =
        readCalendar("date,name\n2026-12-26,Boxing Day\n2026-12-25,Christmas\n2026-12-25,Xmas\n",
                     HolidayFormat::Csv);
    QCOMPARE(shown(*csv), (QStringList{"2026-12-25|Christmas", "2026-12-26|Boxing Day"}));

    // Two calendars: a day both hold keeps the first one's holiday.
    const DatedHolidays joined = joinCalendars(*csv, *germany);
    // Both days of the CSV calendar, 25 and 26 December 2026, are in the German one too, so
    // joining adds no day and the size stays 27. Their names now come from the CSV, the first
    // argument.
    QCOMPARE(joined.size(), std::size_t(27));
    QVERIFY(shown(joined).contains("2026-12-25|Christmas"));
    QVERIFY(shown(joined).contains("2026-12-26|Boxing Day"));
    // The other way round the German names win on both days, and the result is exactly the German
    // calendar.
    QCOMPARE(shown(joinCalendars(*germany, *csv)), shown(*germany));
    // The comparison is strict, so it rules out two holidays on one day as well as a wrong order.
    for (std::size_t i = 1; i < joined.size(); ++i)
        QVERIFY(joined[i - 1].day < joined[i].day);

    // Files that cannot serve, named in the message.
    const Result<DatedHolidays> missing = readCalendarFile(QStringLiteral("/nonexistent/x.ics"));
    QVERIFY(!missing);
    // Only the beginning is compared, because what follows the colon is the reason for the failure
    // and may differ from system to system.
    QVERIFY2(missing.message().startsWith("cannot read the calendar \"/nonexistent/x.ics\": "),
             qPrintable(missing.message()));
    QCOMPARE(messageOf(readCalendarFile(QStringLiteral("/etc/hostname"))),
             QStringLiteral("cannot tell the format of the calendar \"/etc/hostname\": name a "
                            "file ending in .ics or .csv"));
}

// This main function creates a QCoreApplication and no graphical one, so the tests need no
// display.
QTEST_GUILESS_MAIN(TestHolidayTransfer)
#include "test_holiday_transfer.moc"
