// iCalendar files against the program's bounds: recurrence rules expanded as RFC 5545 has them,
// and refused where they repeat more often than daily, cannot be read or cost more than a file
// may spend; values a comma parts, counted before libical reads them; and the files that hung a
// count, flooded its memory or lost days without a word, read by the core and by the real
// program through each of its front doors.

#include "core/files.h"
#include "core/holiday_calendar.h"
#include "core/holiday_file.h"
#include "core/holiday_transfer.h"
#include "core/iso_date.h"
#include "core/text.h"
#include "core_support.h"
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace periodix;

namespace {

template <typename T> QString messageOf(const Result<T>& result) {
    return result ? QString() : result.message();
}

// An iCalendar file around `events`, with CR LF line ends.
QByteArray icsOf(const QByteArray& events) {
    QByteArray text =
        "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Test//Test//EN\n" + events + "END:VCALENDAR\n";
    return text.replace("\n", "\r\n");
}

// An all-day event from `start` (YYYYMMDD) named "Rule", with `lines` besides.
QByteArray allDay(const QByteArray& start, const QByteArray& lines, int uid = 1) {
    return "BEGIN:VEVENT\nUID:" + QByteArray::number(uid) + "\nDTSTART;VALUE=DATE:" + start + "\n" +
           lines + "SUMMARY:Rule\nEND:VEVENT\n";
}

// The days of a calendar as YYYYMMDD, none when it is refused.
QStringList daysOf(const Result<DatedHolidays>& read) {
    QStringList days;
    if (read)
        for (const Holiday& holiday : *read)
            days << formatIsoDate(holiday.day).remove(QLatin1Char('-'));
    return days;
}

QByteArray fixture(const char* name) {
    return test::fileBytes(QStringLiteral(PERIODIX_TEST_DATA "/") + QLatin1String(name));
}

// 16 MiB of CATEGORIES lines of 500 values each, of which libical made 8 million properties.
QByteArray categoriesFlood() {
    QByteArray line = "CATEGORIES:c0";
    for (int i = 1; i < 500; ++i)
        line += ",c" + QByteArray::number(i);
    line += "\r\n";
    return "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20260101\r\nSUMMARY:Flood\r\n" +
           line.repeated((kMaxImportBytes - 200) / line.size()) + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

using Run = periodix::test::ProgramRun;
using periodix::test::endedRun;

Run runProgram(const QString& folder, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral(PERIODIX_EXECUTABLE),
                  QStringList{QStringLiteral("--folder"), folder} + arguments);
    process.write(input);
    process.closeWriteChannel();
    return endedRun(process);
}

} // namespace

class TestIcsBounds : public QObject {
    Q_OBJECT
private slots:
    void rulesGiveTheirDays_data();
    void rulesGiveTheirDays();
    void rulesRefused_data();
    void rulesRefused();
    void expansionsAreBounded();
    void reproducers_data();
    void reproducers();
    void reproducersThroughTheProgram_data();
    void reproducersThroughTheProgram();
    void excludedDaysFloodWithinTheBounds();
};

