// Holiday import and export: CSV and iCalendar files read into dated names, merged by the list's
// rules, and lists written out that read back the same.

#include "core/holiday_list.h"
#include "core/holiday_transfer.h"
#include "core/iso_date.h"
#include "core/text.h"
#include <QRandomGenerator>
#include <QTest>

using namespace periodix;

namespace {

// What went wrong, or an empty string when nothing did.
template <typename T> QString messageOf(const Result<T>& result) {
    return result ? QString() : result.message();
}

// Entries as "yyyy-MM-dd|name".
QStringList shown(const std::vector<HolidayEntry>& entries) {
    QStringList list;
    for (const HolidayEntry& entry : entries)
        list << formatIsoDate(entry.day) + QLatin1Char('|') + toDisplay(entry.name);
    return list;
}

QStringList shown(const HolidayList& holidays) {
    QStringList list;
    for (const Holiday& holiday : holidays)
        list << formatIsoDate(holiday.day) + QLatin1Char('|') + toDisplay(holiday.name);
    return list;
}

// The entries a reader found, none when it refused the file.
QStringList shown(const Result<HolidayFileContents>& contents) {
    return contents ? shown(contents->entries) : QStringList();
}

// A list built as the window builds it: each "yyyy-MM-dd|name" added in turn.
HolidayList listOf(const QStringList& holidays) {
    HolidayList list;
    for (const QString& holiday : holidays) {
        const auto day = parseIsoDate(holiday.section(QLatin1Char('|'), 0, 0));
        addHoliday(list, *day, fromDisplay(holiday.section(QLatin1Char('|'), 1)));
    }
    return list;
}

// An iCalendar file around `events`, with CR LF line ends.
QByteArray calendar(const QByteArray& events) {
    QByteArray text =
        "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Test//Test//EN\n" + events + "END:VCALENDAR\n";
    return text.replace("\n", "\r\n");
}

QByteArray vevent(const QByteArray& lines) {
    return "BEGIN:VEVENT\nUID:" + QByteArray::number(qHash(lines)) + "\n" + lines + "END:VEVENT\n";
}

} // namespace

class TestHolidayTransfer : public QObject {
    Q_OBJECT
private slots:
    void csv_data();
    void csv();
    void csvAsSpreadsheetsWriteIt_data();
    void csvAsSpreadsheetsWriteIt();
    void ics_data();
    void ics();
    void writtenListsReadBackTheSame_data();
    void writtenListsReadBackTheSame();
    void writtenRandomListsKeepTheHolidaysMet();
    void icsAsCalendarProgramsReadIt();
    void import_data();
    void import();
};

void TestHolidayTransfer::csv_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("problem");

    QTest::newRow("header, then one holiday a line")
        << QByteArray("date,name\n2026-12-25,Christmas\n2026-01-01,New Year\n")
        << QStringList{"2026-12-25|Christmas", "2026-01-01|New Year"} << QString();
    QTest::newRow("no header, CR LF, a byte order mark, blank lines, no final line end")
        << QByteArray("\xEF\xBB\xBF"
                      "2026-12-25,Christmas\r\n\r\n2026-01-01,New Year")
        << QStringList{"2026-12-25|Christmas", "2026-01-01|New Year"} << QString();
    QTest::newRow("quotes, commas and doubled quotes in names; blanks trimmed")
        << QByteArray("Date,Name\n2026-05-01,\"Labour Day, \"\"May Day\"\"\"\n"
                      " 2026-07-04 ,  \"Independence Day\"\n2026-10-03,  Unity   \n")
        << QStringList{"2026-05-01|Labour Day, \"May Day\"", "2026-07-04|Independence Day",
                       "2026-10-03|Unity"}
        << QString();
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
    QTest::newRow("an unknown header is a bad date")
        << QByteArray("day,holiday\n2026-12-25,Christmas\n") << QStringList{}
        << "line 1: found \"day\" as the date; expected the header \"date,name\" or a date and a "
           "name separated by \",\", the date as YYYY-MM-DD";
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

