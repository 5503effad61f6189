/*
 * Drives MainBackgroundThread against SimulatedHid, a simulated HID layer that logs every open,
 * get, write, close and exit call, so each test can compare the call log and the written reports
 * with expected text and golden bytes. Most tests call the engine's timer slot by hand through
 * tick or tickAt, so every step is deterministic. The last tests run the engine in its own QThread
 * with DCS datagrams on loopback, as the program does. init gives each test an empty simulation
 * and a fresh engine, and cleanup destroys the engine and fails on any misuse the simulation
 * recorded.
 */
#include "ControlReportTypeDef.h"
#include "LoopbackUdpSender.h"
#include "MainBackgroundThread.h"
#include "SimulatedHid.h"
#include "UdpPorts.h"

#include <QThread>
#include <QUdpSocket>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// These are the product ids of the five simulated device kinds; hex4 turns each into the four
// lowercase hex digits the call log shows, as in "open 58f9 ok".
constexpr uint16_t JOYSTICK = 0x58F9;
constexpr uint16_t RUDDER = 0x5968;
constexpr uint16_t THROTTLE = 0x55F1;
constexpr uint16_t WHEEL = 0x59D7;
constexpr uint16_t GENERIC = 0x55F0;
// The UDP port the DCS telemetry source listens on; tests that need it skip when another program
// already holds it.
constexpr quint16 DCS_PORT = 29778;

// Decodes the last report the simulation logged for the device as a direct-control report; callers
// then read one axis's force, gains or vibration from it.
DirectControlTypeDef lastDirectControl(uint16_t productId)
{
    const auto bytes = SimulatedHid::lastWrite(productId);
    return ControlReportTypeDef::decode(bytes.data(), bytes.size()).directControlPayload();
}

DirectControlTypeDef directControlIn(const SimulatedHidReport &report)
{
    // The logged bytes are chars, while the decoder takes uint8_t.
    const auto *bytes = reinterpret_cast<const uint8_t *>(report.bytes.constData());
    return ControlReportTypeDef::decode(bytes, std::size_t(report.bytes.size()))
        .directControlPayload();
}

// Reports go out 65 bytes long, as the "65" in the call log shows, so golden buffers spell out
// only the leading bytes and the rest is zero-filled. QByteArray::fromHex skips the spaces, which
// only group the hex for reading.
QByteArray reportFromHex(const char *hex)
{
    QByteArray bytes = QByteArray::fromHex(hex);
    bytes.resize(65, '\0');
    return bytes;
}

// A direct-control report with an all-zero payload; each device gets one when the engine releases
// it.
QByteArray releasedReport()
{
    return reportFromHex("0220");
}

// Every axis pulled by its elevator weight: force = -g × strength / 10.
EffectsSettings weightOnEveryAxis(float strength)
{
    EffectsSettings settings;
    for (int axis = 0; axis < EffectsSettings::axisCount; ++axis) {
        settings.axis(axis).elevatorWeight.active = true;
        settings.axis(axis).elevatorWeight.totalEffectStrength = strength;
    }
    return settings;
}

// Builds a default record of any telemetry type with only gForce set, so the elevator weight is
// the only effect that gets input.
template <typename Record> Record withG(float g)
{
    Record record;
    record.gForce = g;
    return record;
}

// Nothing but a landing jolt, on the joystick's two axes. It lasts far longer than the test, so
// that a late tick on a busy machine cannot miss it.
EffectsSettings landingJoltOnJoystickOnly()
{
    EffectsSettings settings;
    for (int axis : {0, 1}) {
        LandingJoltSettings &jolt = settings.axis(axis).landingJolt;
        jolt.active = true;
        jolt.totalEffectStrength = 50;
        jolt.effectTime = 60000;
    }
    return settings;
}

// Smart dampers on axes 0, 2 and 3; axis 1's is inactive although its strengths are set.
EffectsSettings dampedSettings()
{
    EffectsSettings settings;
    auto damp = [&](int axis, bool active, float total, float staticGain, float dynamicGain) {
        SmartDampeningSettings &damper = settings.axis(axis).smartDamper;
        damper.active = active;
        damper.totalEffectStrength = total;
        damper.staticDampening = staticGain;
        damper.dynamicDampening = dynamicGain;
    };
    // The gains per axis follow total × dampening / 100 / 100. Axis 0 gives 50 × 200 / 10000 = 1
    // and 50 × 100 / 10000 = 0.5, and axis 3 gives 10 × 500 / 10000 = 0.5 for both gains, as the
    // checks below expect.
    damp(0, true, 50, 200, 100);
    damp(1, false, 100, 300, 300);
    damp(2, true, 100, 300, 40);
    damp(3, true, 10, 500, 500);
    return settings;
}

// DirectX strengths on every axis; axis 1's record is inactive although its strengths are set.
EffectsSettings directXSettings()
{
    EffectsSettings settings;
    auto set = [&](int axis, bool active, float total, float trimmer, float force, float periodic) {
        DirectXSettings &directX = settings.axis(axis).directX;
        directX.active = active;
        directX.totalEffectStrength = total;
        directX.trimmer = trimmer;
        directX.force = force;
        directX.periodic = periodic;
    };
    set(0, true, 50, 50, 80, 40);
    set(1, false, 100, 100, 100, 100);
    set(2, true, 100, 100, 100, 100);
    set(3, true, 100, 100, 100, 100);
    return settings;
}

// The override reports directXSettings() gives: joystick from axes 0 and 1, rudder from axis 2.
QByteArray joystickDirectXReport()
{
    // trimmer 50 / 100, spring 80 × 50 / 100 / 100, periodic 40 × 50 / 100 / 100; element 1 zero.
    return reportFromHex("0221 0000003f 00000000 cdcccc3e 00000000 cdcc4c3e 00000000");
}