// The examples of RFC 5545 (their dates), and the shapes holiday calendars use.
void TestIcsBounds::rulesGiveTheirDays_data() {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QStringList>("days");

    const auto row = [](const char* name, const char* start, const char* lines, const char* days) {
        QTest::newRow(name) << QByteArray(start) << QByteArray(lines)
                            << QString::fromLatin1(days).split(QLatin1Char(' '));
    };
    row("election day: every four years, the Tuesday after the first Monday of November",
        "19961105",
        "RRULE:FREQ=YEARLY;INTERVAL=4;BYMONTH=11;BYDAY=TU;BYMONTHDAY=2,3,4,5,6,7,8;"
        "COUNT=3\n",
        "19961105 20001107 20041102");
    row("the fourth Thursday of November", "20241128",
        "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=4TH;COUNT=3\n", "20241128 20251127 20261126");
    row("the last Monday of May", "20240527", "RRULE:FREQ=YEARLY;BYMONTH=5;BYDAY=-1MO;COUNT=3\n",
        "20240527 20250526 20260525");
    row("Friday the 13th", "19980213", "RRULE:FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13;COUNT=5\n",
        "19980213 19980313 19981113 19990813 20001013");
    row("the first Saturday after the first Sunday", "19970913",
        "RRULE:FREQ=MONTHLY;BYDAY=SA;BYMONTHDAY=7,8,9,10,11,12,13;COUNT=6\n",
        "19970913 19971011 19971108 19971213 19980110 19980207");
    row("the second-to-last Monday", "19970922", "RRULE:FREQ=MONTHLY;COUNT=6;BYDAY=-2MO\n",
        "19970922 19971020 19971117 19971222 19980119 19980216");
    row("the third-to-last day", "19970928", "RRULE:FREQ=MONTHLY;BYMONTHDAY=-3;COUNT=6\n",
        "19970928 19971029 19971128 19971229 19980129 19980226");
    row("every 18 months, the 10th to the 15th", "19970910",
        "RRULE:FREQ=MONTHLY;INTERVAL=18;COUNT=10;BYMONTHDAY=10,11,12,13,14,15\n",
        "19970910 19970911 19970912 19970913 19970914 19970915 19990310 19990311 19990312 "
        "19990313");
    row("the first and last Sunday, every other month", "19970907",
        "RRULE:FREQ=MONTHLY;INTERVAL=2;COUNT=6;BYDAY=1SU,-1SU\n",
        "19970907 19970928 19971102 19971130 19980104 19980125");
    row("the 20th Monday of the year", "19970519", "RRULE:FREQ=YEARLY;BYDAY=20MO;COUNT=3\n",
        "19970519 19980518 19990517");
    row("Monday of week 20", "19970512", "RRULE:FREQ=YEARLY;BYWEEKNO=20;BYDAY=MO;COUNT=3\n",
        "19970512 19980511 19990517");
    row("every Thursday in March", "19970313", "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=TH;COUNT=7\n",
        "19970313 19970320 19970327 19980305 19980312 19980319 19980326");
    row("days 1, 100 and 200, every third year", "19970101",
        "RRULE:FREQ=YEARLY;INTERVAL=3;COUNT=10;BYYEARDAY=1,100,200\n",
        "19970101 19970410 19970719 20000101 20000409 20000718 20030101 20030410 20030719 "
        "20060101");
    row("the third of Tuesday, Wednesday and Thursday", "19970904",
        "RRULE:FREQ=MONTHLY;COUNT=3;BYDAY=TU,WE,TH;BYSETPOS=3\n", "19970904 19971007 19971106");
    row("the second-to-last weekday", "19970929",
        "RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-2;COUNT=7\n",
        "19970929 19971030 19971127 19971230 19980129 19980226 19980330");
    row("every other week on Monday, Wednesday and Friday", "19970901",
        "RRULE:FREQ=WEEKLY;INTERVAL=2;UNTIL=19971223;WKST=SU;BYDAY=MO,WE,FR\n",
        "19970901 19970903 19970905 19970915 19970917 19970919 19970929 19971001 19971003 "
        "19971013 19971015 19971017 19971027 19971029 19971031 19971110 19971112 19971114 "
        "19971124 19971126 19971128 19971208 19971210 19971212 19971222");
    row("weeks begin on Monday", "19970805",
        "RRULE:FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=MO\n",
        "19970805 19970810 19970819 19970824");
    row("weeks begin on Sunday", "19970805",
        "RRULE:FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=SU\n",
        "19970805 19970817 19970819 19970831");
    row("30 February is no day", "20070115", "RRULE:FREQ=MONTHLY;BYMONTHDAY=15,30;COUNT=5\n",
        "20070115 20070130 20070215 20070315 20070330");
    row("every tenth day", "19970902", "RRULE:FREQ=DAILY;INTERVAL=10;COUNT=5\n",
        "19970902 19970912 19970922 19971002 19971012");
    row("29 February, in leap years", "20240229", "RRULE:FREQ=YEARLY;COUNT=3\n",
        "20240229 20280229 20320229");
    // As libical reads it: the 25th of the start's month, not of every month.
    row("a yearly day of the month falls in the start's month", "20241225",
        "RRULE:FREQ=YEARLY;BYMONTHDAY=25;COUNT=2\n", "20241225 20251225");
    row("two rules give both their days", "20240101",
        "RRULE:FREQ=YEARLY;COUNT=2\nRRULE:FREQ=YEARLY;BYMONTH=7;BYMONTHDAY=4;COUNT=2\n",
        "20240101 20240704 20250101 20250704");
    row("a rule that gives no day leaves the event its own", "20260101",
        "RRULE:FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30\n", "20260101");
    row("an RDATE of a period counts its first day", "20260101",
        "RDATE;VALUE=PERIOD:20260301T000000Z/20260302T000000Z\n", "20260101 20260301");
    row("to the end of 2582, as libical reckoned", "25800101", "RRULE:FREQ=YEARLY\n",
        "25800101 25810101 25820101");
}

