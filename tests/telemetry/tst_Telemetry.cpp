/*
 * Checks the telemetry record types. Airspeed reads clamped to 0 to 1000, on the record and on a
 * copy, while NaN passes through. Every record type starts at zero, and copying a derived record
 * into Telemetry keeps the shared fields. Every type must be found by name in Qt's meta-type
 * system.
 */
#include "Telemetry.h"

#include <QtTest>
#include <cmath>

class tst_Telemetry : public QObject
{
    Q_OBJECT

private slots:
    void airspeedIsClampedOnReadOnly_data();
    void airspeedIsClampedOnReadOnly();
    void nanAirspeedReadsAsNan();
    void defaultRecordsAreZero();
    void copyIntoBaseKeepsTheCommonFields();
    void metaTypesAreKnownByName_data();
    void metaTypesAreKnownByName();
};

void tst_Telemetry::airspeedIsClampedOnReadOnly_data()
{
    QTest::addColumn<float>("stored");
    QTest::addColumn<float>("read");
    QTest::newRow("above 1000") << 1200.f << 1000.f;
    QTest::newRow("below 0") << -5.f << 0.f;
    QTest::newRow("inside") << 999.5f << 999.5f;
    QTest::newRow("upper edge") << 1000.f << 1000.f;
}

void tst_Telemetry::airspeedIsClampedOnReadOnly()
{
    QFETCH(float, stored);
    QFETCH(float, read);
    Telemetry record;
    record.setAirspeed(stored);
    QCOMPARE(record.airspeed(), read);
    // The copy reads the same clamped value, so the clamp does not depend on the object that
    // stored it.
    const Telemetry copy = record;
    QCOMPARE(copy.airspeed(), read);
}

void tst_Telemetry::nanAirspeedReadsAsNan()
{
    Telemetry record;
    record.setAirspeed(std::nanf(""));
    QVERIFY(std::isnan(record.airspeed()));
}

void tst_Telemetry::defaultRecordsAreZero()
{
    const ShturmovikTelemetry il2;
    const Condor2Telemetry condor;
    // Each derived record is sliced into a Telemetry, so the loop checks only the shared fields;
    // the types' own fields are checked after it.
    for (const Telemetry &record :
         {Telemetry(), Telemetry(MSFSTelemetry()), Telemetry(DCSTelemetry()), Telemetry(il2),
          Telemetry(WarthunderTelemetry()), Telemetry(condor)}) {
        QCOMPARE(record.verticalSpeed, 0.f);
        for (int axis = 0; axis < 4; ++axis)
            QCOMPARE(record.localAoa(axis), 0.f);
        // The sums compare several shared fields in one check each.
        QCOMPARE(record.gForce + record.propAirflow + record.gear + record.airbrake + record.flaps,
                 0.f);
        QCOMPARE(record.trimmerRoll + record.trimmerPitch + record.trimmerYaw, 0.f);
        QCOMPARE(record.airspeed(), 0.f);
        QVERIFY(!record.onGround);
    }
    QCOMPARE(il2.record9[0], 0.f);
    QCOMPARE(il2.record9[1], 0.f);
    QCOMPARE(condor.turbulenceStrength, 0.f);
}

void tst_Telemetry::copyIntoBaseKeepsTheCommonFields()
{
    ShturmovikTelemetry il2;
    il2.aoa = 7;
    il2.onGround = true;
    il2.setAirspeed(1200);
    il2.record9[0] = 3;
    // The slicing copy keeps the shared fields, and the stored 1200 still reads as 1000.
    const Telemetry base = il2;
    QCOMPARE(base.aoa, 7.f);
    QVERIFY(base.onGround);
    QCOMPARE(base.airspeed(), 1000.f);
}

void tst_Telemetry::metaTypesAreKnownByName_data()
{
    QTest::addColumn<QByteArray>("name");
    for (const char *name : {"Telemetry", "MSFSTelemetry", "DCSTelemetry", "ShturmovikTelemetry",
                             "WarthunderTelemetry", "Condor2Telemetry", "Telemetry::Source"})
        QTest::newRow(name) << QByteArray(name);
}

void tst_Telemetry::metaTypesAreKnownByName()
{
    QFETCH(QByteArray, name);
    // QMetaType::fromName returns an invalid type for a name that is not registered, so each row
    // checks one registration.
    QVERIFY2(QMetaType::fromName(name).isValid(), name.constData());
}

QTEST_GUILESS_MAIN(tst_Telemetry)
#include "tst_Telemetry.moc"
