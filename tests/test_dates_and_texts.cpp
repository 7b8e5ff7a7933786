/*
 * Checks how the core turns dates, day shifts and padded texts into values and back, with rows of
 * input and expected result. QtTest runs each function ending in _data first and then calls its
 * partner once per row, where QFETCH takes the columns by name. Most checks are pure calls, but
 * some first set the process-wide default locale or the source of today, so that setting has to
 * come before the calls that read it. Where a result may be absent, the tests compare its presence
 * first and read the value only after that.
 */
#include "core/clock.h"
#include "core/day_serial.h"
#include "core/day_shift.h"
#include "core/holiday_transfer.h"
#include "core/iso_date.h"
#include "core/short_date.h"
#include "core/text.h"
#include "core_support.h"
#include <QLocale>
#include <QTest>

// The windows' run-time routines over these (EncodeDate, DayOfWeek, DecodeDate, DateToStr, Trim,
// StrToInt) live in the platform now; this suite checks the core's own, which links no widgets.

class TestDatesAndTexts : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after each data row, passed or failed, so a default locale or a today
    // provider set by one row is not left to the next.
    void cleanup() { periodix::test::restoreCoreState(); }
    void daySerials_data();
    void daySerials();
    void shortDatesShowFourDigitYears_data();
    void shortDatesShowFourDigitYears();
    void trim();
    void userDates_data();
    void userDates();
    void dayShifts_data();
    void dayShifts();
    void localShortDates_data();
    void localShortDates();
};

// The shared rows must supply the columns year, month, day, serial and weekday under exactly these
// names, since daySerials() fetches them by name.
void TestDatesAndTexts::daySerials_data() {
    periodix::test::knownDayRows();
}

void TestDatesAndTexts::daySerials() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, serial);
    QFETCH(int, weekday);
    QCOMPARE(periodix::fromCivil(year, unsigned(month), unsigned(day)), serial);
    // A time of day lies after the whole part, away from zero.
    const double withTime = serial >= 0 ? serial + 0.75 : serial - 0.75;
    // Dropping the time must cut towards zero. With serial -3 the input is -3.75 and the expected
    // day is -3, where rounding down would give -4.
    const periodix::DayNumber whole = periodix::wholeDay(withTime);
    QCOMPARE(whole, serial);
    // The weekday column counts 1 = Sunday ... 7 = Saturday.
    QCOMPARE(periodix::weekdayIndex(whole) + 1, weekday);
    // The way back starts from the cut value, not from the fetched serial, so the whole chain from
    // date to number to date is covered. The chrono month and day convert explicitly to unsigned
    // only, hence the double casts below.
    const std::chrono::year_month_day ymd = periodix::civilOf(whole);
    QCOMPARE(int(ymd.year()), year);
    QCOMPARE(int(unsigned(ymd.month())), month);
    QCOMPARE(int(unsigned(ymd.day())), day);
}

void TestDatesAndTexts::shortDatesShowFourDigitYears_data() {
    periodix::test::shortDateRows();
}

void TestDatesAndTexts::shortDatesShowFourDigitYears() {
    QFETCH(QString, locale);
    QFETCH(int, year);
    QFETCH(QString, text);
    // This must come first: QLocale() below is the default locale, and shortDateFormat() is given
    // no locale of its own.
    QLocale::setDefault(QLocale(locale));
    // As the windows show a day: the locale's short date form, widened to a four-digit year.
    const QDate date = periodix::toQDate(periodix::fromCivil(year, 12, 25));
    QCOMPARE(QLocale().toString(date, periodix::shortDateFormat()), text);
}

void TestDatesAndTexts::trim() {
    // Control bytes such as 0x01 and 0x1F go along with the blanks, which QByteArray's own
    // trimmed() would not do. The byte 0xA0 stops the trimming although it is a no-break space in
    // Latin-1, because in UTF-8 it can be part of a longer character.
    QCOMPARE(periodix::trimmed(QByteArray("\x01\t \x1F\xA0name\x20\r\n")), QByteArray("\xA0name"));
    QCOMPARE(periodix::trimmed(QByteArray(" \t ")), QByteArray());
    QCOMPARE(periodix::trimmed(QStringLiteral(" a b\n")), QStringLiteral("a b"));
}

// Dates as users type them on the command line and in batch lines: ISO dates, and "today" in
// any case, read from the clock.
void TestDatesAndTexts::userDates_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("date"); // ISO, or empty when it is no date
    QTest::addColumn<QString>("problem");
    const QDate day(2026, 12, 15);
    QTest::newRow("today") << day << "today"
                           << "2026-12-15" << QString();
    QTest::newRow("in capitals") << day << "TODAY"
                                 << "2026-12-15" << QString();
    QTest::newRow("mixed case") << day << "ToDay"
                                << "2026-12-15" << QString();
    QTest::newRow("29 February") << QDate(2028, 2, 29) << "today"
                                 << "2028-02-29" << QString();
    QTest::newRow("the last day") << QDate(9999, 12, 31) << "today"
                                  << "9999-12-31" << QString();
    QTest::newRow("an ISO date as it is") << day << "2024-02-29"
                                          << "2024-02-29" << QString();
    // The word has to match as a whole; beginning with "today" is not enough.
    QTest::newRow("more than today")
        << day << "todays" << QString() << "expected a date as YYYY-MM-DD";
    QTest::newRow("another word") << day << "tomorrow" << QString()
                                  << "expected a date as YYYY-MM-DD";
    QTest::newRow("nothing") << day << "" << QString() << "expected a date as YYYY-MM-DD";
}