void TestIcsBounds::rulesGiveTheirDays() {
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, lines);
    QFETCH(QStringList, days);
    const Result<DatedHolidays> read =
        readCalendar(icsOf(allDay(start, lines)), HolidayFormat::Ics);
    QCOMPARE(messageOf(read), QString());
    QCOMPARE(daysOf(read), days);
}

// What the program does not expand is refused, naming the event, by the count's reader and the
// import's alike.
void TestIcsBounds::rulesRefused_data() {
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("problem");

    QTest::newRow("every hour") << QByteArray("RRULE:FREQ=HOURLY\n")
                                << "its RRULE repeats it more often than daily (FREQ=HOURLY)";
    QTest::newRow("every second, five times")
        << QByteArray("RRULE:FREQ=SECONDLY;COUNT=5\n")
        << "its RRULE repeats it more often than daily (FREQ=SECONDLY)";
    QTest::newRow("another calendar")
        << QByteArray("RRULE:RSCALE=HEBREW;FREQ=YEARLY;BYMONTH=1;BYMONTHDAY=15\n")
        << "its RRULE is for another calendar than the Gregorian (RSCALE)";
    QTest::newRow("days a month lacks moved")
        << QByteArray("RRULE:RSCALE=GREGORIAN;FREQ=MONTHLY;BYMONTHDAY=31;SKIP=FORWARD\n")
        << "its RRULE moves the days that a month lacks (SKIP), which the program does not do";
    QTest::newRow("hours in an all-day rule")
        << QByteArray("RRULE:FREQ=DAILY;BYHOUR=9,17\n")
        << "its RRULE names hours, minutes or seconds (BYHOUR, BYMINUTE, BYSECOND), which an "
           "all-day event has not";
    QTest::newRow("days of the month in a weekly rule")
        << QByteArray("RRULE:FREQ=WEEKLY;BYMONTHDAY=1\n")
        << "its RRULE has BYMONTHDAY, which FREQ=WEEKLY does not allow";
    QTest::newRow("weeks of the year in a monthly rule")
        << QByteArray("RRULE:FREQ=MONTHLY;BYWEEKNO=20\n")
        << "its RRULE has BYWEEKNO, which FREQ=MONTHLY does not allow";
    QTest::newRow("days of the year in a daily rule")
        << QByteArray("RRULE:FREQ=DAILY;BYYEARDAY=100\n")
        << "its RRULE has BYYEARDAY, which FREQ=DAILY does not allow";
    QTest::newRow("a numbered weekday in a weekly rule")
        << QByteArray("RRULE:FREQ=WEEKLY;BYDAY=2MO\n")
        << "its RRULE numbers weekdays in BYDAY, which FREQ=WEEKLY does not allow";
    QTest::newRow("a numbered weekday beside week numbers")
        << QByteArray("RRULE:FREQ=YEARLY;BYWEEKNO=20;BYDAY=1MO\n")
        << "its RRULE numbers weekdays in BYDAY beside BYWEEKNO, which iCalendar does not allow";
    QTest::newRow("a thirteenth month, which libical lets through")
        << QByteArray("RRULE:FREQ=YEARLY;BYMONTH=13\n")
        << "its RRULE has a value out of range in BYMONTH";
    QTest::newRow("a rule libical cannot read, which it would leave out")
        << QByteArray("RRULE:FREQ=FORTNIGHTLY\n")
        << "libical cannot read its RRULE (it would leave it out)";
    QTest::newRow("an excluded day libical cannot read")
        << QByteArray("RRULE:FREQ=YEARLY\nEXDATE;VALUE=DATE:2027011\n")
        << "libical cannot read its EXDATE (it would leave it out)";
    QTest::newRow("an extra day libical cannot read")
        << QByteArray("RDATE;VALUE=DATE:tomorrow\n")
        << "libical cannot read its RDATE (it would leave it out)";
    QTest::newRow("an exclusion rule")
        << QByteArray("RRULE:FREQ=YEARLY\nEXRULE:FREQ=YEARLY;INTERVAL=2\n")
        << "it has an EXRULE, which iCalendar no longer has; leave its days out with EXDATE "
           "instead";
}

