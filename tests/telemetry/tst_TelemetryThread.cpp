/*
 * Checks that the telemetry object relays what its simulator sources produce, and that its records
 * reach other threads intact. One test runs it in a worker thread and expects every record type,
 * the source announcement and the landing to arrive in the test's thread over queued connections.
 * Another emits landed from each direct child source by hand. Two feed loopback UDP datagrams to
 * the DCS and Condor ports: one lets the worker's own start run the polling, the other calls
 * onTimeout by hand so the test decides exactly how many ticks happen. Tests that bind UDP ports
 * skip when another program holds them.
 */
#include "LoopbackUdpSender.h"
#include "PollUntil.h"
#include "TelemetrySource.h"
#include "TelemetryThread.h"
#include "UdpPorts.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {

// Semicolon-separated fields; datagramBecomesARecordInTheReceivingThread expects it to announce
// "F-16C_50" and to yield an airspeed of 200, a gear of 100 and a propAirflow of 60.
const QByteArray DCS_DATAGRAM("F-16C_50;200;-1.5;4;1.2;1;0;0.5;60;0");
// Newline-separated key=value pairs; here it only has to make the Condor source active and give it
// records.
const QByteArray CONDOR2_DATAGRAM("airspeed=25\ngforce=1.5\nturbulencestrength=0.3");

// Every field of the common part set to a distinct value, the airspeed inside the clamp.
template <typename Record> Record distinctRecord(float base)
{
    // One template serves every record type, since all carry the common fields and setAirspeed.
    Record record;
    float *fields[] = {
        &record.verticalSpeed, &record.aileronLocalAoa, &record.aoa,         &record.sideslip,
        &record.rollRate,      &record.gForce,          &record.propAirflow, &record.trimmerRoll,
        &record.trimmerPitch,  &record.trimmerYaw,      &record.gear,        &record.airbrake,
        &record.flaps};
    // Each field takes the next number, so with base 10 the thirteen fields get 10 to 22 and none
    // equals another; a field copied into the wrong place therefore shows up.
    for (float *field : fields)
        *field = base++;
    // base has been stepped past all thirteen fields, so with base 10 the airspeed is 23, distinct
    // from every other field.
    record.setAirspeed(base);
    record.onGround = true;
    return record;
}

// A failing QCOMPARE only returns from this helper; QTest still records the failure, but the
// calling test goes on.
void compareCommonFields(const Telemetry &actual, const Telemetry &expected)
{
    // The angle inputs are compared through localAoa for axes 0 to 3.
    for (int axis = 0; axis < 4; ++axis)
        QCOMPARE(actual.localAoa(axis), expected.localAoa(axis));
    QCOMPARE(actual.verticalSpeed, expected.verticalSpeed);
    QCOMPARE(actual.gForce, expected.gForce);
    QCOMPARE(actual.propAirflow, expected.propAirflow);
    QCOMPARE(actual.trimmerRoll, expected.trimmerRoll);
    QCOMPARE(actual.trimmerPitch, expected.trimmerPitch);
    QCOMPARE(actual.trimmerYaw, expected.trimmerYaw);
    QCOMPARE(actual.gear, expected.gear);
    QCOMPARE(actual.airbrake, expected.airbrake);
    QCOMPARE(actual.flaps, expected.flaps);
    QCOMPARE(actual.airspeed(), expected.airspeed());
    QCOMPARE(actual.onGround, expected.onGround);
}

// The telemetry object in a thread of its own, as the engine runs it.
class RunningTelemetryThread
{
public:
    // The object is created without a parent so it can be moved to the worker thread.
    RunningTelemetryThread() : telemetry(new TelemetryThread(nullptr))
    {
        telemetry->moveToThread(&thread);
        // Connected to finished, deleteLater runs in the object's own thread as that thread winds
        // down, never in the test's thread.
        QObject::connect(&thread, &QThread::finished, telemetry, &QObject::deleteLater);
        thread.start();
    }
    // quit and then wait: the worker has stopped before the test's locals it might still signal to
    // are destroyed.
    ~RunningTelemetryThread()
    {
        thread.quit();
        thread.wait();
    }

    QThread thread;
    TelemetryThread *telemetry;
};

} // namespace

class tst_TelemetryThread : public QObject
{
    Q_OBJECT

private slots:
    void recordsCrossAQueuedConnectionIntact();
    void everySourcesTouchdownIsRelayed();
    void datagramBecomesARecordInTheReceivingThread();
    void laterSourceActivatedInTheSameTickBecomesCurrent();

private:
    // One sender is shared by every test that sends datagrams.
    LoopbackUdpSender sender;
};