QByteArray rudderDirectXReport()
{
    // Axis 2 has every strength at 100, so each of its fields follows the formulas above with all
    // factors at 100; element 1 stays zero.
    return reportFromHex("0221 0000803f 00000000 0000803f 00000000 0000803f 00000000");
}

// Used before the engine exists and after it has ended, to tell whether the telemetry thread holds
// the DCS port.
bool dcsPortIsFree()
{
    return udpPortIsFree(DCS_PORT);
}

QString hex4(uint16_t value)
{
    return QString::number(value, 16).rightJustified(4, u'0');
}

// Runs the engine in a thread of its own as the program does; ends the thread and then the engine,
// also when a check fails on the way.
class EngineThread
{
public:
    // Starts the thread first and then moves the engine onto it. The engine stays owned by the
    // caller's unique_ptr, which this class holds by reference.
    explicit EngineThread(std::unique_ptr<MainBackgroundThread> &owned) : engine(owned)
    {
        thread.start();
        engine->moveToThread(&thread);
    }
    // The thread is stopped before the engine is destroyed, so the engine is never deleted while
    // its thread still runs it; the deletion itself happens on the test thread.
    ~EngineThread()
    {
        stop();
        engine.reset();
    }
    // quit ends the thread's event loop and wait blocks until the loop has returned; a second stop
    // finds the thread already finished.
    void stop()
    {
        thread.quit();
        thread.wait();
    }
    bool isFinished() const { return thread.isFinished(); }

private:
    // Held by reference, so resetting it here also empties the test's engine member, and cleanup
    // finds nothing left to destroy.
    std::unique_ptr<MainBackgroundThread> &engine;
    QThread thread;
};

} // namespace

class TestMainBackgroundThread : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainBackgroundThread> engine;
    // Checked before the engine takes the port itself.
    bool dcsPortTakenElsewhere = false;

    // Calls the engine's timer slot directly on the test thread, one engine step per call, so the
    // tick counts in the tests are exact.
    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            engine->onTimout();
    }

    // The first tick opens every plugged device; the logs are then cleared, so each test sees only
    // the calls caused by its own steps.
    void plugAllThreeAndOpen()
    {
        SimulatedHid::plug(JOYSTICK);
        SimulatedHid::plug(RUDDER);
        SimulatedHid::plug(THROTTLE);
        tick();
        SimulatedHid::clearLogs();
    }

