/*
 * Checks, one table row per value, that telemetrySourceName turns each Telemetry::Source number
 * into its display text. Values past the last named source give "UNKNOWN". The data function fills
 * the table and the test function compares each row.
 */
#include "TelemetrySourceName.h"

#include <QtTest>

class tst_TelemetrySourceName : public QObject
{
    Q_OBJECT

private slots:
    void everySourceValueHasAName_data();
    void everySourceValueHasAName();
};

void tst_TelemetrySourceName::everySourceValueHasAName_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("name");
    QTest::newRow("none") << 0 << "DISABLED";
    QTest::newRow("flight simulator") << 1 << "MSFS";
    QTest::newRow("dcs") << 2 << "DCS";
    QTest::newRow("il-2") << 3 << "IL2 SHTURMOVIK";
    QTest::newRow("war thunder") << 4 << "WARTHUNDER";
    QTest::newRow("condor 2") << 5 << "CONDOR2";
    QTest::newRow("past the last source") << 6 << "UNKNOWN";
    // The enum holds 0..7; a number outside that is never made a source.
    QTest::newRow("largest value the type holds") << 7 << "UNKNOWN";
}

void tst_TelemetrySourceName::everySourceValueHasAName()
{
    QFETCH(int, source);
    QFETCH(QString, name);
    // Casting the int through Telemetry::Source lets rows use raw numbers, including 6 and 7,
    // which name no source.
    QCOMPARE(telemetrySourceName(Telemetry::Source(source)), name);
}

QTEST_GUILESS_MAIN(tst_TelemetrySourceName)
#include "tst_TelemetrySourceName.moc"