void TestHolidayTransfer::csv() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);
    QFETCH(QString, problem);
    const Result<HolidayFileContents> contents = readHolidayCsv(file);
    QCOMPARE(messageOf(contents), problem);
    QCOMPARE(shown(contents), entries);
}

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
    QTest::newRow("fr_FR: 24/12/2026 refused")
        << "fr_FR" << QByteArray("24/12/2026;Réveillon\n") << QStringList{}
        << "line 1: found \"24/12/2026\" as the date; expected a date and a name separated by "
           "\";\", the date as YYYY-MM-DD";
    QTest::newRow("de_DE: a two-digit year refused")
        << "de_DE" << QByteArray("24.12.26;Heiligabend\n") << QStringList{}
        << "line 1: found \"24.12.26\" as the date; expected a date and a name separated by "
           "\";\", the date as YYYY-MM-DD or DD.MM.YYYY";
    QTest::newRow("de_DE: no such day")
        << "de_DE" << QByteArray("30.02.2026;Nie\n") << QStringList{}
        << "line 1: the date \"30.02.2026\": there is no day 30 in 2026-02";
    QTest::newRow("de_DE: a line with the other separator")
        << "de_DE" << QByteArray("24.12.2026;Heiligabend\n25.12.2026,Weihnachten\n")
        << QStringList{}
        << "line 2: found 1 field (the line has \",\" instead); expected a date and a name "
           "separated by \";\" as on line 1, the date as YYYY-MM-DD or DD.MM.YYYY";
    QTest::newRow("C: tabs") << "C" << QByteArray("2026-12-24\tChristmas Eve\n") << QStringList{}
                             << "line 1: found 1 field (the line has a tab instead); expected a "
                                "date and a name separated by \",\" or \";\", the date as "
                                "YYYY-MM-DD";
    QTest::newRow("de_DE: a German header")
        << "de_DE" << QByteArray("Datum;Name\n24.12.2026;Heiligabend\n") << QStringList{}
        << "line 1: found \"Datum\" as the date; expected the header \"date;name\" or a date and "
           "a name separated by \";\", the date as YYYY-MM-DD or DD.MM.YYYY";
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
    const Result<HolidayFileContents> contents = readHolidayCsv(file, CsvDates(QLocale(locale)));
    QCOMPARE(messageOf(contents), problem);
    QCOMPARE(shown(contents), entries);
}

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
    QTest::newRow("a yearly event is one holiday")
        << calendar(vevent("DTSTART;VALUE=DATE:19900501\nRRULE:FREQ=YEARLY\nSUMMARY:Labour Day\n") +
                    vevent("DTSTART;VALUE=DATE:20001225\nRRULE:FREQ=YEARLY;BYMONTH=12;"
                           "BYMONTHDAY=25;COUNT=30\nSUMMARY:Christmas\n"))
        << QStringList{"1990-05-01|Labour Day", "2000-12-25|Christmas"} << 0 << 0 << QString();
    QTest::newRow("a multi-day event is one holiday a day, by its end or its length")
        << calendar(vevent("DTSTART;VALUE=DATE:20261224\nDTEND;VALUE=DATE:20261227\n"
                           "SUMMARY:Christmas\n") +
                    vevent("DTSTART;VALUE=DATE:20250228\nDURATION:P2D\nRRULE:FREQ=YEARLY\n"
                           "SUMMARY:Carnival\n"))
        << QStringList{"2026-12-24|Christmas", "2026-12-25|Christmas", "2026-12-26|Christmas",
                       "2025-02-28|Carnival", "2025-03-01|Carnival"}
        << 0 << 0 << QString();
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
    QTest::newRow("no name") << calendar(vevent("DTSTART;VALUE=DATE:20261225\n")) << QStringList{}
                             << 0 << 0 << "event 1: it has no name (SUMMARY)";
    QTest::newRow("no start") << calendar(vevent("SUMMARY:Christmas\n")) << QStringList{} << 0 << 0
                              << "event 1 (\"Christmas\"): it has no start (DTSTART)";
    QTest::newRow("a day that does not exist")
        << calendar(vevent("DTSTART;VALUE=DATE:20261340\nSUMMARY:Never\n")) << QStringList{} << 0
        << 0 << "event 1 (\"Never\"): its start 2026-13-40 is no day from 0001-01-01 to 9999-12-31";
    QTest::newRow("longer than a year")
        << calendar(vevent("DTSTART;VALUE=DATE:20260101\nDTEND;VALUE=DATE:20300101\n"
                           "SUMMARY:Long\n"))
        << QStringList{} << 0 << 0
        << "event 1 (\"Long\"): it lasts 1461 days; a holiday lasts "
           "at most 366";
    QTest::newRow("a line break in a name")
        << calendar(vevent("DTSTART;VALUE=DATE:20261225\nSUMMARY:Christ\\nmas\n")) << QStringList{}
        << 0 << 0
        << "event 1 (\"Christ mas\"): the name holds a control character (such as a line break "
           "or a tab)";
    QTest::newRow("not iCalendar")
        << QByteArray("date,name\n2026-12-25,Christmas\n") << QStringList{} << 0 << 0
        << "it is not an iCalendar file (it does not begin with "
           "BEGIN:VCALENDAR)";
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
    QCOMPARE(contents ? contents->timedEvents : 0, timed);
    QCOMPARE(contents ? contents->floatingEvents : 0, floating);
}

void TestHolidayTransfer::writtenListsReadBackTheSame_data() {
    QTest::addColumn<QStringList>("holidays");
    QTest::newRow("empty") << QStringList{};
    QTest::newRow("names with commas, quotes, semicolons, backslashes and accents")
        << QStringList{"2021-05-01|Labour Day, \"May Day\"", "2020-12-25|Christmas; Noël \\o/",
                       "2024-02-29|Leap day", "2021-01-01|" + QString(100, u'é')};

    QStringList full;
    for (int i = 0; i < 99; ++i)
        full << formatIsoDate(fromCivil(2000 + i % 7, 1, 1) + (i * 365 / 99)) + "|Day " +
                    QString::number(i);
    QTest::newRow("99 holidays") << full;
}