void TestIcsBounds::rulesRefused() {
    QFETCH(QByteArray, lines);
    QFETCH(QString, problem);
    const QByteArray file = icsOf(allDay("20260101", lines));
    const QString message = QStringLiteral("event 1 (\"Rule\"): ") + problem;
    QCOMPARE(messageOf(readCalendar(file, HolidayFormat::Ics)), message);
    QCOMPARE(messageOf(readHolidayIcs(file)), message);
    // An event with a time of day is no holiday: its rule is never read.
    const QByteArray timed =
        icsOf("BEGIN:VEVENT\nDTSTART:20260101T090000Z\n" + lines + "SUMMARY:Meeting\nEND:VEVENT\n");
    if (!lines.contains("DTSTART")) {
        QCOMPARE(messageOf(readCalendar(timed, HolidayFormat::Ics)), QString());
        QCOMPARE(readHolidayIcs(timed)->timedEvents, 1);
    }
}

// Each expansion gives at most the holidays a file may hold, and all of a file's rules look at
// no more than 10 million days together: a rule that finds no day, started in the year 1, looks
// at 103,906 (a look for each month, and each day of February), so that 96 such rules fit and the
// 97th is refused, before a count could notice the time they take.
void TestIcsBounds::expansionsAreBounded() {
    QByteArray impossible;
    for (int i = 1; i <= 120; ++i)
        impossible += allDay("00010101", "RRULE:FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30\n", i);
    QCOMPARE(messageOf(readCalendar(icsOf(impossible), HolidayFormat::Ics)),
             QStringLiteral("event 97 (\"Rule\"): its RRULE finds too few days in the years it "
                            "spans; the rules of a calendar may look at 10000000 days in all"));
    // The import reads no rule through: each is a holiday that moves, left out.
    const Result<HolidayFileContents> imported = readHolidayIcs(icsOf(impossible));
    QCOMPARE(messageOf(imported), QString());
    QCOMPARE(imported->floatingEvents, 120);

    QCOMPARE(messageOf(
                 readCalendar(icsOf(allDay("20260101", "RRULE:FREQ=DAILY\n")), HolidayFormat::Ics)),
             QStringLiteral("event 1 (\"Rule\"): the file holds more than 100000 holidays"));
    // A calendar of 170 yearly holidays to 2582 holds 99,110 of them, and is read.
    QByteArray yearly;
    for (int i = 0; i < 170; ++i)
        yearly += allDay(QByteArray::number(20000101 + (i % 12) * 100 + i % 28),
                         "RRULE:FREQ=YEARLY\n", i);
    const Result<DatedHolidays> read = readCalendar(icsOf(yearly), HolidayFormat::Ics);
    QCOMPARE(messageOf(read), QString());
    QCOMPARE(read->size(), std::size_t(84 * 583));
}

