/*
 * Checks the static parser that turns a JSON state body into a WarthunderTelemetry record. Each
 * table row pairs a body with the airspeed, load factor and angle of attack expected from its
 * "IAS, km/h", "Ny" and "AoA, deg" members. A missing member, a value that is not a JSON number,
 * or a body that does not read as a JSON object leaves zero. A second test checks that no other
 * field is written, even for members whose names look like other fields.
 */
#include "WarthunderStateParser.h"

#include <QtTest>

class tst_WarthunderStateParser : public QObject
{
    Q_OBJECT

private slots:
    void bodyBecomesAirspeedLoadFactorAndAngleOfAttack_data();
    void bodyBecomesAirspeedLoadFactorAndAngleOfAttack();
    void nothingElseIsWritten();
};

void tst_WarthunderStateParser::bodyBecomesAirspeedLoadFactorAndAngleOfAttack_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<float>("airspeed");
    QTest::addColumn<float>("gForce");
    QTest::addColumn<float>("aoa");

    QTest::newRow("all three") << QByteArray(R"({"IAS, km/h": 350, "Ny": 1.2, "AoA, deg": 3.5})")
                               << 350.f << 1.2f << 3.5f;
    QTest::newRow("other members ignored")
        << QByteArray(R"({"valid": true, "TAS, km/h": 400, "IAS, km/h": 320, "Ny": -0.5,)"
                      R"( "AoA, deg": -2, "flaps, %": 20})")
        << 320.f << -0.5f << -2.f;
    // Zeros here replace the 111, 2 and 7 that the test writes first, so a missing member resets
    // its field.
    QTest::newRow("empty object") << QByteArray("{}") << 0.f << 0.f << 0.f;
    QTest::newRow("one member missing")
        << QByteArray(R"({"IAS, km/h": 200, "AoA, deg": 1})") << 200.f << 0.f << 1.f;
    // A quoted "350", a null and a one-element array are all refused as numbers.
    QTest::newRow("not numbers") << QByteArray(
                                        R"({"IAS, km/h": "350", "Ny": null, "AoA, deg": [3]})")
                                 << 0.f << 0.f << 0.f;
    // An unreadable body, a cut-off object and a top-level array all give zero for all three
    // fields.
    QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << 0.f << 0.f << 0.f;
    QTest::newRow("cut short") << QByteArray(R"({"IAS, km/h": 350, "Ny)") << 0.f << 0.f << 0.f;
    QTest::newRow("array") << QByteArray(R"([{"IAS, km/h": 350}])") << 0.f << 0.f << 0.f;
    QTest::newRow("empty body") << QByteArray() << 0.f << 0.f << 0.f;
    // A literal beyond double range fails the whole parse, so even the valid AoA of 2 is lost.
    QTest::newRow("beyond double range makes the whole body unreadable")
        << QByteArray(R"({"IAS, km/h": 1e999, "Ny": -1e999, "AoA, deg": 2})") << 0.f << 0.f << 0.f;
    // These still parse as doubles but do not fit a float; only those two members fall to zero,
    // while the AoA of 3 is kept.
    QTest::newRow("beyond float range")
        << QByteArray(R"({"IAS, km/h": 1e300, "Ny": -1e200, "AoA, deg": 3})") << 0.f << 0.f << 3.f;
    // setAirspeed keeps the 1500 it was given, but airspeed() returns it clamped to 1000.
    QTest::newRow("airspeed kept as sent, read clamped")
        << QByteArray(R"({"IAS, km/h": 1500})") << 1000.f << 0.f << 0.f;
}

void tst_WarthunderStateParser::bodyBecomesAirspeedLoadFactorAndAngleOfAttack()
{
    QFETCH(QByteArray, body);
    QFETCH(float, airspeed);
    QFETCH(float, gForce);
    QFETCH(float, aoa);

    WarthunderTelemetry telemetry;
    // Values of an earlier answer must not survive a member that is missing now.
    telemetry.setAirspeed(111);
    telemetry.gForce = 2;
    telemetry.aoa = 7;
    WarthunderStateParser::parse(body, telemetry);
    QCOMPARE(telemetry.airspeed(), airspeed);
    QCOMPARE(telemetry.gForce, gForce);
    QCOMPARE(telemetry.aoa, aoa);
}

void tst_WarthunderStateParser::nothingElseIsWritten()
{
    WarthunderTelemetry telemetry;
    // Gear, flaps, airbrake and Vy members are present, yet the parser has to map none of them.
    WarthunderStateParser::parse(
        R"({"IAS, km/h": 350, "Ny": 1.2, "AoA, deg": 3.5, "gear, %": 100, "flaps, %": 50,)"
        R"( "airbrake, %": 100, "Vy, m/s": -3})",
        telemetry);
    const float untouched[] = {telemetry.verticalSpeed, telemetry.aileronLocalAoa,
                               telemetry.sideslip,      telemetry.rollRate,
                               telemetry.propAirflow,   telemetry.trimmerRoll,
                               telemetry.trimmerPitch,  telemetry.trimmerYaw,
                               telemetry.gear,          telemetry.airbrake,
                               telemetry.flaps};
    for (float value : untouched)
        QCOMPARE(value, 0.f);
    // onGround also stays false.
    QVERIFY(!telemetry.onGround);
}

QTEST_GUILESS_MAIN(tst_WarthunderStateParser)
#include "tst_WarthunderStateParser.moc"
