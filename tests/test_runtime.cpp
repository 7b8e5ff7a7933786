// The run-time routines the windows are written against: day serials, texts, integers.

#include "core_support.h"
#include "platform/exception.h"
#include "platform/runtime.h"
#include <QTest>

class TestRuntime : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each data row, even a failed one; the default locale that
    // shortDatesShowFourDigitYears sets is process-wide and outlives its row.
    void cleanup() { periodix::test::restoreCoreState(); }
    void daySerials_data();
    void daySerials();
    void shortDatesShowFourDigitYears_data();
    void shortDatesShowFourDigitYears();
    void trim();
    void strToInt_data();
    void strToInt();
};

void TestRuntime::daySerials_data() {
    // The shared rows must supply int columns named year, month, day, serial and weekday, since
    // daySerials fetches them by name.
    periodix::test::knownDayRows();
}

void TestRuntime::daySerials() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, serial);
    QFETCH(int, weekday);
    QCOMPARE(EncodeDate(year, month, day), double(serial));
    // A time of day lies after the whole part, away from zero.
    const double withTime = serial >= 0 ? serial + 0.75 : serial - 0.75;
    QCOMPARE(DayOfWeek(withTime), weekday);
    std::uint16_t y = 0, m = 0, d = 0;
    DecodeDate(withTime, y, m, d);
    QCOMPARE(int(y), year);
    QCOMPARE(int(m), month);
    QCOMPARE(int(d), day);
}

void TestRuntime::shortDatesShowFourDigitYears_data() {
    periodix::test::shortDateRows();
}

void TestRuntime::shortDatesShowFourDigitYears() {
    QFETCH(QString, locale);
    QFETCH(int, year);
    QFETCH(QString, text);
    // DateToStr is given no locale, so the default must be set first. Day 25 cannot pass for a
    // month, which exposes a swapped order.
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(DateToStr(EncodeDate(year, 12, 25)), text);
}

void TestRuntime::trim() {
    // Characters up to 0x20 go from both ends, but 0xA0 stays: where char is signed it is
    // negative, so a plain comparison with a blank would strip it.
    QCOMPARE(Trim(AnsiString("\x01\t \x1F\xA0name\x20\r\n")), AnsiString("\xA0name"));
    QCOMPARE(Trim(AnsiString(" \t ")), AnsiString());
    QCOMPARE(Trim(QStringLiteral(" a b\n")), QStringLiteral("a b"));
}

void TestRuntime::strToInt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "1000" << true << 1000;
    QTest::newRow("negative") << "-3650" << true << -3650;
    QTest::newRow("blanks around") << " 42\t" << true << 42;
    QTest::newRow("group separator") << "1,000" << false << 0;
    QTest::newRow("letters") << "12abc" << false << 0;
    // One above 2147483647, the largest 32-bit int.
    QTest::newRow("beyond 32 bits") << "2147483648" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void TestRuntime::strToInt() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    try {
        QCOMPARE(StrToInt(text), value);
        // Invalid rows carry 0, so a bad text wrongly converted to 0 passes the comparison above
        // and is caught only here.
        QVERIFY(valid);
    } catch (const periodix::Exception& e) {
        QVERIFY(!valid);
        QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

QTEST_GUILESS_MAIN(TestRuntime)
#include "test_runtime.moc"