private slots:
    void init()
    {
        SimulatedHid::reset();
        dcsPortTakenElsewhere = !dcsPortIsFree();
        engine = std::make_unique<MainBackgroundThread>();
    }

    void cleanup()
    {
        // The engine is destroyed before the misuse check, so misuses during its shutdown are
        // caught too.
        engine.reset();
        QVERIFY2(SimulatedHid::misuses().isEmpty(), qPrintable(SimulatedHid::misuses().join('\n')));
    }

    void signalsAndSlotsKeepTheirOrder()
    {
        // methodOffset skips the methods inherited from QObject, so only the engine's own signals
        // and slots are listed, in declaration order; adding, removing, renaming or moving any of
        // them fails the comparison.
        const QMetaObject &meta = MainBackgroundThread::staticMetaObject;
        QStringList methods;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            methods << QString::fromLatin1(meta.method(i).methodSignature());
        const QStringList expected{"telemetryChanged(Telemetry)",
                                   "telemetrySourceChanged(Telemetry::Source,QString)",
                                   "telemetryEnded()",
                                   "joystickConnected(uint32_t)",
                                   "joystickDisconnected()",
                                   "rudderConnected(uint32_t)",
                                   "rudderDisconnected()",
                                   "throttleConnected(uint32_t)",
                                   "throttleDisconnected()",
                                   "positionChanged(PositionInput)",
                                   "changeSettingsSuddenly(EffectsSettings)",
                                   "changeSettingsModerately(EffectsSettings)",
                                   "enableTelemetryOverride()",
                                   "disableTelemetryOverride()",
                                   "overrideTelemetry(Telemetry)",
                                   "setMsfsTelemetry(MSFSTelemetry)",
                                   "setDcsTelemetry(DCSTelemetry)",
                                   "setShturmovikTelemetry(ShturmovikTelemetry)",
                                   "setWarthunderTelemetry(WarthunderTelemetry)",
                                   "setCondor2Telemetry(Condor2Telemetry)",
                                   "setLanded(float,float)",
                                   "calculateForces(PositionInput)",
                                   "onTimout()",
                                   "readJoystickVersion()",
                                   "disconnectJoystick()",
                                   "readJoystickPosition(PositionInput*,PositionInput*)",
                                   "writeJoystickDirectControl(Forces)",
                                   "writeJoystickDirectXOverride(DirectXOverrideTypeDef)",
                                   "readRudderVersion()",
                                   "disconnectRudder()",
                                   "readRudderPosition(PositionInput*,PositionInput*)",
                                   "writeRudderDirectControl(Forces)",
                                   "writeRudderDirectXOverride(DirectXOverrideTypeDef)",
                                   "readThrottleVersion()",
                                   "disconnectThrottle()",
                                   "readThrottlePosition(PositionInput*,PositionInput*)",
                                   "writeThrottleDirectControl(Forces)",
                                   "writeThrottleDirectXOverride(DirectXOverrideTypeDef)",
                                   "writeDirectXOverride()"};
        QCOMPARE(methods, expected);
    }

    void deviceLifecycle_data()
    {
        QTest::addColumn<QStringList>("events"); // "<tick>:<action>", done just before that tick
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QStringList>("trace"); // what happened to the joystick, ticks with news

        // 16909060 is the 0x01020304 set below, printed in decimal. The values read are position
        // minus offset: 0.25 − 0.0625 = 0.1875 and −0.5 − 0.25 = −0.75. On close, both positions
        // drop back to 0.
        const QString connected = "open ok, connected 16909060";
        const QString read = "roll 0.1875, pitch -0.75";
        const QString closed = "close, disconnected, roll 0, pitch 0";
        // An absent joystick is tried on tick 1 and then every 101 ticks: on ticks 1, 102 and 203.
        QTest::newRow("absent: tried in the first tick, then every 101 ticks")
            << QStringList() << 203
            << QStringList{"1: open failed", "102: open failed", "203: open failed"};
        QTest::newRow("present: announced with its version, positions from the next tick")
            << QStringList{"1:plug"} << 3 << QStringList{"1: " + connected, "2: " + read};
        QTest::newRow("plugged in later: found at the next attempt")
            << QStringList{"50:plug"} << 103
            << QStringList{"1: open failed", "102: " + connected, "103: " + read};
        // A failed read on tick 5 closes the device within that tick; the next attempt comes 101
        // ticks later, on tick 106, and its positions follow on tick 107.
        QTest::newRow("read failure: closed at once, retried 101 ticks later")
            << QStringList{"1:plug", "5:fail"} << 107
            << QStringList{"1: " + connected, "2: " + read, "5: " + closed, "106: " + connected,
                           "107: " + read};
        // Plugging the device back in at tick 30 does not shorten the wait: the reopen still comes
        // 101 ticks after the close on tick 10.
        QTest::newRow("unplugged and back")
            << QStringList{"1:plug", "10:unplug", "30:plug"} << 112
            << QStringList{"1: " + connected, "2: " + read, "10: " + closed, "111: " + connected,
                           "112: " + read};
        // The failure hits the info read right after the open on tick 1, so the device is closed
        // without a connected signal and tried again on tick 102, like an absent one.
        QTest::newRow("info report unreadable: closed unannounced, retried like an absent one")
            << QStringList{"1:plug", "1:fail"} << 103
            << QStringList{"1: open ok, close", "102: " + connected, "103: " + read};
    }

    void deviceLifecycle()
    {
        QFETCH(QStringList, events);
        QFETCH(int, ticks);
        QFETCH(QStringList, trace);
        SimulatedHid::setFirmwareVersion(JOYSTICK, 0x01020304);
        SimulatedHid::setPosition(JOYSTICK, 0, 0.25f);
        SimulatedHid::setPosition(JOYSTICK, 1, -0.5f);
        SimulatedHid::setOffset(JOYSTICK, 0, 0.0625f);
        SimulatedHid::setOffset(JOYSTICK, 1, 0.25f);
        QSignalSpy connectedSpy(engine.get(), &MainBackgroundThread::joystickConnected);
        QSignalSpy disconnectedSpy(engine.get(), &MainBackgroundThread::joystickDisconnected);
        QSignalSpy positionSpy(engine.get(), &MainBackgroundThread::positionChanged);

        QStringList seen;
        PositionInput previous;
        // The events of a tick are applied before that tick runs, and logs and spies are cleared
        // as well, so all news belongs to this tick alone.
        for (int tickNumber = 1; tickNumber <= ticks; ++tickNumber) {
            for (const QString &event : events) {
                const QStringList parts = event.split(':');
                if (parts[0].toInt() != tickNumber)
                    continue;
                if (parts[1] == "plug")
                    SimulatedHid::plug(JOYSTICK);
                else if (parts[1] == "unplug")
                    SimulatedHid::unplug(JOYSTICK);
                else if (parts[1] == "fail")
                    SimulatedHid::failNextReads(JOYSTICK, 1);
            }
            SimulatedHid::clearLogs();
            connectedSpy.clear();
            disconnectedSpy.clear();
            positionSpy.clear();
            tick();

            QStringList news;
            for (const QString &call : SimulatedHid::calls()) {
                // "open 58f9 ok" becomes "open ok": section 2 is the third space-separated word,
                // either ok or failed.
                if (call.startsWith("open " + hex4(JOYSTICK)))
                    news << "open " + call.section(' ', 2);
                else if (call.startsWith("close " + hex4(JOYSTICK)))
                    news << "close";
            }
            for (const auto &arguments : std::as_const(connectedSpy))
                news << "connected " + QString::number(arguments.at(0).value<uint32_t>());
            if (!disconnectedSpy.isEmpty())
                news << "disconnected";
            // positionChanged fires exactly once every tick, whether or not a device is open.
            QCOMPARE(positionSpy.count(), 1);
            const auto position = positionSpy.at(0).at(0).value<PositionInput>();
            // Only changes against the previous tick's position count as news; previous starts at
            // zero, so the first read shows up.
            if (position.roll != previous.roll)
                news << "roll " + QString::number(position.roll);
            if (position.pitch != previous.pitch)
                news << "pitch " + QString::number(position.pitch);
            previous = position;
            if (!news.isEmpty())
                seen << QString::number(tickNumber) + ": " + news.join(", ");
        }
        QCOMPARE(seen, trace);
    }

    void allDevicesOpenInOrderAndOtherKindsNever()
    {
        // The wheel and the generic device are plugged in as well, but they must never be opened.
        for (uint16_t productId : {JOYSTICK, RUDDER, THROTTLE, WHEEL, GENERIC})
            SimulatedHid::plug(productId);
        SimulatedHid::setFirmwareVersion(RUDDER, 7);
        QSignalSpy rudderSpy(engine.get(), &MainBackgroundThread::rudderConnected);
        QSignalSpy throttleSpy(engine.get(), &MainBackgroundThread::throttleConnected);
        SimulatedHid::clearLogs();
        tick();
        // Each device is opened and its info read before the next device is opened; the
        // direct-control writes come after all three are open, in the same order.
        const QStringList expected{"open 58f9 ok",
                                   "get 58f9 0x25 64",
                                   "open 5968 ok",
                                   "get 5968 0x25 64",
                                   "open 55f1 ok",
                                   "get 55f1 0x25 64",
                                   "write 58f9 0x02 0x20 65",
                                   "write 5968 0x02 0x20 65",
                                   "write 55f1 0x02 0x20 65"};
        QCOMPARE(SimulatedHid::calls(), expected);
        QCOMPARE(rudderSpy.count(), 1);
        QCOMPARE(rudderSpy.at(0).at(0).value<uint32_t>(), 7u);
        QCOMPARE(throttleSpy.at(0).at(0).value<uint32_t>(), 240719u);
        // 300 ticks span several 101-tick retry rounds, so an attempt to open either other kind in
        // any round would show.
        tick(300);
        QCOMPARE(SimulatedHid::openAttempts(WHEEL), 0);
        QCOMPARE(SimulatedHid::openAttempts(GENERIC), 0);
    }

    void positionsLandOnTheirAxes()
    {
        SimulatedHid::setPosition(JOYSTICK, 0, 0.25f);
        SimulatedHid::setPosition(JOYSTICK, 1, -0.5f);
        SimulatedHid::setOffset(JOYSTICK, 0, 0.0625f);
        SimulatedHid::setOffset(JOYSTICK, 1, 0.25f);
        SimulatedHid::setPosition(RUDDER, 0, 0.5f);
        // The second axes of the rudder and the throttle get values that would stand out if they
        // were read into a field they don't belong to.
        SimulatedHid::setPosition(RUDDER, 1, 9);
        SimulatedHid::setOffset(RUDDER, 0, 0.125f);
        SimulatedHid::setOffset(RUDDER, 1, 7);
        SimulatedHid::setPosition(THROTTLE, 0, 0.75f);
        SimulatedHid::setPosition(THROTTLE, 1, 9);
        SimulatedHid::setOffset(THROTTLE, 0, 0.5f);
        plugAllThreeAndOpen();
        QSignalSpy positionSpy(engine.get(), &MainBackgroundThread::positionChanged);
        tick();
        const auto position = positionSpy.at(0).at(0).value<PositionInput>();
        // Each field is position minus offset: 0.25 − 0.0625, −0.5 − 0.25 and 0.5 − 0.125.
        QCOMPARE(position.roll, 0.1875f);
        QCOMPARE(position.pitch, -0.75f);
        QCOMPARE(position.yaw, 0.375f);
        QCOMPARE(position.throttle, 0.75f); // the throttle's offset is not read
    }

    void directControlGoldenBuffers_data()
    {
        QTest::addColumn<int>("productId");
        QTest::addColumn<QByteArray>("golden");
        // Forces of the four axes: {force, vibration, springGain} = {12.5, -3, 0.5},
        // {-100, 0.25, 2}, {50, 1, 4}, {-25, 8, 16}; gains from dampedSettings().
        QTest::newRow("joystick: axes 0 and 1, the inactive damper of axis 1 sends zero gains")
            << int(JOYSTICK)
            << reportFromHex("0220 0000003f 00000040 00004841 0000c8c2 000040c0 0000803e"
                             "0000803f 00000000 0000003f 00000000 00000000 00000000");
        QTest::newRow("rudder: axis 2, element 1 zero")
            << int(RUDDER)
            << reportFromHex("0220 00008040 00000000 00004842 00000000 0000803f 00000000"
                             "00004040 00000000 cdccCC3e 00000000 00000000 00000000");
        QTest::newRow("throttle/collective: axis 3, element 1 zero")
            << int(THROTTLE)
            << reportFromHex("0220 00008041 00000000 0000c8c1 00000000 00000041 00000000"
                             "0000003f 00000000 0000003f 00000000 00000000 00000000");
    }

    void directControlGoldenBuffers()
    {
        QFETCH(int, productId);
        QFETCH(QByteArray, golden);
        plugAllThreeAndOpen();
        // The forces are set by hand below, so only the damper gains in the reports come from the
        // settings.
        engine->changeSettingsModerately(dampedSettings());
        Forces forces;
        forces.axis[0] = {12.5f, -3, 0.5f};
        forces.axis[1] = {-100, 0.25f, 2};
        forces.axis[2] = {50, 1, 4};
        forces.axis[3] = {-25, 8, 16};
        SimulatedHid::clearLogs();
        // Each writer must write exactly one report, to its own device and to no other.
        engine->writeJoystickDirectControl(forces);
        engine->writeRudderDirectControl(forces);
        engine->writeThrottleDirectControl(forces);
        const auto written = SimulatedHid::writesTo(uint16_t(productId));
        QCOMPARE(written.size(), 1);
        // Hex with spaces between the bytes makes a mismatch easy to locate in the failure output.
        QCOMPARE(written[0].bytes.toHex(' '), golden.toHex(' '));
    }

    void zeroForcesStillCarryActiveDamperGains()
    {
        plugAllThreeAndOpen();
        engine->changeSettingsModerately(dampedSettings());
        // A second argument of 5000 lies beyond the 2000 at which the ramp test reaches full
        // share. Without telemetry every force is 0, yet the gains of the active dampers must
        // still go out.
        engine->tickAt(0, 5000);
        const DirectControlTypeDef joystick = lastDirectControl(JOYSTICK);
        QCOMPARE(joystick.axis_force[0], 0.0f);
        QCOMPARE(joystick.static_damper_gain[0], 1.0f);
        QCOMPARE(joystick.dynamic_damper_gain[0], 0.5f);
        // The damper of axis 1 is inactive, so its gains are 0 although its strengths are set.
        QCOMPARE(joystick.static_damper_gain[1], 0.0f);
        QCOMPARE(lastDirectControl(THROTTLE).dynamic_damper_gain[0], 0.5f);
    }

    void reportsCarryOnlyFiniteNumbers_data()
    {
        QTest::addColumn<EffectsSettings>("settings");
        QTest::addColumn<QByteArray>("directXReport");
        QTest::addColumn<QByteArray>("directControlReport");
        // 3e38 squared is beyond the float range, so products of such strengths overflow.
        const float huge = 3e38f;
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const auto damp = [](EffectsSettings &settings, int axis, float total, float staticGain,
                             float dynamicGain) {
            SmartDampeningSettings &damper = settings.axis(axis).smartDamper;
            // Clearing the damper first leaves only the four fields set here.
            damper = {};
            damper.active = true;
            damper.totalEffectStrength = total;
            damper.staticDampening = staticGain;
            damper.dynamicDampening = dynamicGain;
        };
        const auto scale = [](EffectsSettings &settings, int axis, float total, float trimmer,
                              float force, float periodic) {
            DirectXSettings &directX = settings.axis(axis).directX;
            directX.active = true;
            directX.totalEffectStrength = total;
            directX.trimmer = trimmer;
            directX.force = force;
            directX.periodic = periodic;
        };

        EffectsSettings damper;
        damp(damper, 0, huge, huge, huge);
        // Axis 1 stays finite: 100 × 50 / 10000 = 0.5 and 100 × 25 / 10000 = 0.25 go out in
        // element 1, while axis 0 sends zeros.
        damp(damper, 1, 100, 50, 25);
        QTest::newRow("damper gains beyond the float range go out as 0")
            << damper << reportFromHex("0221")
            << reportFromHex("0220 00000000 00000000 00000000 00000000 00000000 00000000"
                             "00000000 0000003f 00000000 0000803e 00000000 00000000");

        EffectsSettings directX;
        // Axis 0 keeps a finite trimmer of 50 beside its huge total, force and periodic; element 1
        // carries axis 1's values.
        scale(directX, 0, huge, 50, huge, huge);
        scale(directX, 1, 50, 100, 80, 40);
        QTest::newRow("DirectX strengths beyond the float range go out as 0")
            << directX
            << reportFromHex("0221 0000003f 0000803f 00000000 cdcccc3e 00000000 cdcc4c3e")
            << reportFromHex("0220");

        EffectsSettings notANumber;
        damp(notANumber, 0, nan, 1, 1);
        scale(notANumber, 0, nan, nan, 1, 1);
        // NaN in the total or in the trimmer must give zeros throughout both reports.
        QTest::newRow("NaN strengths go out as 0")
            << notANumber << reportFromHex("0221") << reportFromHex("0220");
    }

    void reportsCarryOnlyFiniteNumbers()
    {
        QFETCH(EffectsSettings, settings);
        QFETCH(QByteArray, directXReport);
        QFETCH(QByteArray, directControlReport);
        plugAllThreeAndOpen();
        engine->changeSettingsModerately(settings);
        engine->tickAt(0, 5000);
        const auto written = SimulatedHid::writesTo(JOYSTICK);
        // Each row expects two joystick writes in this tick: the DirectX override report first,
        // then the direct-control report.
        QCOMPARE(written.size(), 2);
        QCOMPARE(written[0].bytes.toHex(' '), directXReport.toHex(' '));
        QCOMPARE(written[1].bytes.toHex(' '), directControlReport.toHex(' '));
    }

    void directXOverrideGoesToJoystickAndRudderOnly_data()
    {
        QTest::addColumn<bool>("sudden");
        QTest::newRow("moderate change") << false;
        QTest::newRow("sudden change") << true;
    }

    void directXOverrideGoesToJoystickAndRudderOnly()
    {
        QFETCH(bool, sudden);
        plugAllThreeAndOpen();
        if (sudden)
            engine->changeSettingsSuddenly(directXSettings());
        else
            engine->changeSettingsModerately(directXSettings());
        // No tick runs here: both kinds of change write the override at once, to the joystick and
        // then to the rudder, and never to the throttle.
        const auto written = SimulatedHid::writes();
        QCOMPARE(written.size(), 2);
        QCOMPARE(written[0].productId, JOYSTICK);
        QCOMPARE(written[0].bytes.toHex(' '), joystickDirectXReport().toHex(' '));
        QCOMPARE(written[1].productId, RUDDER);
        QCOMPARE(written[1].bytes.toHex(' '), rudderDirectXReport().toHex(' '));
    }

    void deviceOpenedAfterASettingsChangeGetsTheOverrideRightAway()
    {
        // The settings change while no device is open, and the reopened joystick must still
        // receive the override.
        engine->changeSettingsModerately(directXSettings());
        plugAllThreeAndOpen();
        SimulatedHid::unplug(JOYSTICK);
        tick(); // read fails: closed
        SimulatedHid::plug(JOYSTICK);
        // The close happened on the previous tick, so after these 100 ticks the retry falls on the
        // next tick.
        tick(100);
        SimulatedHid::clearLogs();
        tick(); // reopened
        // The override goes out right after the joystick's info read. The tick then reads the two
        // devices that stayed open and writes direct control to all three.
        const QStringList expected{"open 58f9 ok",
                                   "get 58f9 0x25 64",
                                   "write 58f9 0x02 0x21 65",
                                   "get 5968 0x24 64",
                                   "get 55f1 0x24 64",
                                   "write 58f9 0x02 0x20 65",
                                   "write 5968 0x02 0x20 65",
                                   "write 55f1 0x02 0x20 65"};
        QCOMPARE(SimulatedHid::calls(), expected);
        QCOMPARE(SimulatedHid::writes().first().bytes.toHex(' '),
                 joystickDirectXReport().toHex(' '));
    }

    void ramp_data()
    {
        // share = blendMs / 2000, capped at 1: 1000 gives 0.5 and 1999 gives 0.9995.
        QTest::addColumn<qint64>("blendMs");
        QTest::addColumn<float>("share");
        QTest::newRow("0 ms: nothing") << qint64(0) << 0.0f;
        QTest::newRow("1000 ms: half") << qint64(1000) << 0.5f;
        QTest::newRow("1999 ms: almost all") << qint64(1999) << 0.9995f;
        QTest::newRow("2000 ms: all") << qint64(2000) << 1.0f;
        QTest::newRow("long after: all") << qint64(60000) << 1.0f;
    }

    void ramp()
    {
        QFETCH(qint64, blendMs);
        QFETCH(float, share);
        plugAllThreeAndOpen();
        engine->changeSettingsModerately(weightOnEveryAxis(50));
        engine->enableTelemetryOverride();
        engine->overrideTelemetry(withG<Telemetry>(2)); // force -10 on every axis
        engine->tickAt(0, blendMs);
        // The elevator weight gives −2 × 50 / 10 = −10 on every axis, scaled by the share.
        QCOMPARE(lastDirectControl(JOYSTICK).axis_force[0], share * -10.0f);
        QCOMPARE(lastDirectControl(JOYSTICK).axis_force[1], share * -10.0f);
        QCOMPARE(lastDirectControl(RUDDER).axis_force[0], share * -10.0f);
        QCOMPARE(lastDirectControl(THROTTLE).axis_force[0], share * -10.0f);
    }

    void suddenChangeRestartsTheRampModerateDoesNot()
    {
        engine->start();
        // QElapsedTimer compares by start time, so a ramp clock that has been restarted compares
        // greater than the saved copy.
        const QElapsedTimer started = engine->rampClock();
        engine->changeSettingsModerately(weightOnEveryAxis(50));
        QVERIFY2(engine->rampClock() == started, "a moderate change restarted the ramp");
        engine->changeSettingsSuddenly(weightOnEveryAxis(50));
        QVERIFY2(started < engine->rampClock(), "a sudden change did not restart the ramp");

        SimulatedHid::plug(JOYSTICK);
        engine->enableTelemetryOverride();
        engine->overrideTelemetry(withG<Telemetry>(2));
        // The first tick opens the joystick and the second writes forces computed just after the
        // restart.
        tick(2);
        const float sent = lastDirectControl(JOYSTICK).axis_force[1];
        // Any force above −10 shows that the sudden change restarted the ramp.
        QVERIFY2(sent > -10.0f,
                 qPrintable(QString("full force %1 right after the change").arg(sent)));
    }

    void forceIsClampedAndNeverNonFinite_data()
    {
        QTest::addColumn<float>("g");
        QTest::addColumn<float>("force");
        // With strength 100 the force is −10 × g: g = 15 gives −150 and g = −25 gives 250, which
        // are clamped to −100 and 100, while g = 0.5 gives −5.
        QTest::newRow("-150 is sent as -100") << 15.0f << -100.0f;
        QTest::newRow("250 is sent as 100") << -25.0f << 100.0f;
        QTest::newRow("within range unchanged") << 0.5f << -5.0f;
        // A non-finite g must give 0, not a clamped or NaN force.
        QTest::newRow("NaN telemetry gives no force")
            << std::numeric_limits<float>::quiet_NaN() << 0.0f;
        QTest::newRow("infinite telemetry gives no force")
            << std::numeric_limits<float>::infinity() << 0.0f;
    }

    void forceIsClampedAndNeverNonFinite()
    {
        QFETCH(float, g);
        QFETCH(float, force);
        engine->changeSettingsModerately(weightOnEveryAxis(100));
        engine->setDcsTelemetry(withG<DCSTelemetry>(g));
        // The forces come straight from calculateForcesAt, with no device and no tick involved.
        const Forces forces = engine->calculateForcesAt(PositionInput(), 0);
        for (const AxisForces &axis : forces.axis)
            QCOMPARE(axis.force, force);
    }

    void perSimulatorRecordsAreAcceptedAndDriveTheForces_data()
    {
        QTest::addColumn<int>("source");
        QTest::newRow("Flight Simulator") << int(Telemetry::TELEMETRY_SOURCE_MSFS);
        QTest::newRow("DCS World") << int(Telemetry::TELEMETRY_SOURCE_DCS);
        QTest::newRow("IL-2") << int(Telemetry::TELEMETRY_SOURCE_IL2);
        QTest::newRow("War Thunder") << int(Telemetry::TELEMETRY_SOURCE_WARTHUNDER);
        QTest::newRow("Condor 2") << int(Telemetry::TELEMETRY_SOURCE_CONDOR);
    }

    void perSimulatorRecordsAreAcceptedAndDriveTheForces()
    {
        QFETCH(int, source);
        engine->changeSettingsModerately(weightOnEveryAxis(50));
        QSignalSpy changedSpy(engine.get(), &MainBackgroundThread::telemetryChanged);
        // Each branch returns the void result of its setter, so the lambda's return type is void.
        auto deliver = [&](float g) {
            switch (source) {
            case Telemetry::TELEMETRY_SOURCE_MSFS:
                return engine->setMsfsTelemetry(withG<MSFSTelemetry>(g));
            case Telemetry::TELEMETRY_SOURCE_DCS:
                return engine->setDcsTelemetry(withG<DCSTelemetry>(g));
            case Telemetry::TELEMETRY_SOURCE_IL2:
                return engine->setShturmovikTelemetry(withG<ShturmovikTelemetry>(g));
            case Telemetry::TELEMETRY_SOURCE_WARTHUNDER:
                return engine->setWarthunderTelemetry(withG<WarthunderTelemetry>(g));
            default:
                return engine->setCondor2Telemetry(withG<Condor2Telemetry>(g));
            }
        };
        // DCS comes first, so the record under test arrives while another source is current; each
        // of the two records emits one telemetryChanged.
        engine->setDcsTelemetry(withG<DCSTelemetry>(9)); // another source first
        deliver(3);
        QCOMPARE(changedSpy.count(), 2);
        QCOMPARE(changedSpy.at(1).at(0).value<Telemetry>().gForce, 3.0f);
        // −3 × 50 / 10 = −15.
        QCOMPARE(engine->calculateForcesAt(PositionInput(), 0).axis[1].force, -15.0f);
    }

    void overrideGatesTelemetry()
    {
        engine->changeSettingsModerately(weightOnEveryAxis(50));
        QSignalSpy changedSpy(engine.get(), &MainBackgroundThread::telemetryChanged);
        auto elevatorForce = [&] {
            return engine->calculateForcesAt(PositionInput(), 0).axis[1].force;
        };

        // The sequence runs as follows. The override record is ignored while the override is off.
        // DCS at g 4 gives −20, and DCS is dropped while the override is on. The override at g 2
        // gives −10, and after the override is disabled, DCS at g 6 gives −30.
        engine->overrideTelemetry(withG<Telemetry>(2));
        QCOMPARE(elevatorForce(), 0.0f); // ignored while the override is off
        engine->setDcsTelemetry(withG<DCSTelemetry>(4));
        QCOMPARE(elevatorForce(), -20.0f);

        engine->enableTelemetryOverride();
        engine->setDcsTelemetry(withG<DCSTelemetry>(6));
        QCOMPARE(elevatorForce(), -20.0f); // dropped while the override is on
        engine->overrideTelemetry(withG<Telemetry>(2));
        QCOMPARE(elevatorForce(), -10.0f);
        // Only the DCS record at g 4 has emitted so far; neither the dropped DCS record nor the
        // override record emits telemetryChanged.
        QCOMPARE(changedSpy.count(), 1);

        engine->disableTelemetryOverride();
        QCOMPARE(elevatorForce(), -10.0f); // the override record stays until a source speaks
        engine->setDcsTelemetry(withG<DCSTelemetry>(6));
        QCOMPARE(elevatorForce(), -30.0f);
        // The second emission comes from DCS at g 6.
        QCOMPARE(changedSpy.count(), 2);
    }

    void touchdownArmsTheLandingJoltWithTheSinkRate()
    {
        EffectsSettings settings;
        for (int axis = 0; axis < EffectsSettings::axisCount; ++axis) {
            settings.axis(axis).landingJolt.active = true;
            settings.axis(axis).landingJolt.totalEffectStrength = 50;
        }
        engine->changeSettingsModerately(settings);
        DCSTelemetry rolling;
        rolling.setAirspeed(250); // the jolt's shaker runs at the top of its frequency range
        engine->setDcsTelemetry(rolling);
        // Before the touchdown, the landing jolt produces no vibration.
        QCOMPARE(engine->calculateForcesAt(PositionInput(), 10).axis[0].vibration, 0.0f);
        engine->setLanded(-3, 250); // sinking: the jolt takes the magnitude
        const Forces forces = engine->calculateForcesAt(PositionInput(), 20);
        QVERIFY2(forces.axis[0].vibration != 0, "the touchdown armed no jolt");
        QCOMPARE(forces.axis[3].vibration, 0.0f); // the throttle/collective has no landing jolt
    }

    void destructionReleasesEveryDeviceAndStopsTelemetry()
    {
        // The port check ran in init, before this engine existed.
        if (dcsPortTakenElsewhere)
            QSKIP("another program listens on UDP port 29778");
        plugAllThreeAndOpen();
        // The telemetry thread holds the port while the engine lives, so a free port here means
        // the thread never started.
        QVERIFY2(!dcsPortIsFree(), "the telemetry thread does not listen");
        engine.reset();
        // Destruction writes the all-zero release report to each device and closes it, in opening
        // order, and then ends the HID library once.
        const QStringList expected{"write 58f9 0x02 0x20 65",
                                   "close 58f9",
                                   "write 5968 0x02 0x20 65",
                                   "close 5968",
                                   "write 55f1 0x02 0x20 65",
                                   "close 55f1",
                                   "exit"};
        QCOMPARE(SimulatedHid::calls(), expected);
        // Every write during destruction must be the release report.
        for (const SimulatedHidReport &report : SimulatedHid::writes())
            QCOMPARE(report.bytes.toHex(' '), releasedReport().toHex(' '));
        for (uint16_t productId : {JOYSTICK, RUDDER, THROTTLE})
            QCOMPARE(SimulatedHid::openHandles(productId), 0);
        QVERIFY2(dcsPortIsFree(), "the telemetry sources still exist");
    }

    void endOfTheEngineThreadEndsTheHidLibraryOnce()
    {
        SimulatedHid::plug(JOYSTICK);
        MainBackgroundThread *running = engine.get();
        QSignalSpy connectedSpy(running, &MainBackgroundThread::joystickConnected);
        EngineThread engineThread(engine);
        // invokeMethod with a functor on an object living in another thread queues the call, so
        // start runs on the engine's thread; QTRY_COMPARE spins the test thread's event loop while
        // it waits.
        QMetaObject::invokeMethod(running, [running] { running->start(); });
        QTRY_COMPARE(connectedSpy.count(), 1);
        engineThread.stop();
        const QStringList calls = SimulatedHid::calls();
        // Ending the thread releases the joystick and then ends the HID library.
        QCOMPARE(calls.mid(calls.size() - 2), QStringList({"close 58f9", "exit"}));
        QCOMPARE(SimulatedHid::exitCount(), 1);
        engine.reset();
        // Destroying the engine afterwards must not end the HID library a second time.
        QCOMPARE(SimulatedHid::exitCount(), 1);
    }

    void quittingTheProgramReleasesTheDevicesOfARunningEngine()
    {
        SimulatedHid::plug(JOYSTICK);
        MainBackgroundThread *running = engine.get();
        QSignalSpy connectedSpy(running, &MainBackgroundThread::joystickConnected);
        EngineThread engineThread(engine);
        QMetaObject::invokeMethod(running, [running] { running->start(); });
        QTRY_COMPARE(connectedSpy.count(), 1);
        // aboutToQuit is emitted here by name, as quitting the program would emit it.
        QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit",
                                  Qt::DirectConnection);
        // Right after the emission, the engine's thread must already have finished and the
        // joystick must have been released.
        QVERIFY2(engineThread.isFinished(), "the engine's thread still runs");
        QCOMPARE(SimulatedHid::writesTo(JOYSTICK).last().bytes.toHex(' '),
                 releasedReport().toHex(' '));
        QCOMPARE(SimulatedHid::openHandles(JOYSTICK), 0);
    }

    // The engine in its own thread under a running event loop, as the program runs it: DCS
    // datagrams on loopback reach it and the joystick's force follows them; ending the thread
    // releases the joystick.
    void dcsDatagramsDriveTheJoystickInARunningEngine()
    {
        if (dcsPortTakenElsewhere)
            QSKIP("another program listens on UDP port 29778");
        SimulatedHid::plug(JOYSTICK);
        MainBackgroundThread *running = engine.get();
        QSignalSpy sourceSpy(running, &MainBackgroundThread::telemetrySourceChanged);
        QSignalSpy endedSpy(running, &MainBackgroundThread::telemetryEnded);
        QSignalSpy connectedSpy(running, &MainBackgroundThread::joystickConnected);
        EngineThread engineThread(engine);
        QMetaObject::invokeMethod(running, [running] {
            running->changeSettingsModerately(weightOnEveryAxis(50));
            running->start();
        });

        LoopbackUdpSender simulator;
        // Each call sends one datagram and reads the joystick's latest force; QTRY evaluates the
        // call again on every attempt, so datagrams keep coming until the force matches.
        auto flyAt = [&](const char *g) {
            // g is the fifth semicolon-separated field, counting the aircraft name; with strength
            // 50, g 1 gives −5 and g 3 gives −15.
            simulator.send(DCS_PORT, QByteArray("F-16C_50;500;-1;4;") + g + ";0;0;0;0;0");
            return lastDirectControl(JOYSTICK).axis_force[1];
        };
        QTRY_VERIFY(connectedSpy.count() == 1);
        QTRY_COMPARE_WITH_TIMEOUT(flyAt("1"), -5.0f, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(flyAt("3"), -15.0f, 5000);
        // Datagrams with two different g values from the same aircraft announce the source only
        // once, together with the aircraft name.
        QCOMPARE(sourceSpy.count(), 1);
        QCOMPARE(sourceSpy.at(0).at(0).value<Telemetry::Source>(), Telemetry::TELEMETRY_SOURCE_DCS);
        QCOMPARE(sourceSpy.at(0).at(1).toString(), QString("F-16C_50"));
        // Once the datagrams stop, the engine reports the end of telemetry.
        QTRY_COMPARE_WITH_TIMEOUT(endedSpy.count(), 1, 5000);

        // Ending the thread must release the joystick and stop the telemetry thread, which frees
        // the port.
        engineThread.stop();
        QCOMPARE(SimulatedHid::writesTo(JOYSTICK).last().bytes.toHex(' '),
                 releasedReport().toHex(' '));
        QCOMPARE(SimulatedHid::openHandles(JOYSTICK), 0);
        QVERIFY2(dcsPortIsFree(), "the telemetry thread outlived the engine's thread");
    }

    // A DCS touchdown on loopback, through the telemetry thread's landing signal, shakes the
    // joystick: the descent before it moves nothing, since only the landing jolt is active.
    void dcsTouchdownShakesTheJoystickInARunningEngine()
    {
        if (dcsPortTakenElsewhere)
            QSKIP("another program listens on UDP port 29778");
        SimulatedHid::plug(JOYSTICK);
        MainBackgroundThread *running = engine.get();
        QSignalSpy telemetrySpy(running, &MainBackgroundThread::telemetryChanged);
        QSignalSpy connectedSpy(running, &MainBackgroundThread::joystickConnected);
        EngineThread engineThread(engine);
        QMetaObject::invokeMethod(running, [running] {
            running->changeSettingsModerately(landingJoltOnJoystickOnly());
            running->start();
        });
        QTRY_COMPARE(connectedSpy.count(), 1);

        // 250 km/h, sinking at 4 m/s, gear down; the last field is the on-ground flag.
        LoopbackUdpSender simulator;
        auto fly = [&](const char *onGround) {
            simulator.send(DCS_PORT, QByteArray("F-16C_50;250;-4;5;1;1;0;0.5;0;") + onGround);
        };
        // The first datagram only announces the aircraft; the next ones reach the engine.
        auto descend = [&] {
            fly("0");
            return telemetrySpy.count();
        };
        // Datagrams are sent again until one reaches the engine as telemetry.
        QTRY_VERIFY_WITH_TIMEOUT(descend() > 0, 10000);
        const Telemetry inFlight = telemetrySpy.last().at(0).value<Telemetry>();
        QVERIFY(!inFlight.onGround);
        QCOMPARE(inFlight.verticalSpeed, -4.0f);
        const int writesBefore = SimulatedHid::writeCount(JOYSTICK);
        // At least ten more joystick writes go out while the aircraft is still in the air, and
        // none of the joystick's writes so far may carry vibration.
        QTRY_VERIFY(SimulatedHid::writeCount(JOYSTICK) >= writesBefore + 10);
        for (const SimulatedHidReport &report : SimulatedHid::writesTo(JOYSTICK))
            QVERIFY2(directControlIn(report).vibration == (std::array<float, 2>{0, 0}),
                     "the joystick shook before the touchdown");

        // On-ground datagrams are sent until the touchdown reaches the engine and both vibration
        // elements of the joystick's report are nonzero.
        auto touchDown = [&] {
            fly("1");
            const DirectControlTypeDef sent = lastDirectControl(JOYSTICK);
            return sent.vibration[0] != 0 && sent.vibration[1] != 0;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(touchDown(), "the touchdown did not shake the joystick", 10000);
        QVERIFY(telemetrySpy.last().at(0).value<Telemetry>().onGround);
        const DirectControlTypeDef shaking = lastDirectControl(JOYSTICK);
        // Only the landing jolt is active, so force and spring gain stay zero while the joystick
        // shakes.
        QCOMPARE(shaking.axis_force, (std::array<float, 2>{0, 0}));
        QCOMPARE(shaking.spring_gain, (std::array<float, 2>{0, 0}));
    }
};

QTEST_GUILESS_MAIN(TestMainBackgroundThread)
#include "tst_MainBackgroundThread.moc"
