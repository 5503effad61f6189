/*
 * Tests TelemetrySourceCondor2 with datagrams of key=value lines sent to a loopback port. The
 * first datagram only announces the source as a generic glider, and later ones emit records with
 * airspeed, g force and turbulence. init gives each test function a fresh port to build its source
 * on. deliver sends a datagram and polls the source until the spy sees a new signal.
 */
#include "LoopbackUdpSender.h"
#include "PollUntil.h"
#include "TelemetrySourceCondor2.h"
#include "UdpPorts.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A whole datagram as the simulator sends it, with Windows line ends.
const QByteArray FULL_DATAGRAM = "time=14.5386\r\nairspeed=25.3\r\naltitude=812.4\r\n"
                                 "vario=1.25\r\nevario=1.31\r\nnettovario=0.42\r\n"
                                 "integrator=0.87\r\ncompass=271.3\r\nslipball=0.02\r\n"
                                 "turnrate=3.1\r\nyawstringangle=-0.8\r\nradiofrequency=123.5\r\n"
                                 "yaw=4.71\r\npitch=0.05\r\nbank=-0.12\r\nquaternionx=0.01\r\n"
                                 "quaterniony=0.02\r\nquaternionz=0.7\r\nquaternionw=0.71\r\n"
                                 "ax=0.1\r\nay=-0.2\r\naz=9.9\r\nvx=24.9\r\nvy=1.2\r\nvz=-1.3\r\n"
                                 "rollrate=0.03\r\npitchrate=-0.01\r\nyawrate=0.05\r\n"
                                 "gforce=1.12\r\nheight=812.4\r\nwheelheight=811.2\r\n"
                                 "turbulencestrength=0.35\r\nsurfaceroughness=0\r\n";

// Reads the record of the newest signal the spy caught, so the spy must not be empty.
Condor2Telemetry lastRecord(const QSignalSpy &spy)
{
    return spy.last().at(0).value<Condor2Telemetry>();
}

} // namespace

class tst_TelemetrySourceCondor2 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstDatagramOnlyAnnouncesAGenericGlider();
    void linesGiveAirspeedGForceAndTurbulence_data();
    void linesGiveAirspeedGForceAndTurbulence();

private:
    // Sends the datagram and polls until the spy has seen a new signal; false when it never does.
    [[nodiscard]] bool deliver(TelemetrySourceCondor2 &source, const QByteArray &datagram,
                               QSignalSpy &spy);

    LoopbackUdpSender sender;
    quint16 port = 0;
};

// QVERIFY fails the test function when freeUdpPort found no port free on both loopback addresses.
void tst_TelemetrySourceCondor2::init()
{
    port = freeUdpPort();
    QVERIFY(port != 0);
}

bool tst_TelemetrySourceCondor2::deliver(TelemetrySourceCondor2 &source, const QByteArray &datagram,
                                         QSignalSpy &spy)
{
    const qsizetype before = spy.count();
    // When send fails, the && skips polling and deliver returns false; otherwise source.poll() is
    // repeated until the spy count grows.
    return sender.send(port, datagram) &&
           pollUntil([&] { source.poll(); }, [&] { return spy.count() > before; });
}

void tst_TelemetrySourceCondor2::firstDatagramOnlyAnnouncesAGenericGlider()
{
    TelemetrySourceCondor2 source(nullptr, port);
    QSignalSpy changed(&source, &TelemetrySource::telemetrySourceChanged);
    QSignalSpy records(&source, &TelemetrySourceCondor2::telemetryChanged);
    QVERIFY(deliver(source, FULL_DATAGRAM, changed));
    QCOMPARE(changed[0][0].value<Telemetry::Source>(), Telemetry::TELEMETRY_SOURCE_CONDOR);
    QCOMPARE(changed[0][1].toString(), QString("Generic glider"));
    // The full datagram carries data, but the first one only announces the source and emits no
    // record.
    QCOMPARE(records.count(), 0);

    QVERIFY(deliver(source, FULL_DATAGRAM, records));
    const Condor2Telemetry record = lastRecord(records);
    // Airspeed arrives in m/s and reads as km/h, so 25.3 gives about 91.08.
    QCOMPARE(record.airspeed(), float(25.3f * 3.6));
    QCOMPARE(record.gForce, 1.12f);
    QCOMPARE(record.turbulenceStrength, 0.35f);
    QVERIFY(!record.onGround);
}