// The files that hung a count, flooded libical or lost days, read as the count and the batch
// read a calendar (readCalendarFile) and as the holiday list's window and `holidays import`
// import one (importHolidayFile): refused, naming what is wrong.
void TestIcsBounds::reproducers_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("problem");

    QTest::newRow("a rule every minute, which libical searched to 2582")
        << fixture("minutely-rule.ics")
        << "event 1 (\"Never\"): its RRULE repeats it more often than daily (FREQ=MINUTELY)";
    QTest::newRow("16 MiB of values a comma parts") << categoriesFlood()
                                                    << "it has more than 100000 values (a line "
                                                       "has one, and one more for each comma "
                                                       "that no backslash escapes)";
    QTest::newRow("an EXDATE's 601st value, which libical dropped")
        << fixture("exdate-601-values.ics")
        << "line 8 has more than 500 values (commas that no backslash escapes part them)";
    QTest::newRow("an RDATE's 601st value, which libical dropped")
        << fixture("rdate-601-values.ics")
        << "line 7 has more than 500 values (commas that no backslash escapes part them)";
}

void TestIcsBounds::reproducers() {
    QFETCH(QByteArray, file);
    QFETCH(QString, problem);
    QVERIFY(!file.isEmpty());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("calendar.ics"));
    QVERIFY(test::writeFileBytes(path, file));

    const Result<DatedHolidays> counted = readCalendarFile(path);
    QCOMPARE(messageOf(counted),
             QStringLiteral("cannot use \"%1\" as a calendar: %2").arg(shownPath(path), problem));
    QVERIFY(counted.cause() == Problem::Cause::Invalid);

    const HolidayList list = test::holidayList({{test::day(2026, 12, 25), "Christmas"}});
    const Result<Imported> imported =
        importHolidayFile(list, path, HolidayFormat::Ics, QStringLiteral("calendar.ics"), 2026);
    QVERIFY(!imported);
    QVERIFY2(imported.message().contains(problem), qPrintable(imported.message()));
}

// The same files given to the program: a clear message, status 2, nothing on standard output
// and the holiday list's file byte for byte as it was.
void TestIcsBounds::reproducersThroughTheProgram_data() {
    reproducers_data();
}

void TestIcsBounds::reproducersThroughTheProgram() {
    QFETCH(QByteArray, file);
    QFETCH(QString, problem);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("calendar.ics"));
    QVERIFY(test::writeFileBytes(path, file));
    const QString list = folder.filePath(QStringLiteral("holidays.dat"));
    QCOMPARE(runProgram(folder.path(), {"holidays", "add", "2026-12-25", "Christmas"}).status, 0);
    const QByteArray before = test::fileBytes(list);
    QVERIFY(!before.isEmpty());

    const QList<std::pair<QStringList, QByteArray>> doors{
        {{"count", "2026-01-01", "2026-12-31", "--calendar", path}, {}},
        {{"count", "--batch", "--calendar", path}, "2026-01-01,2026-12-31\n"},
        {{"holidays", "import", path, "--year", "2026"}, {}}};
    for (const auto& [arguments, input] : doors) {
        const Run run = runProgram(folder.path(), arguments, input);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(QString::fromUtf8(run.err).contains(problem), run.err.constData());
        QCOMPARE(test::fileBytes(list), before);
    }
}

// Excluded days are looked up, not searched for: a daily rule with 99,000 of them, which took
// libical a minute and 800 MB, leaves exactly the days not excluded.
void TestIcsBounds::excludedDaysFloodWithinTheBounds() {
    const DayNumber first = test::day(2026, 1, 1);
    QByteArray lines = "RRULE:FREQ=DAILY;COUNT=99100\n";
    for (int line = 0; line < 198; ++line) {
        lines += "EXDATE;VALUE=DATE:";
        for (int i = 0; i < 500; ++i)
            lines += (i ? "," : "") +
                     formatIsoDate(DayNumber(first + line * 500 + i)).remove('-').toLatin1();
        lines += "\n";
    }
    const Result<DatedHolidays> read =
        readCalendar(icsOf(allDay("20260101", lines)), HolidayFormat::Ics);
    QCOMPARE(messageOf(read), QString());
    QCOMPARE(read->size(), std::size_t(100));
    QCOMPARE(read->front().day, DayNumber(first + 99000));
    QCOMPARE(read->back().day, DayNumber(first + 99099));
}

QTEST_GUILESS_MAIN(TestIcsBounds)
#include "test_ics_bounds.moc"
