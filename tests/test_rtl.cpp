/*
 * Checks day serials in both directions over a table of known dates. Each row is encoded to a
 * serial, then that serial, with a time of day added, must give back the same date and its
 * weekday.
 */
#include "day_serial.h"
#include "text.h"
#include <QTest>

class TestRtl : public QObject {
    Q_OBJECT
private slots:
    void daySerials_data();
    void daySerials();
};

void TestRtl::daySerials_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("serial");
    // Weekdays run from 1 for Sunday to 7 for Saturday: serial 2 is a Monday, hence 2.
    QTest::addColumn<int>("weekday");
    QTest::newRow("epoch") << 1899 << 12 << 30 << 0 << 7;
    QTest::newRow("1 Jan 1900") << 1900 << 1 << 1 << 2 << 2;
    QTest::newRow("1 Jan 2000") << 2000 << 1 << 1 << 36526 << 7;
    QTest::newRow("29 Feb 2024") << 2024 << 2 << 29 << 45351 << 5;
    QTest::newRow("first day") << 1 << 1 << 1 << -693593 << 2;
    QTest::newRow("last day") << 9999 << 12 << 31 << 2958465 << 6;
}

void TestRtl::daySerials() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, serial);
    QFETCH(int, weekday);
    QCOMPARE(EncodeDate(year, month, day), double(serial));
    // A time of day lies after the whole part, away from zero.
    const double withTime = serial >= 0 ? serial + 0.75 : serial - 0.75;
    // Serial -693593 becomes -693593.75 here; rounding down instead of cutting toward zero would
    // give -693594, a day early.
    QCOMPARE(DayOfWeek(withTime), weekday);
    std::uint16_t y = 0, m = 0, d = 0;
    DecodeDate(withTime, y, m, d);
    QCOMPARE(int(y), year);
    QCOMPARE(int(m), month);
    QCOMPARE(int(d), day);
}

QTEST_GUILESS_MAIN(TestRtl)
#include "test_rtl.moc"