void tst_TelemetrySourceCondor2::linesGiveAirspeedGForceAndTurbulence_data()
{
    QTest::addColumn<QList<QByteArray>>("datagrams");
    QTest::addColumn<float>("airspeed");
    QTest::addColumn<float>("gForce");
    QTest::addColumn<float>("turbulence");

    // 25 m/s times 3.6 is 90 km/h.
    QTest::newRow("airspeed in m/s") << QList<QByteArray>{"airspeed=25"} << 90.f << 0.f << 0.f;
    QTest::newRow("carriage return") << QList<QByteArray>{"airspeed=25\r"} << 90.f << 0.f << 0.f;
    QTest::newRow("spaces around the value")
        << QList<QByteArray>{"airspeed= 25 \t"} << 90.f << 0.f << 0.f;
    QTest::newRow("leading space hides the key")
        << QList<QByteArray>{" airspeed=25"} << 0.f << 0.f << 0.f;
    QTest::newRow("keys are case-sensitive")
        << QList<QByteArray>{"AirSpeed=25\nGForce=2"} << 0.f << 0.f << 0.f;
    // "airspeedx" still matches airspeed, so 3 reads as 3 times 3.6, which is 10.8.
    QTest::newRow("keys are prefixes") << QList<QByteArray>{"airspeedx=3"} << 10.8f << 0.f << 0.f;
    QTest::newRow("g force and turbulence in one datagram")
        << QList<QByteArray>{"gforce=1.5\nturbulencestrength=0.3"} << 0.f << 1.5f << 0.3f;
    QTest::newRow("the last of a repeated key wins")
        << QList<QByteArray>{"gforce=1.5\ngforce=2.5\n"} << 0.f << 2.5f << 0.f;
    // Only the text up to the second equals sign, "2", is parsed.
    QTest::newRow("the value ends at the next equals sign")
        << QList<QByteArray>{"gforce=2=3"} << 0.f << 2.f << 0.f;
    // The second datagram has no known keys, so the g force of 2 from the first one stays in the
    // record.
    QTest::newRow("other keys leave the record unchanged")
        << QList<QByteArray>{"gforce=2", "time=12\naltitude=300\n\n"} << 0.f << 2.f << 0.f;
    QTest::newRow("a key without equals sign is ignored")
        << QList<QByteArray>{"gforce=2", "gforce"} << 0.f << 2.f << 0.f;
    // An unparsable value does not keep the earlier 2; it overwrites it with 0.
    QTest::newRow("text is 0") << QList<QByteArray>{"gforce=2", "gforce=high"} << 0.f << 0.f << 0.f;
    QTest::newRow("empty value is 0")
        << QList<QByteArray>{"gforce=2", "gforce="} << 0.f << 0.f << 0.f;
    // 1e39 is beyond the float range, so it reads 0 like NaN and infinity.
    QTest::newRow("non-finite values are 0")
        << QList<QByteArray>{"airspeed=10\ngforce=2\nturbulencestrength=1",
                             "airspeed=nan\ngforce=inf\nturbulencestrength=1e39"}
        << 0.f << 0.f << 0.f;
    // 1e38 m/s times 3.6 is 3.6e38 km/h, above FLT_MAX at about 3.4e38, so it reads 0.
    QTest::newRow("airspeed overflowing in km/h is 0")
        << QList<QByteArray>{"airspeed=1e38"} << 0.f << 0.f << 0.f;
    // Both values are rejected, the first for its invalid byte, so both read 0.
    QTest::newRow("not UTF-8") << QList<QByteArray>{"gforce=2\xff\nturbulencestrength=\xc3\xa9"}
                               << 0.f << 0.f << 0.f;
    // The literal is split so that the 2 is not taken into the preceding \xa0 hex escape, which
    // would otherwise absorb every hex digit that follows.
    QTest::newRow("Unicode space around the value") << QList<QByteArray>{"gforce=\xc2\xa0"
                                                                         "2\xc2\xa0"}
                                                    << 0.f << 2.f << 0.f;
}

void tst_TelemetrySourceCondor2::linesGiveAirspeedGForceAndTurbulence()
{
    QFETCH(QList<QByteArray>, datagrams);
    QFETCH(float, airspeed);
    QFETCH(float, gForce);
    QFETCH(float, turbulence);
    TelemetrySourceCondor2 source(nullptr, port);
    QSignalSpy changed(&source, &TelemetrySource::telemetrySourceChanged);
    QSignalSpy records(&source, &TelemetrySourceCondor2::telemetryChanged);
    // "time=1" is used up as the announcing datagram, so each of the row's datagrams counts as a
    // record.
    QVERIFY(deliver(source, "time=1", changed));
    for (const QByteArray &datagram : datagrams)
        QVERIFY(deliver(source, datagram, records));

    const Condor2Telemetry record = lastRecord(records);
    QCOMPARE(record.airspeed(), airspeed);
    QCOMPARE(record.gForce, gForce);
    QCOMPARE(record.turbulenceStrength, turbulence);
}

QTEST_GUILESS_MAIN(tst_TelemetrySourceCondor2)
#include "tst_TelemetrySourceCondor2.moc"
