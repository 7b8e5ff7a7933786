#include "core/clock.h"
#include "core/day_serial.h"
#include "core/iso_date.h"
#include "core/text.h"
#include "core_support.h"
#include <QLocale>
#include <QTest>

// The windows' run-time routines over these (EncodeDate, DayOfWeek, DecodeDate, DateToStr, Trim,
// StrToInt) live in the platform now; this suite checks the core's own, which links no widgets.

class TestDatesAndTexts : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { periodix::test::restoreCoreState(); }
    void daySerials_data();
    void daySerials();
    void shortDatesShowFourDigitYears_data();
    void shortDatesShowFourDigitYears();
    void trim();
    void userDates_data();
    void userDates();
};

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
    const periodix::DayNumber whole = periodix::wholeDay(withTime);
    QCOMPARE(whole, serial);
    // The weekday column counts 1 = Sunday ... 7 = Saturday.
    QCOMPARE(periodix::weekdayIndex(whole) + 1, weekday);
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
    QLocale::setDefault(QLocale(locale));
    // As the windows show a day: the locale's short date form, widened to a four-digit year.
    const QDate date = periodix::toQDate(periodix::fromCivil(year, 12, 25));
    QCOMPARE(QLocale().toString(date, periodix::shortDateFormat()), text);
}

void TestDatesAndTexts::trim() {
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
    periodix::setTodayProvider([today] { return today; });
    const QByteArray latin = text.toLatin1();
    const periodix::Result<periodix::CivilDate> civil =
        periodix::parseUserCivil(std::string_view(latin.constData(), std::size_t(latin.size())));
    const periodix::Result<periodix::DayNumber> serial = periodix::parseUserDate(text);
    QCOMPARE(bool(civil), !date.isEmpty());
    QCOMPARE(bool(serial), !date.isEmpty());
    if (date.isEmpty()) {
        QCOMPARE(civil.message(), problem);
        QCOMPARE(serial.message(), problem);
        return;
    }
    QCOMPARE(QDate(civil->year, civil->month, civil->day).toString(Qt::ISODate), date);
    QCOMPARE(periodix::formatIsoDate(*serial), date);
}

QTEST_GUILESS_MAIN(TestDatesAndTexts)
#include "test_dates_and_texts.moc"