void TestDatesAndTexts::userDates() {
    QFETCH(QDate, today);
    QFETCH(QString, text);
    QFETCH(QString, date);
    QFETCH(QString, problem);
    // Both parsers called next are given no day, so the provider has to be in place before them.
    // The lambda holds a copy of the date, so it stays valid after this function's locals are
    // gone.
    periodix::setTodayProvider([today] { return today; });
    // The bytes need a named variable because the string views below only point into them.
    const QByteArray latin = text.toLatin1();
    const periodix::Result<periodix::CivilDate> civil =
        periodix::parseUserCivil(std::string_view(latin.constData(), std::size_t(latin.size())));
    const periodix::Result<periodix::DayNumber> serial = periodix::parseUserDate(text);
    // And as a batch reads it, today given.
    const periodix::Result<periodix::CivilDate> given =
        periodix::readUserDay(std::string_view(latin.constData(), std::size_t(latin.size())),
                              periodix::CivilDate{today.year(), today.month(), today.day()});
    QCOMPARE(bool(given), !date.isEmpty());
    // One comparison serves both outcomes: a parsed day is compared as ISO text with the date
    // column, a refusal by its message with the problem column.
    QCOMPARE(given ? QDate(given->year, given->month, given->day).toString(Qt::ISODate)
                   : given.message(),
             date.isEmpty() ? problem : date);
    QCOMPARE(bool(civil), !date.isEmpty());
    QCOMPARE(bool(serial), !date.isEmpty());
    if (date.isEmpty()) {
        QCOMPARE(civil.message(), problem);
        QCOMPARE(serial.message(), problem);
        // The failed results hold no value, so the dereferences below must not be reached.
        return;
    }
    QCOMPARE(QDate(civil->year, civil->month, civil->day).toString(Qt::ISODate), date);
    QCOMPARE(periodix::formatIsoDate(*serial), date);
}

// N as users type it, on the command line and in batch lines alike.
void TestDatesAndTexts::dayShifts_data() {
    // Bytes rather than QString, so that rows can hold exact UTF-8 sequences.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a number") << QByteArray("5") << 5 << true;
    QTest::newRow("with a plus") << QByteArray("+5") << 5 << true;
    QTest::newRow("with a minus") << QByteArray("-5") << -5 << true;
    // The literal is split because a hexadecimal escape takes every hex digit that follows it:
    // written together, the 5 would become part of \x92.
    QTest::newRow("with a minus sign U+2212") << QByteArray("\xE2\x88\x92"
                                                            "5")
                                              << -5 << true;
    QTest::newRow("zero") << QByteArray("0") << 0 << true;
    QTest::newRow("minus zero") << QByteArray("-0") << 0 << true;
    QTest::newRow("leading zeros") << QByteArray("0003650") << 3650 << true;
    // The value decides, not the number of digits: leading zeros must neither overflow nor count
    // towards the limit.
    QTest::newRow("more zeros than any number's digits")
        << QByteArray("-0000000000000000000012") << -12 << true;
    QTest::newRow("the longest walk back") << QByteArray("-3650") << -3650 << true;
    QTest::newRow("a blank before") << QByteArray(" 5") << 5 << true;
    QTest::newRow("a tab before") << QByteArray("\t5") << 5 << true;
    QTest::newRow("blanks and tabs around") << QByteArray(" \t-5\t ") << -5 << true;
    // The limit is inclusive in both directions: 3650 and -3650 are taken, 3651 and -3651 are not.
    // In refused rows the shift of 0 is only a filler that is not compared.
    QTest::newRow("one beyond") << QByteArray("3651") << 0 << false;
    QTest::newRow("one beyond backwards") << QByteArray("-3651") << 0 << false;
    // Too large for 32 bits, so it has to be refused rather than wrapped into some smaller shift.
    QTest::newRow("far beyond") << QByteArray("99999999999") << 0 << false;
    QTest::newRow("nothing") << QByteArray() << 0 << false;
    QTest::newRow("blanks only") << QByteArray(" \t ") << 0 << false;
    QTest::newRow("a sign alone") << QByteArray("-") << 0 << false;
    QTest::newRow("two signs") << QByteArray("+-1") << 0 << false;
    QTest::newRow("a blank after the sign") << QByteArray("- 5") << 0 << false;
    QTest::newRow("a blank inside") << QByteArray("1 2") << 0 << false;
    // Only spaces and tabs may surround the number; other white space is refused.
    QTest::newRow("a line feed before") << QByteArray("\n5") << 0 << false;
    QTest::newRow("a fraction") << QByteArray("1.5") << 0 << false;
    QTest::newRow("hexadecimal") << QByteArray("0x10") << 0 << false;
    QTest::newRow("a word") << QByteArray("one") << 0 << false;
    QTest::newRow("other digits") << QByteArray("\xD9\xA5") << 0 << false; // Arabic-Indic 5
}