void TestHolidayTransfer::writtenListsReadBackTheSame() {
    QFETCH(QStringList, holidays);
    const HolidayList list = listOf(holidays);
    for (const HolidayFormat format : {HolidayFormat::Csv, HolidayFormat::Ics}) {
        const Result<QByteArray> written =
            writeHolidayFile(list, format, QDateTime(QDate(2026, 12, 15), QTime(8, 30), Qt::UTC));
        QCOMPARE(messageOf(written), QString());
        const Result<Imported> back =
            importHolidays(HolidayList{}, *written, format, QStringLiteral("file"));
        QCOMPARE(messageOf(back), QString()); // imported
        QCOMPARE(shown(back->holidays), shown(list));
    }
}

// Lists built by random additions, written and imported into an empty list, come back but for
// a second holiday on a month and day: the first, the one the calculations meet, stays, with its
// date and name.
void TestHolidayTransfer::writtenRandomListsKeepTheHolidaysMet() {
    QRandomGenerator random(1225);
    for (int run = 0; run < 300; ++run) {
        HolidayList list;
        const int adds = random.bounded(1, 40);
        for (int i = 0; i < adds; ++i)
            addHoliday(
                list,
                fromCivil(2000 + random.bounded(8), 1 + random.bounded(2), 1 + random.bounded(3)),
                "n" + QByteArray::number(i));
        HolidayList met;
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
    const QDateTime stamp(QDate(2026, 12, 15), QTime(8, 30, 5), Qt::UTC);
    const Result<QByteArray> first = writeHolidayIcs(list, stamp);
    QCOMPARE(messageOf(first), QString());
    const QByteArray text = *first;
    QVERIFY(text.startsWith("BEGIN:VCALENDAR\r\n"));
    QVERIFY(text.endsWith("END:VCALENDAR\r\n"));
    QVERIFY(!text.contains(QByteArray("\n").replace("\n", "\r\r\n")));
    QVERIFY(text.contains("\r\nVERSION:2.0\r\n"));
    QVERIFY(text.contains("\r\nPRODID:"));
    QCOMPARE(text.count("BEGIN:VEVENT\r\n"), 2);
    QCOMPARE(text.count("\r\nRRULE:FREQ=YEARLY\r\n"), 2);
    QCOMPARE(text.count("\r\nDTSTAMP:20261215T083005Z\r\n"), 2);
    QVERIFY(text.contains("\r\nDTSTART;VALUE=DATE:20011225\r\n"));
    QVERIFY(text.contains("\r\nSUMMARY:Christmas\\, Day\r\n"));
    // Each event has its own UID, the same in the next export.
    const auto uids = [](const QByteArray& ics) {
        QByteArrayList found;
        for (const QByteArray& line : ics.split('\n'))
            if (line.startsWith("UID:"))
                found << line.trimmed();
        return found;
    };
    const QByteArrayList uid = uids(text);
    QCOMPARE(uid.size(), 2);
    QVERIFY(uid[0] != uid[1]);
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

    const std::optional<Cause> imported;
    QByteArray twelve = "date,name\n";
    for (int m = 1; m <= 12; ++m)
        twelve += QStringLiteral("2026-%1-15,Mid %1\n").arg(m, 2, 10, QLatin1Char('0')).toUtf8();
    QTest::newRow("into an empty list")
        << 0 << twelve << 0 << imported << 12
        << "Imported 12 holidays from \"h.csv\": 12 added, 0 renamed.";
    // Twelve days the lists below (from 1 January on) do not hold.
    QByteArray april = "date,name\n";
    for (int d = 1; d <= 12; ++d)
        april += QStringLiteral("2026-04-%1,April %1\n").arg(d, 2, 10, QLatin1Char('0')).toUtf8();
    QTest::newRow("days already in the list are renamed, and fill it to 99")
        << 87 << april + "2025-01-01,New Year\n2025-01-02,Second\n2025-01-03,Third\n"
        << 0 << imported << 99 << "Imported 15 holidays from \"h.csv\": 12 added, 3 renamed.";
    QTest::newRow("another year's date of a day in the list renames it")
        << 87 << twelve << 0 << imported << 96
        << "Imported 12 holidays from \"h.csv\": 9 added, 3 renamed.";
    QTest::newRow("the same days twice: the second time changes nothing")
        << 0 << twelve + twelve.mid(twelve.indexOf('\n') + 1) << 0 << imported << 12
        << "Imported 24 holidays from \"h.csv\": 12 added, 0 renamed, 12 already in the list.";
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
    for (int i = 0; i < held; ++i)
        addHoliday(list, fromCivil(2025, 1, 1) + i, "held");
    const HolidayList before = list;
    const Result<Imported> result =
        importHolidays(list, file, HolidayFormat::Csv, QStringLiteral("h.csv"),
                       year ? std::optional<int>(year) : std::nullopt);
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

QTEST_GUILESS_MAIN(TestHolidayTransfer)
#include "test_holiday_transfer.moc"
