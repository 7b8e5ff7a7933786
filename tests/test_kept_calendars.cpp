// Calendars kept in a folder: the years a calendar covers, the notes for years it lacks, the
// compact form of its days made again when it is stale or damaged, the yearly entries a calendar
// contradicts, and keeping and dropping under the folder's lock, whole or not at all.

#include "core/folder_lock.h"
#include "core/holiday_file.h"
#include "core/iso_date.h"
#include "core/kept_calendars.h"
#include "file_size_limit.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

using namespace periodix;

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid ISO date such as
// "2026-04-06".
DayNumber day(const char* iso) {
    return *parseIsoDate(std::string_view(iso));
}

// The events are placed as they come, so each must end in its own CR LF. Empty events give a
// well-formed calendar that holds none.
QByteArray icsFile(const QByteArray& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + events + "END:VCALENDAR\r\n";
}

// `start` has no hyphens, as in 20260406. `more` goes between SUMMARY and END:VEVENT and must end
// in CR LF, or END:VEVENT would join its last line.
QByteArray vevent(const char* start, const char* name, const char* more = "") {
    return QByteArray("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:") + start + "\r\nSUMMARY:" + name +
           "\r\n" + more + "END:VEVENT\r\n";
}

// WriteOnly empties a file that is already there, so tests can also use this to overwrite a kept
// calendar or its compact form. A short write returns false.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, just like an empty file. Tests that care about the
// difference check existence themselves.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives each holiday as "2026-04-06|Ostermontag" in the list's own order, so a comparison checks
// the order as well as the days and names, and a failure prints readable text.
QStringList shown(const DatedHolidays& holidays) {
    QStringList list;
    for (const Holiday& holiday : holidays)
        list << formatIsoDate(holiday.day) + QLatin1Char('|') + QString::fromUtf8(holiday.name);
    return list;
}

} // namespace

// Qt Test calls init() before each test function and again before each data row, so no test sees
// files left by another.
class TestKeptCalendars : public QObject {
    Q_OBJECT
private slots:
    void init();
    void reach_data();
    void reach();
    void notes_data();
    void notes();
    void joinedCalendarsKnowTheirDays();
    void movingHolidaysInTheYearlyList();
    void keepListAndDrop();
    void refusedLikeACalendar();
    void compactFormMadeAgain();
    void lockedFolderKeepsNothing();
    void listNotWrittenKeepsNothing();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    // Owned here so that it lives through one test. Assigning the next one in init() destroys the
    // old object, which removes its folder and all it holds.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestKeptCalendars::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// `first` and `last` are both 0 in two cases that `everyYear` tells apart: true means that each
// year is covered, false that none is.
void TestKeptCalendars::reach_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("everyYear");
    QTest::newRow("dated events") << icsFile(vevent("20260406", "Easter Monday") +
                                             vevent("20280417", "Easter Monday"))
                                  << 2026 << 2028 << false;
    // The rule starts in 2000 and has no end, yet the reach is 2027 to 2027: the one dated event
    // alone decides it. Counting the rule would hide that other years lack their moving holidays.
    QTest::newRow("a yearly rule without end widens nothing")
        << icsFile(vevent("20000101", "New Year", "RRULE:FREQ=YEARLY\r\n") +
                   vevent("20270329", "Easter Monday"))
        << 2027 << 2027 << false;
    // COUNT=3 from 2025 gives 2025, 2026 and 2027; UNTIL=20320101 includes that day and gives 2030
    // to 2032. The reach runs from the earliest to the latest year, 2025 to 2032, across the gap
    // at 2028 and 2029.
    QTest::newRow("a rule with an end counts its years")
        << icsFile(vevent("20250501", "Labour Day", "RRULE:FREQ=YEARLY;COUNT=3\r\n") +
                   vevent("20300101", "New Year", "RRULE:FREQ=YEARLY;UNTIL=20320101\r\n"))
        << 2025 << 2032 << false;
    // Two rules give two days a year, so the more than 1000 holidays that reach() asks for mean
    // that the rules are expanded over more than 500 years.
    QTest::newRow("only rules without end: every year")
        << icsFile(vevent("19900101", "New Year", "RRULE:FREQ=YEARLY\r\n") +
                   vevent("19901225", "Christmas", "RRULE:FREQ=YEARLY\r\n"))
        << 0 << 0 << true;
    QTest::newRow("no events: no year") << icsFile({}) << 0 << 0 << false;
}