void TestDatesAndTexts::dayShifts() {
    QFETCH(QByteArray, text);
    QFETCH(int, shift);
    QFETCH(bool, taken);
    const std::optional<std::int32_t> read =
        periodix::readDayShift(std::string_view(text.constData(), std::size_t(text.size())));
    // Presence is checked apart from the value, since 0 is a valid shift and must not be confused
    // with a refusal.
    QCOMPARE(read.has_value(), taken);
    if (taken)
        QCOMPARE(*read, shift);
}

// The locale's short date, read by one reader of its format: as the pickers take a typed text
// (any separators, a short year widened, month names, ISO), and as a CSV file may hold it (the
// format's own separators and a four-digit year, and only where day and month cannot be taken
// for each other). Parts that make no day are still read: what to say of them is the caller's.
void TestDatesAndTexts::localShortDates_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed"); // YYYY-MM-DD of the parts, or empty for none
    QTest::addColumn<QString>("csv");   // the same, read as a CSV date
    QTest::newRow("de_DE day first") << "de_DE"
                                     << "24.12.2026"
                                     << "2026-12-24"
                                     << "2026-12-24";
    QTest::newRow("de_DE a two-digit year") << "de_DE"
                                            << "24.12.26"
                                            << "2026-12-24" << QString();
    QTest::newRow("de_DE other separators") << "de_DE"
                                            << "24/12/2026"
                                            << "2026-12-24" << QString();
    QTest::newRow("de_DE no such day") << "de_DE"
                                       << "31.02.2026"
                                       << "2026-02-31"
                                       << "2026-02-31";
    QTest::newRow("de_DE a part missing") << "de_DE"
                                          << "24.12" << QString() << QString();
    QTest::newRow("de_DE nothing") << "de_DE" << QString() << QString() << QString();
    QTest::newRow("ja_JP year first") << "ja_JP"
                                      << "2026/12/24"
                                      << "2026-12-24"
                                      << "2026-12-24";
    QTest::newRow("hu_HU a closing dot") << "hu_HU"
                                         << "2026. 12. 24."
                                         << "2026-12-24"
                                         << "2026-12-24";
    // The 24 can only be a day, yet the CSV reading still refuses it: the locale's order decides,
    // not the numbers, as 12/11/2026 would be ambiguous.
    QTest::newRow("en_US month first, never in a file") << "en_US"
                                                        << "12/24/2026"
                                                        << "2026-12-24" << QString();
    // The CSV column is empty because readLocal() takes the locale's own form only.
    QTest::newRow("en_US ISO") << "en_US"
                               << "2026-12-24"
                               << "2026-12-24" << QString();
    QTest::newRow("C the month by name") << "C"
                                         << "24 Dec 2026"
                                         << "2026-12-24"
                                         << "2026-12-24";
}

void TestDatesAndTexts::localShortDates() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(QString, csv);
    QLocale::setDefault(QLocale(locale));
    // Formats the bare numbers, because QDate would give an empty text for a day that does not
    // exist: 2026, 2, 31 must come out as 2026-02-31.
    const auto iso = [](int year, int month, int day) {
        return QStringLiteral("%1-%2-%3")
            .arg(year, 4, 10, QLatin1Char('0'))
            .arg(month, 2, 10, QLatin1Char('0'))
            .arg(day, 2, 10, QLatin1Char('0'));
    };
    const periodix::DateFormat format(periodix::shortDateFormat(), QLocale());
    // A constant 2026 is passed instead of the clock's year, so the row with 24.12.26 does not
    // depend on when the test runs.
    const std::optional<periodix::DateParts> parts = format.read(text, 2026);
    // No parts become a null QString, which compares equal to the empty text of the row.
    QCOMPARE(parts ? iso(parts->year, parts->month, parts->day) : QString(), typed);
    // The array holds year, month and day in that order, whatever order the locale writes them in.
    const std::optional<std::array<int, 3>> numbers =
        periodix::CsvDates(QLocale(locale)).readLocal(text);
    QCOMPARE(numbers ? iso((*numbers)[0], (*numbers)[1], (*numbers)[2]) : QString(), csv);
}

// Starts a QCoreApplication without a GUI, so the suite needs no display. The moc file is included
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestDatesAndTexts)
#include "test_dates_and_texts.moc"