void tst_TelemetryThread::recordsCrossAQueuedConnectionIntact()
{
    RunningTelemetryThread running;
    TelemetryThread *telemetry = running.telemetry;
    MSFSTelemetry msfs;
    DCSTelemetry dcs;
    ShturmovikTelemetry il2;
    WarthunderTelemetry warthunder;
    Condor2Telemetry condor2;
    Telemetry::Source announced = Telemetry::TELEMETRY_SOURCE_NONE;
    QString aircraft;
    QList<float> landing;
    QList<Qt::HANDLE> receivingThreads;
    // Each handler records the thread it ran in, so the test can later show that every delivery
    // happened in the receiving thread.
    const auto received = [&] { receivingThreads << QThread::currentThreadId(); };
    // The context object lives in this thread, so each connection is a queued one. It goes
    // before the values its handlers write, taking any record still queued with it.
    QObject receiver;
    // The comma operator stores the record and then counts the delivery, all in one statement.
    connect(telemetry, &TelemetryThread::msfsTelemetryChanged, &receiver,
            [&](const MSFSTelemetry &record) { msfs = record, received(); });
    connect(telemetry, &TelemetryThread::dcsTelemetryChanged, &receiver,
            [&](const DCSTelemetry &record) { dcs = record, received(); });
    connect(telemetry, &TelemetryThread::shturmovikTelemetryChanged, &receiver,
            [&](const ShturmovikTelemetry &record) { il2 = record, received(); });
    connect(telemetry, &TelemetryThread::warthunderTelemetryChanged, &receiver,
            [&](const WarthunderTelemetry &record) { warthunder = record, received(); });
    connect(telemetry, &TelemetryThread::condor2TelemetryChanged, &receiver,
            [&](const Condor2Telemetry &record) { condor2 = record, received(); });
    connect(telemetry, &TelemetryThread::telemetrySourceChanged, &receiver,
            [&](Telemetry::Source source, const QString &name) {
                announced = source, aircraft = name, received();
            });
    connect(telemetry, &TelemetryThread::landed, &receiver,
            [&](float verticalSpeed, float airspeed) {
                landing = {verticalSpeed, airspeed}, received();
            });

    // record9 and turbulenceStrength belong to one record type only; setting them checks that the
    // queued copy keeps more than the common part.
    auto sentIl2 = distinctRecord<ShturmovikTelemetry>(30);
    sentIl2.record9[0] = 91;
    sentIl2.record9[1] = 92;
    auto sentCondor2 = distinctRecord<Condor2Telemetry>(60);
    sentCondor2.turbulenceStrength = 0.75f;
    const auto sentMsfs = distinctRecord<MSFSTelemetry>(10);
    const auto sentDcs = distinctRecord<DCSTelemetry>(20);
    const auto sentWarthunder = distinctRecord<WarthunderTelemetry>(40);
    // The functor runs in the thread the telemetry object lives in, so each emit starts from the
    // worker and has to cross to the receiver's thread.
    QMetaObject::invokeMethod(telemetry, [=] {
        emit telemetry->msfsTelemetryChanged(sentMsfs);
        emit telemetry->dcsTelemetryChanged(sentDcs);
        emit telemetry->shturmovikTelemetryChanged(sentIl2);
        emit telemetry->warthunderTelemetryChanged(sentWarthunder);
        emit telemetry->condor2TelemetryChanged(sentCondor2);
        // A name with Cyrillic, guillemets and a diaeresis shows that the QString arrives without
        // being re-encoded.
        emit telemetry->telemetrySourceChanged(Telemetry::TELEMETRY_SOURCE_IL2, "Як-52 «Ü»");
        emit telemetry->landed(-3.5f, 210.f);
    });
    // Seven emits mean seven deliveries; QTRY_COMPARE spins this thread's event loop, which is
    // what carries out the queued calls.
    QTRY_COMPARE(receivingThreads.count(), 7);
    for (Qt::HANDLE receivingThread : receivingThreads)
        QCOMPARE(receivingThread, QThread::currentThreadId());

    compareCommonFields(msfs, sentMsfs);
    compareCommonFields(dcs, sentDcs);
    compareCommonFields(il2, sentIl2);
    compareCommonFields(warthunder, sentWarthunder);
    compareCommonFields(condor2, sentCondor2);
    QCOMPARE(il2.record9[0], 91.f);
    QCOMPARE(il2.record9[1], 92.f);
    QCOMPARE(condor2.turbulenceStrength, 0.75f);
    QCOMPARE(announced, Telemetry::TELEMETRY_SOURCE_IL2);
    QCOMPARE(aircraft, QString("Як-52 «Ü»"));
    QCOMPARE(landing, QList<float>({-3.5f, 210.f}));
}

// The engine's landing jolt hears of a touchdown only through the thread's landed signal.
void tst_TelemetryThread::everySourcesTouchdownIsRelayed()
{
    // The object is never started; emitting from its sources by hand is enough to exercise the
    // relay.
    TelemetryThread telemetry(nullptr);
    QSignalSpy landed(&telemetry, &TelemetryThread::landed);
    const QList<TelemetrySource *> sources =
        telemetry.findChildren<TelemetrySource *>(Qt::FindDirectChildrenOnly);
    // Five direct child sources; adding a source changes this count.
    QCOMPARE(sources.size(), 5);
    for (int i = 0; i < sources.size(); ++i) {
        // Distinct values per source, e.g. i = 2 gives (-3, 102), so the last entry shows whose
        // touchdown came through.
        const float verticalSpeed = -1.f - float(i);
        const float airspeed = 100.f + float(i);
        emit sources[i]->landed(verticalSpeed, airspeed);
        // The count has to rise at once, which shows a direct, same-thread relay that runs exactly
        // once per source; the class name says which source failed.
        QVERIFY2(landed.count() == i + 1, sources[i]->metaObject()->className());
        QCOMPARE(landed.last(), (QVariantList{verticalSpeed, airspeed}));
    }
}