void TestKeptCalendars::reach() {
    QFETCH(QByteArray, file);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, everyYear);
    const Result<Calendar> read = readCalendarWithReach(file, HolidayFormat::Ics);
    // The message is asked for on failure alone, because the macro may evaluate its second
    // argument on success too.
    QVERIFY2(read.ok(), read.ok() ? "" : qPrintable(read.message()));
    QCOMPARE(read->reach, (CalendarReach{first, last, everyYear}));
    // The endless days are counted all the same.
    if (everyYear)
        QVERIFY(read->holidays.size() > 1000);
}

// The rows rely on the calendars set up in notes(): de.ics covers 2026 to 2028, gb.csv 2026 to
// 2030, and always.ics each year.
void TestKeptCalendars::notes_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("notes");
    // `years` is read as UTF-8 because the ranges carry an en dash, which Latin-1 does not have.
    const auto note = [](const char* name, const char* years) {
        return QStringLiteral("%1 has no holidays for %2: those days are counted as ordinary days")
            .arg(QLatin1String(name), QString::fromUtf8(years));
    };
    QTest::newRow("inside") << 2026 << 2028 << QStringList{};
    // 2029 is past the end of de.ics but within gb.csv, so one calendar is named.
    QTest::newRow("one year after") << 2027 << 2029 << QStringList{note("de.ics", "2029")};
    // Missing years before and after a calendar's reach share one note. For gb.csv the years after
    // are just 2031, written as a single year and not as a range.
    QTest::newRow("before and after, the other calendar too")
        << 2024 << 2031
        << QStringList{note("de.ics", "2024\u20132025 and 2029\u20132031"),
                       note("gb.csv", "2024\u20132025 and 2031")};
    QTest::newRow("given backwards") << 2030 << 2030 << QStringList{note("de.ics", "2030")};
}

void TestKeptCalendars::notes() {
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, notes);
    CalendarSet set;
    // 2027 has no holiday here but lies inside the stated reach, so the row "inside" expects no
    // note: the reach decides, not the days.
    set.add(QStringLiteral("de.ics"),
            {{{day("2026-04-06"), "Ostermontag", {}}, {day("2028-04-17"), "Ostermontag", {}}},
             {2026, 2028, false}});
    set.add(QStringLiteral("gb.csv"),
            {{{day("2030-12-25"), "Christmas", {}}}, {2026, 2030, false}});
    // It holds no days at all, but its reach is every year, so it must not turn up in the notes.
    set.add(QStringLiteral("always.ics"), {{}, {0, 0, true}});
    QCOMPARE(set.notesFor(first, last), notes);
    // The order of the two years must not matter, so each row is also asked the other way round.
    QCOMPARE(set.notesFor(last, first), notes);
    // One entry per calendar that lacks years, even if it lacks them on both sides: 2024 to 2031
    // gives two entries, not four.
    QCOMPARE(set.lacking(first, last).size(), std::size_t(notes.size()));
}

// Two calendars as one: a day both hold is the first one's, and each holiday met names its own.
void TestKeptCalendars::joinedCalendarsKnowTheirDays() {
    // The order of the add() calls matters: a.csv comes first, so 25 December is its "Christmas"
    // and not the "Weihnachten" of b.ics.
    CalendarSet set;
    set.add(QStringLiteral("a.csv"),
            {{{day("2026-12-25"), "Christmas", {}}, {day("2026-12-28"), "Bank holiday", {}}},
             {2026, 2026, false}});
    set.add(QStringLiteral("b.ics"),
            {{{day("2026-12-24"), "Heiligabend", {}}, {day("2026-12-25"), "Weihnachten", {}}},
             {2026, 2026, false}});
    QCOMPARE(shown(set.days()), (QStringList{"2026-12-24|Heiligabend", "2026-12-25|Christmas",
                                             "2026-12-28|Bank holiday"}));
    CalcInputs inputs;
    // With all seven weekdays counted, holidays are the one thing that can lower the total.
    inputs.weekdays = everyWeekday();
    const PeriodResult result =
        countPeriod(day("2026-12-20"), day("2026-12-31"), inputs, {}, set.days());
    QStringList met;
    for (const HolidayMet hit : result.holidays)
        met << set.calendarOf(hit);
    // The holidays are met in date order: the 24th from b.ics, then the 25th and the 28th from
    // a.csv.
    QCOMPARE(met, (QStringList{"b.ics", "a.csv", "a.csv"}));
    // 20 to 31 December is 12 days with both ends. The 25th is in both calendars but is taken off
    // once, so 3 days go and 9 remain.
    QCOMPARE(result.dayTotal, 12 - 3);
}

void TestKeptCalendars::movingHolidaysInTheYearlyList() {
    // Two years are needed to see which holidays move: Ostermontag is on 6 April and then on 29
    // March, the Weihnachtstag on 25 December both times.
    const DatedHolidays germany = {{day("2026-04-06"), "Ostermontag", {}},
                                   {day("2026-12-25"), "1. Weihnachtstag", {}},
                                   {day("2027-03-29"), "Ostermontag", {}},
                                   {day("2027-12-25"), "1. Weihnachtstag", {}}};
    HolidayList yearly;
    addHoliday(yearly, day("2027-03-29"), "Ostermontag");
    addHoliday(yearly, day("2026-12-25"), "1. Weihnachtstag");
    // 1 June is no Ostermontag of the calendar, yet the entry is expected in the result: the match
    // goes by name, not by day.
    addHoliday(yearly, day("2026-06-01"), "Ostermontag");
    addHoliday(yearly, day("2026-01-01"), "Neujahr");
    // Christmas falls on one day every year, Neujahr is none of the calendar's: both stay.
    QCOMPARE(shown(yearlyEntriesOfMovingHolidays(yearly, germany)),
             (QStringList{"2027-03-29|Ostermontag", "2026-06-01|Ostermontag"}));
}