void tst_TelemetryThread::datagramBecomesARecordInTheReceivingThread()
{
    SKIP_IF_UDP_PORTS_TAKEN(TelemetryThread::DCS_PORT);
    QList<DCSTelemetry> records;
    QStringList announced;
    // The thread keeps sending records until it ends; those still queued when the test returns
    // go with this receiver instead of reaching the lists above after they are gone.
    QObject receiver;
    RunningTelemetryThread running;
    connect(running.telemetry, &TelemetryThread::dcsTelemetryChanged, &receiver,
            [&](const DCSTelemetry &record) { records << record; });
    connect(running.telemetry, &TelemetryThread::telemetrySourceChanged, &receiver,
            [&](Telemetry::Source, const QString &name) { announced << name; });
    // Called through invokeMethod, start runs in the worker thread, where the object now lives.
    QMetaObject::invokeMethod(running.telemetry, &TelemetryThread::start);

    // The simulator keeps sending; the first datagram announces, a later one becomes a record.
    QVERIFY(pollUntil([&] { sender.send(TelemetryThread::DCS_PORT, DCS_DATAGRAM); },
                      [&] { return !records.isEmpty(); }));
    // Several datagrams may have been sent by now, yet the source announces itself only once.
    QCOMPARE(announced, QStringList{"F-16C_50"});
    QCOMPARE(records.last().airspeed(), 200.f);
    QCOMPARE(records.last().gear, 100.f);
    QCOMPARE(records.last().propAirflow, 60.f);
}

void tst_TelemetryThread::laterSourceActivatedInTheSameTickBecomesCurrent()
{
    // onTimeout is called directly in the test thread, so each call is one deterministic tick.
    SKIP_IF_UDP_PORTS_TAKEN(TelemetryThread::DCS_PORT, TelemetryThread::CONDOR2_PORT);
    TelemetryThread telemetry(nullptr);
    QSignalSpy changed(&telemetry, &TelemetryThread::telemetrySourceChanged);
    QSignalSpy ended(&telemetry, &TelemetryThread::telemetryEnded);
    QSignalSpy dcsRecords(&telemetry, &TelemetryThread::dcsTelemetryChanged);
    QSignalSpy condor2Records(&telemetry, &TelemetryThread::condor2TelemetryChanged);

    QVERIFY(sender.send(TelemetryThread::DCS_PORT, DCS_DATAGRAM));
    QVERIFY(sender.send(TelemetryThread::CONDOR2_PORT, CONDOR2_DATAGRAM));
    telemetry.onTimeout();
    // Both sources become active in the same tick; DCS announces first and Condor second, and the
    // later one is the current source.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed[0][0].value<Telemetry::Source>(), Telemetry::TELEMETRY_SOURCE_DCS);
    QCOMPARE(changed[1][0].value<Telemetry::Source>(), Telemetry::TELEMETRY_SOURCE_CONDOR);

    // Only the current source is polled; the DCS datagram waits in its socket.
    QVERIFY(sender.send(TelemetryThread::DCS_PORT, DCS_DATAGRAM));
    QVERIFY(sender.send(TelemetryThread::CONDOR2_PORT, CONDOR2_DATAGRAM));
    const auto tick = [&] { telemetry.onTimeout(); };
    // Ticks until a Condor record arrives, then (next line) keeps ticking with nothing sent until
    // the Condor source ends.
    QVERIFY(pollUntil(tick, [&] { return condor2Records.count() == 1; }));
    QVERIFY(pollUntil(tick, [&] { return ended.count() == 1; }));
    // Two Condor records by the end, and no DCS record although a DCS datagram was sent.
    QCOMPARE(condor2Records.count(), 2);
    QCOMPARE(dcsRecords.count(), 0);

    // With no current source all are polled again: the still active DCS source resumes with
    // the datagram that waited, without announcing itself again.
    telemetry.onTimeout();
    // The first tick with no current source reads the DCS datagram sent before Condor ended.
    QCOMPARE(dcsRecords.count(), 1);
    QCOMPARE(dcsRecords[0][0].value<DCSTelemetry>().airspeed(), 200.f);
    QCOMPARE(changed.count(), 2);

    // Condor, which ended earlier, announces itself again as a third source change.
    QVERIFY(sender.send(TelemetryThread::CONDOR2_PORT, CONDOR2_DATAGRAM));
    QVERIFY(pollUntil(tick, [&] { return changed.count() == 3; }));
    QCOMPARE(changed[2][0].value<Telemetry::Source>(), Telemetry::TELEMETRY_SOURCE_CONDOR);
}

QTEST_GUILESS_MAIN(tst_TelemetryThread)
#include "tst_TelemetryThread.moc"