// The steps build on each other: each one starts from the calendars and the holidays.dat that the
// step before left.
void TestKeptCalendars::keepListAndDrop() {
    const QString folder = path("office");
    HolidayList yearly;
    addHoliday(yearly, day("2027-03-29"), "Ostermontag");
    addHoliday(yearly, day("2026-10-03"), "Tag der Deutschen Einheit");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(saveHolidayFile(QDir(folder).filePath("holidays.dat"), yearly).ok());
    const QString source = QStringLiteral(PERIODIX_TEST_DATA "/germany-2025-2027.ics");

    Result<KeptCalendarAdded> added = keepCalendar(folder, source);
    QVERIFY2(added.ok(), added.ok() ? "" : qPrintable(added.message()));
    QCOMPARE(added->calendar.name, QStringLiteral("germany-2025-2027.ics"));
    QCOMPARE(added->calendar.reach, (CalendarReach{2025, 2027, false}));
    QCOMPARE(added->calendar.days, 27);
    QVERIFY(!added->replaced);
    // Without the third argument the contradicted entry is reported but stays in holidays.dat.
    QCOMPARE(shown(added->yearly), QStringList{"2027-03-29|Ostermontag"});
    QVERIFY(!added->yearlyRemoved);
    // The calendar is kept byte for byte, not written anew from its parsed days.
    QCOMPARE(readFile(calendarFolder(folder) + "/germany-2025-2027.ics"), readFile(source));

    // Again, the yearly entry removed: replaced, and holidays.dat without it.
    added = keepCalendar(folder, source, true);
    QVERIFY(added.ok());
    QVERIFY(added->replaced);
    QVERIFY(added->yearlyRemoved);
    const Result<std::optional<HolidayList>> left =
        readHolidayFile(QDir(folder).filePath("holidays.dat"));
    // Two things to check, in this order: that the reading succeeded, and that it gave a list.
    QVERIFY(left.ok() && *left);
    QCOMPARE(shown(**left), QStringList{"2026-10-03|Tag der Deutschen Einheit"});

    // A window names them from its own list and changes nothing of holidays.dat.
    QVERIFY(
        writeFile(path("de.csv"), "date,name\n2026-04-06,Ostermontag\n2027-03-29,Ostermontag\n"));
    // `yearly` still has the entry of 29 March that holidays.dat has just lost. Its turning up in
    // the result shows that the caller's list was used. Although removal is asked for, it is left
    // to the caller, so yearlyRemoved stays false.
    added = keepCalendar(folder, path("de.csv"), true, FolderLocking::HeldByCaller, yearly);
    QVERIFY(added.ok());
    QCOMPARE(shown(added->yearly), QStringList{"2027-03-29|Ostermontag"});
    QVERIFY(!added->yearlyRemoved);
    QCOMPARE(shown(**readHolidayFile(QDir(folder).filePath("holidays.dat"))),
             QStringList{"2026-10-03|Tag der Deutschen Einheit"});

    const Result<std::vector<KeptCalendar>> kept = listKeptCalendars(folder);
    QVERIFY(kept.ok());
    QCOMPARE(kept->size(), std::size_t(2));
    // The list is sorted by name: de.csv comes first although it was kept last.
    QCOMPARE((*kept)[0].name, QStringLiteral("de.csv"));
    QCOMPARE((*kept)[0].reach, (CalendarReach{2026, 2027, false}));
    QCOMPARE((*kept)[1].name, QStringLiteral("germany-2025-2027.ics"));

    const Result<CalendarSet> loaded = loadKeptCalendars(folder);
    QVERIFY(loaded.ok());
    QCOMPARE(loaded->members().size(), std::size_t(2));
    // Both days of de.csv are also in the German calendar, so joining the two still gives 27 days.
    QCOMPARE(loaded->days().size(), std::size_t(27));

    QVERIFY(dropCalendar(folder, QStringLiteral("de.csv")).ok());
    // Dropping the same name twice is a failure with the cause Missing, and its message names what
    // the folder still keeps.
    const Result<void> again = dropCalendar(folder, QStringLiteral("de.csv"));
    QVERIFY(!again);
    QCOMPARE(again.cause(), Problem::Cause::Missing);
    QVERIFY(again.message().endsWith("; it keeps germany-2025-2027.ics"));
    // A name that leads out of the calendars' folder is answered like an unknown one, and the
    // holidays.dat checked below must still be there.
    QCOMPARE(dropCalendar(folder, QStringLiteral("../holidays.dat")).cause(),
             Problem::Cause::Missing);
    QVERIFY(QFile::exists(QDir(folder).filePath("holidays.dat")));
    QVERIFY(dropCalendar(folder, QStringLiteral("germany-2025-2027.ics")).ok());
    // Hidden files are listed too, so a compact form such as .de.csv.days left behind by a drop
    // would show here.
    QCOMPARE(QDir(calendarFolder(folder)).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// What readCalendarFile refuses is refused with its own problem, and nothing is kept.
void TestKeptCalendars::refusedLikeACalendar() {
    // The four inputs fail in different ways: a byte that is not valid UTF-8, a day that does not
    // exist, a file type that is no calendar's, and a file that is not there.
    QVERIFY(writeFile(path("bad.ics"), icsFile(vevent("20261003", "Bad \xff"))));
    QVERIFY(writeFile(path("bad.csv"), "date,name\n2026-02-30,No day\n"));
    QVERIFY(writeFile(path("notes.txt"), "2026-10-03,Unity\n"));
    for (const char* name : {"bad.ics", "bad.csv", "notes.txt", "missing.ics"}) {
        const Result<DatedHolidays> asCalendar = readCalendarFile(path(name));
        QVERIFY(!asCalendar);
        const Result<KeptCalendarAdded> kept = keepCalendar(path("office"), path(name));
        QVERIFY(!kept);
        QCOMPARE(kept.message(), asCalendar.message());
        QCOMPARE(kept.cause(), asCalendar.cause());
        // Not even the folder may have been made, so the calendar has to be read and accepted
        // before anything is created.
        QVERIFY(!QFile::exists(path("office")));
    }
}

// The compact form is read while it is newer than its calendar and sound, and made again from
// the calendar when the calendar changed or the form is damaged.
void TestKeptCalendars::compactFormMadeAgain() {
    const QString folder = path("office");
    QVERIFY(writeFile(path("de.csv"), "date,name\n2026-04-06,Ostermontag\n"));
    QVERIFY(keepCalendar(folder, path("de.csv")).ok());
    const QString kept = calendarFolder(folder) + "/de.csv";
    // The compact form's name is the calendar's with a dot before it and ".days" after it.
    const QString compact = calendarFolder(folder) + "/.de.csv.days";
    QVERIFY(QFile::exists(compact));
    // Loads from the folder at each call, so each one acts like a new start and may rewrite the
    // compact form.
    const auto days = [&] { return shown(loadKeptCalendars(folder)->days()); };
    QCOMPARE(days(), QStringList{"2026-04-06|Ostermontag"});

    // The calendar changed behind the program's back, and is newer.
    QVERIFY(writeFile(kept, "date,name\n2027-03-29,Ostermontag\n2028-04-17,Ostermontag\n"));
    // The calendar and its compact form can be written within the same tick of the file clock.
    // Moving the calendar's time 60 seconds ahead makes it newer without waiting.
    QFile file(kept);
    // ReadWrite keeps the text just written, where WriteOnly would empty the file. setFileTime
    // needs the file open.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60),
                             QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(days(), (QStringList{"2027-03-29|Ostermontag", "2028-04-17|Ostermontag"}));
    QCOMPARE(listKeptCalendars(folder)->front().reach, (CalendarReach{2027, 2028, false}));

    // Damaged: cut short, or garbage.
    const QByteArray sound = readFile(compact);
    QVERIFY(writeFile(compact, sound.left(sound.size() - 3)));
    QCOMPARE(days(), (QStringList{"2027-03-29|Ostermontag", "2028-04-17|Ostermontag"}));
    // The days being right is not enough: the damaged file must also have been replaced, and the
    // same calendar must give the same bytes again.
    QCOMPARE(readFile(compact), sound);
    // The length is unchanged this time, so a check of the size alone would not notice the damage.
    QVERIFY(writeFile(compact, QByteArray(sound.size(), 'x')));
    QCOMPARE(days().size(), 2);
    QCOMPARE(readFile(compact), sound);
}

// While another program holds the folder, nothing is kept or dropped; the caller that holds it
// itself may.
void TestKeptCalendars::lockedFolderKeepsNothing() {
    const QString folder = path("office");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeFile(path("de.csv"), "date,name\n2026-04-06,Ostermontag\n"));
    {
        // Held just to the end of this block, because the QLockFile below has to take the same
        // lock file.
        FolderLock held(folder);
        QVERIFY(held.tryLock().ok());
        // Another process would meet the lock; here the same process holds it, so show the
        // window's path works while a second lock object of this folder is refused.
        const Result<KeptCalendarAdded> asWindow =
            keepCalendar(folder, path("de.csv"), false, FolderLocking::HeldByCaller);
        QVERIFY(asWindow.ok());
    }
    QLockFile other(QDir(folder).filePath(QLatin1String(kFolderLockName)));
    // With 0, the age of a lock file never makes it count as abandoned.
    other.setStaleLockTime(0);
    QVERIFY(other.tryLock(0));
    // No locking argument here, so keepCalendar has to take the lock itself and meets the one held
    // by `other`.
    const Result<KeptCalendarAdded> refused = keepCalendar(folder, path("de.csv"));
    QVERIFY(!refused);
    const Result<void> notDropped = dropCalendar(folder, QStringLiteral("de.csv"));
    QVERIFY(!notDropped);
    other.unlock();
    // The first block kept de.csv, so its still being there shows that the refused drop removed
    // nothing.
    QVERIFY(QFile::exists(calendarFolder(folder) + "/de.csv"));
}

// When holidays.dat cannot be written, the calendar kept before comes back and none is added.
void TestKeptCalendars::listNotWrittenKeepsNothing() {
    const QString folder = path("office");
    QVERIFY(QDir().mkpath(folder));
    HolidayList yearly;
    addHoliday(yearly, day("2027-03-29"), "Ostermontag");
    // A list too large for the disk's room: read, but never written again.
    for (int i = 1; i <= 12; ++i)
        addHoliday(yearly, day("2026-01-01") + i, QByteArray(60, 'a' + char(i)));
    const QString list = QDir(folder).filePath("holidays.dat");
    // Saved before the limit is set. The twelve names of 60 bytes come to 720 bytes, so a later
    // save cannot fit into 400, even without the Ostermontag entry.
    QVERIFY(saveHolidayFile(list, yearly).ok());
    QVERIFY(writeFile(path("old.csv"), "date,name\n2025-04-21,Ostermontag\n"));
    QVERIFY(keepCalendar(folder, path("old.csv")).ok());
    // Gives the kept calendar the name of the one added below but other contents, so that the two
    // can be told apart after the failure.
    QVERIFY(QFile::rename(calendarFolder(folder) + "/old.csv", calendarFolder(folder) + "/de.csv"));
    QVERIFY(
        writeFile(path("de.csv"), "date,name\n2026-04-06,Ostermontag\n2027-03-29,Ostermontag\n"));
    // The new de.csv is 56 bytes and fits, while the list does not. The failure therefore comes at
    // holidays.dat, and the calendar has to be put back. The limit is in scope to the end of the
    // test, so it also covers new.csv.
    const FileSizeLimit room(400);
    QVERIFY(room.active());
    // Removal must be asked for, since it is what makes holidays.dat be written: the calendar's
    // two dates for Ostermontag contradict the yearly entry.
    const Result<KeptCalendarAdded> added = keepCalendar(folder, path("de.csv"), true);
    QVERIFY(!added);
    QCOMPARE(added.cause(), Problem::Cause::Unwritable);
    QCOMPARE(readFile(calendarFolder(folder) + "/de.csv"), readFile(path("old.csv")));
    // One Ostermontag and twelve long names: the list is still complete, with the entry that was
    // to go.
    QCOMPARE(readHolidayFile(list)->value().size(), std::size_t(13));
    // And a calendar not kept before is not kept now.
    QVERIFY(QFile::rename(path("de.csv"), path("new.csv")));
    QVERIFY(!keepCalendar(folder, path("new.csv"), true));
    QVERIFY(!QFile::exists(calendarFolder(folder) + "/new.csv"));
    // The hidden compact form must be gone too, not just the calendar it belongs to.
    QVERIFY(!QFile::exists(calendarFolder(folder) + "/.new.csv.days"));
}

// Makes a main() with a QCoreApplication, so the tests run without a display. The moc include
// below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestKeptCalendars)
#include "test_kept_calendars.moc"
