/*
 * Exercises SettingsUiBackgroundThread on the simulated libusb bus. A connection pass
 * (checkDeviceConnections) opens each listed product that is plugged in, asks its info and emits
 * connectedDevices with a map of the devices present. Requests then read, apply, save, reboot or
 * switch to DFU on an open device and return a SettingsRequestResult. After writes and save
 * commands, awaitDeviceNotBusy polls report 0x24, pausing and timing through a BusyWaitPolicy that
 * tests replace with recording sleeps or virtual clocks. Every handle is closed and stop is called
 * before libusb_exit, and bus violations or a leftover wait cursor fail the test.
 */
#include "SettingsTransport.h"
#include "SettingsUiBackgroundThread.h"
#include "SimUsbBus.h"

#include <libusb.h>

#include <QGuiApplication>
#include <QScopeGuard>
#include <QSemaphore>
#include <QtTest>
#include <atomic>

namespace {

constexpr uint16_t GENERIC = 0x55F0;
constexpr uint16_t JOYSTICK = 0x58F9;
constexpr uint16_t RUDDER = 0x5968;
// Passes visit devices in this list's order. The last two ids are never plugged in here, so a pass
// must handle entries that are absent.
const QList<int> productIds = {0x55F0, 0x58F9, 0x5968, 0x59D7, 0x55F1};

// Counts SET transfers whose command byte matches, or GET transfers whose report id matches.
int countTransfers(const QList<SimUsbTransfer> &transfers, bool set, uint8_t reportOrCommand)
{
    return int(std::count_if(transfers.begin(), transfers.end(), [&](const SimUsbTransfer &t) {
        return t.isSet() == set && (set ? t.command() : t.reportId()) == reportOrCommand;
    }));
}

// The requests as the bus saw them, "S12" for a SET of command 0x12, "G24" for a GET of 0x24.
QStringList sequence(const QList<SimUsbTransfer> &transfers)
{
    QStringList steps;
    for (const SimUsbTransfer &t : transfers)
        steps << (t.isSet() ? QStringLiteral("S%1").arg(t.command(), 2, 16, QLatin1Char('0'))
                            : QStringLiteral("G%1").arg(t.reportId(), 2, 16, QLatin1Char('0')));
    return steps;
}

QStringList repeated(const QString &step, int times)
{
    QStringList steps;
    for (int i = 0; i < times; ++i)
        steps << step;
    return steps;
}

// A few nonzero fields make the encoded record differ from the all-zero default, so a written
// record can be told apart from untouched memory.
EffectSettingsTypeDef someEffectSettings()
{
    EffectSettingsTypeDef s;
    s.invert_constant_force = 1;
    s.direct_x_spring_strength = 80;
    s.axis[0].motion_range = 270;
    s.axis[1].max_force = 12;
    return s;
}

// Serves the same purpose for the hardware record; button_mode[31] and axis[1] reach late bytes of
// it.
HardwareSettingsTypeDef someHardwareSettings()
{
    HardwareSettingsTypeDef s;
    s.force_enable = 1;
    s.power_limit = 75;
    s.button_mode[31] = 2;
    s.axis[1].p_gain = 0.125f;
    return s;
}

} // namespace

// Lets SettingsRequestResult serve as a QTest data column and a QFETCH variable.
Q_DECLARE_METATYPE(SettingsRequestResult)

class tst_SettingsUiBackgroundThread : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void connectionPassFollowsDevices_data();
    void connectionPassFollowsDevices();
    void connectionPassReportsEachPresentDeviceWithItsInfo();

    void busyWaitEndsAndClearsFlagAndCursor_data();
    void busyWaitEndsAndClearsFlagAndCursor();
    void busyWaitHoldsFlagAndCursorWhilePolling();
    void busyWaitOnDeviceThatNeverLeavesBusyEndsAtTheLimit();
    void busyWaitGivesUpAfterTenSeconds_data();
    void busyWaitGivesUpAfterTenSeconds();

    void readEmitsTheWholeRecordOrNothing_data();
    void readEmitsTheWholeRecordOrNothing();
    void requestsForADeviceThatIsNotOpenDoNothing();
    void requestsSendTheirSequences_data();
    void requestsSendTheirSequences();
    void saveSkipsTheCommandWhenTheDeviceLeftDuringTheWrite();
    void failedStepsAreReportedWithoutChangingTheTraffic_data();
    void failedStepsAreReportedWithoutChangingTheTraffic();
    void saveIsCommandedOnlyAfterItsWriteEndedDone_data();
    void saveIsCommandedOnlyAfterItsWriteEndedDone();
    void readModifyApplySaveEndsInPermanentMemory();
    void noConnectionPassWhileABusyWaitRunsInTheGuiThread();
    void stopClosesEveryHandleOnce();

private:
    void pass(int times = 1);
    void openJoystick();
    libusb_device_handle *testHandle(uint16_t productId);
    SettingsRequestResult runRequest(const QString &request);

    SimUsbBus &bus = SimUsbBus::instance();
    SettingsUiBackgroundThread *worker = nullptr;
    // Each pause in ms that the busy wait requested, recorded by the injected sleep.
    QList<unsigned long> sleeps;
    // Handles that tests opened beside the worker's own; cleanup closes them.
    QList<libusb_device_handle *> testHandles;
};

void tst_SettingsUiBackgroundThread::init()
{
    bus.reset();
    QCOMPARE(libusb_init(nullptr), 0);
    // The worker is created after libusb_init and watches productIds under vendor 0x045B.
    worker = new SettingsUiBackgroundThread(productIds, 0x045B);
    sleeps.clear();
    BusyWaitPolicy policy;
    // The injected sleep records each pause and returns at once, so busy waits cost no real time.
    // The policy's other fields keep their defaults.
    policy.sleep = [this](unsigned long ms) { sleeps << ms; };
    worker->setBusyWaitPolicy(policy);
}

void tst_SettingsUiBackgroundThread::cleanup()
{
    // Test handles are closed and the worker is stopped before libusb_exit, so the bus would
    // report any handle still open at exit.
    for (libusb_device_handle *handle : std::as_const(testHandles))
        closeSettingsDevice(handle);
    testHandles.clear();
    worker->stop();
    delete worker;
    worker = nullptr;
    libusb_exit(nullptr);
    const QStringList violations = bus.violations();
    QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
    // The busy wait sets an override cursor, so a wait that returns without restoring it fails the
    // test.
    QVERIFY2(!QGuiApplication::overrideCursor(), "the wait cursor was left on");
}

void tst_SettingsUiBackgroundThread::pass(int times)
{
    // Each call is one synchronous connection pass in the calling thread.
    for (int i = 0; i < times; ++i)
        worker->checkDeviceConnections();
}

void tst_SettingsUiBackgroundThread::openJoystick()
{
    // One pass opens the joystick and asks its info. Clearing the log leaves only the request's
    // own transfers to check.
    bus.plugIn(JOYSTICK, 1);
    pass();
    bus.clearLog();
}

libusb_device_handle *tst_SettingsUiBackgroundThread::testHandle(uint16_t productId)
{
    // Opens a second handle beside the worker's, so awaitDeviceNotBusy can be driven directly. Its
    // Open and Claim events are cleared from the log.
    libusb_device_handle *handle = openSettingsDevice(0x045B, productId);
    if (handle)
        testHandles << handle;
    bus.clearLog();
    return handle;
}

SettingsRequestResult tst_SettingsUiBackgroundThread::runRequest(const QString &request)
{
    // Maps a data-row name to a worker request. Any name not listed, such as "dfu", switches to
    // DFU.
    if (request == QLatin1String("apply effects"))
        return worker->applyEffectSettings(JOYSTICK, someEffectSettings());
    if (request == QLatin1String("save effects"))
        return worker->saveEffectsSettings(JOYSTICK, someEffectSettings());
    if (request == QLatin1String("apply hardware"))
        return worker->applyHardwareSettings(JOYSTICK, someHardwareSettings());
    if (request == QLatin1String("save hardware"))
        return worker->saveHardwareSettings(JOYSTICK, someHardwareSettings());
    if (request == QLatin1String("save request"))
        return worker->saveSettingsRequest(JOYSTICK);
    if (request == QLatin1String("reboot"))
        return worker->rebootControllerRequest(JOYSTICK);
    return worker->switchtoDfuRequest(JOYSTICK);
}

void tst_SettingsUiBackgroundThread::connectionPassFollowsDevices_data()
{
    QTest::addColumn<bool>("plugged");
    QTest::addColumn<int>("failingOpens");
    QTest::addColumn<int>("failingTransfers");
    QTest::addColumn<QString>("afterFirstPass");
    QTest::addColumn<QString>("presence"); // joystick present in each pass: Y or N
    QTest::addColumn<int>("opens");
    QTest::addColumn<int>("closes");

    // A failingOpens of -1 makes every open fail, and no Open event is logged. A failed info GET
    // makes the pass close the device and report it absent, and the next pass opens it again.
    // After a reboot or DFU request in the first pass, the device is absent for three passes and
    // present again from the fifth.
    QTest::newRow("no device") << false << 0 << 0 << ""
                               << "NN" << 0 << 0;
    QTest::newRow("open fails") << true << -1 << 0 << ""
                                << "NN" << 0 << 0;
    QTest::newRow("first GET fails, next pass opens again") << true << 0 << 1 << ""
                                                            << "NY" << 2 << 1;
    QTest::newRow("unplugged between passes") << true << 0 << 0 << "unplug"
                                              << "YNN" << 1 << 1;
    QTest::newRow("rebooted and back") << true << 0 << 0 << "reboot"
                                       << "YNNNYY" << 2 << 1;
    QTest::newRow("switched to DFU and back") << true << 0 << 0 << "dfu"
                                              << "YNNNY" << 2 << 1;
}

void tst_SettingsUiBackgroundThread::connectionPassFollowsDevices()
{
    QFETCH(bool, plugged);
    QFETCH(int, failingOpens);
    QFETCH(int, failingTransfers);
    QFETCH(QString, afterFirstPass);
    QFETCH(QString, presence);
    QFETCH(int, opens);
    QFETCH(int, closes);
    if (plugged) {
        bus.plugIn(JOYSTICK, 1);
        // Set after plugIn so the failure counts apply to the device just plugged in.
        bus.withDevice(JOYSTICK, [&](SimUsbDevice &device) {
            device.failingOpens = failingOpens;
            device.failingTransfers = failingTransfers;
        });
    }
    QSignalSpy devices(worker, &SettingsUiBackgroundThread::connectedDevices);
    QString seen;
    for (int i = 0; i < presence.size(); ++i) {
        pass();
        // Every pass emits connectedDevices once, even when the map is empty.
        QCOMPARE(devices.size(), i + 1);
        const auto map = devices.last().first().value<QMap<int, DeviceInfoTypeDef>>();
        seen += map.contains(JOYSTICK) ? QLatin1Char('Y') : QLatin1Char('N');
        QVERIFY2(map.keys().size() <= 1, "only the joystick is plugged in");
        // Changes happen only after the first pass, so that pass sees the device as plugged in.
        if (i == 0 && afterFirstPass == QLatin1String("unplug"))
            bus.unplug(JOYSTICK);
        if (i == 0 && afterFirstPass == QLatin1String("reboot"))
            worker->rebootControllerRequest(JOYSTICK);
        if (i == 0 && afterFirstPass == QLatin1String("dfu"))
            worker->switchtoDfuRequest(JOYSTICK);
    }
    QCOMPARE(seen, presence);
    QCOMPARE(bus.count(SimUsbEvent::Open, JOYSTICK), opens);
    QCOMPARE(bus.count(SimUsbEvent::Close, JOYSTICK), closes);
    // Every closed handle was released first, so releases match closes.
    QCOMPARE(bus.count(SimUsbEvent::Release, JOYSTICK), closes);
}

void tst_SettingsUiBackgroundThread::connectionPassReportsEachPresentDeviceWithItsInfo()
{
    // The third plugIn argument sets the firmware version the info answer carries; GENERIC keeps
    // 240719.
    bus.plugIn(RUDDER, 2, 240720);
    bus.plugIn(GENERIC, 0);
    QSignalSpy devices(worker, &SettingsUiBackgroundThread::connectedDevices);
    pass(2);
    const auto map = devices.last().first().value<QMap<int, DeviceInfoTypeDef>>();
    // QMap orders its keys numerically, so GENERIC comes before RUDDER.
    QCOMPARE(map.keys(), QList<int>({GENERIC, RUDDER}));
    QCOMPARE(map[RUDDER].firmware_version, 240720u);
    QCOMPARE(map[RUDDER].device_kind, uint8_t(2));
    QCOMPARE(map[GENERIC].firmware_version, 240719u);
    // Open handles are kept across passes: two passes, but only one open.
    QCOMPARE(bus.count(SimUsbEvent::Open, RUDDER), 1);
    // A pass asks every present device for its info once, in product-id list order.
    const QList<SimUsbTransfer> transfers = bus.transfers();
    // Two devices over two passes give four info GETs.
    QCOMPARE(transfers.size(), 4);
    QCOMPARE(transfers[0].productId, GENERIC);
    QCOMPARE(transfers[1].productId, RUDDER);
}

void tst_SettingsUiBackgroundThread::busyWaitEndsAndClearsFlagAndCursor_data()
{
    QTest::addColumn<int>("busyPolls");
    QTest::addColumn<int>("failingPolls");
    QTest::addColumn<QString>("pollScript"); // after those: 'x' fails, '.' answers
    QTest::addColumn<int>("vanishAfter");
    QTest::addColumn<int>("expectedPolls");

    // Worked counts for expectedPolls. Three busy answers then ready take four polls, and two
    // failures then ready take three. With 50 busy answers and 50 failures, the third failure in a
    // row ends the wait. A device that vanishes after two polls ends the wait at once on the
    // third, with no retries. The script "x.xxx" against a busy device ends the wait at its fifth
    // poll.
    QTest::newRow("ready at once") << 0 << 0 << "" << -1 << 1;
    QTest::newRow("busy for three polls") << 3 << 0 << "" << -1 << 4;
    QTest::newRow("two failed polls count as busy") << 0 << 2 << "" << -1 << 3;
    QTest::newRow("failed polls in a row end the wait") << 50 << 50 << "" << -1 << 3;
    QTest::newRow("device gone mid-wait") << 50 << 0 << "" << 2 << 3;
    // Fail, busy, fail, busy, fail, busy, then ready: no three failures in a row.
    QTest::newRow("an answer between failures restarts their count")
        << 4 << 0 << "x.x.x" << -1 << 8;
    QTest::newRow("three failures in a row after an answer end the wait")
        << 50 << 0 << "x.xxx" << -1 << 5;
}

void tst_SettingsUiBackgroundThread::busyWaitEndsAndClearsFlagAndCursor()
{
    QFETCH(int, busyPolls);
    QFETCH(int, failingPolls);
    QFETCH(QString, pollScript);
    QFETCH(int, vanishAfter);
    QFETCH(int, expectedPolls);
    bus.plugIn(JOYSTICK, 1);
    libusb_device_handle *handle = testHandle(JOYSTICK);
    // The countdown is set before the save command, whose arrival starts it.
    bus.withDevice(JOYSTICK,
                   [&](SimUsbDevice &device) { device.busyPollsAfterCommand = busyPolls; });
    // A save starts the device's busy countdown.
    sendCommand(handle, 0x02);
    // These take effect from the first poll on: injected failures, a per-transfer script, or the
    // device vanishing after a given number of transfers.
    bus.withDevice(JOYSTICK, [&](SimUsbDevice &device) {
        device.failingTransfers = failingPolls;
        device.transferScript = pollScript.toStdString();
        device.vanishAfterTransfers = vanishAfter;
    });
    bus.clearLog();

    worker->awaitDeviceNotBusy(handle);

    QCOMPARE(countTransfers(bus.transfers(), false, 0x24), expectedPolls);
    QCOMPARE(bus.transfers().size(), expectedPolls);
    // One 100 ms pause follows every poll, the last one included, so four polls give four pauses
    // of 100.
    QCOMPARE(sleeps, QList<unsigned long>(qsizetype(expectedPolls), 100ul));
    QVERIFY(!worker->isBusyWaiting());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_SettingsUiBackgroundThread::busyWaitHoldsFlagAndCursorWhilePolling()
{
    bus.plugIn(JOYSTICK, 1);
    libusb_device_handle *handle = testHandle(JOYSTICK);
    bus.withDevice(JOYSTICK, [](SimUsbDevice &device) { device.busyPollsAfterCommand = 2; });
    sendCommand(handle, 0x02);
    int pollsSeen = 0;
    bool flagAndCursorHeld = true;
    // The hook runs during each transfer, so it sees the worker's state in the middle of a poll.
    bus.setTransferHook([&](const SimUsbTransfer &) {
        ++pollsSeen;
        const QCursor *cursor = QGuiApplication::overrideCursor();
        flagAndCursorHeld = flagAndCursorHeld && worker->isBusyWaiting() && cursor &&
                            cursor->shape() == Qt::WaitCursor;
    });
    worker->awaitDeviceNotBusy(handle);
    // Two busy answers and one ready answer make three polls.
    QCOMPARE(pollsSeen, 3);
    QVERIFY2(flagAndCursorHeld, "busy flag or wait cursor missing during a poll");

    // A null handle makes the wait return without polling or pausing, and without leaving the flag
    // set.
    worker->awaitDeviceNotBusy(nullptr);
    QCOMPARE(pollsSeen, 3);
    QVERIFY(sleeps.size() == 3);
    QVERIFY(!worker->isBusyWaiting());
}

void tst_SettingsUiBackgroundThread::busyWaitOnDeviceThatNeverLeavesBusyEndsAtTheLimit()
{
    bus.plugIn(JOYSTICK, 1);
    libusb_device_handle *handle = testHandle(JOYSTICK);
    bus.withDevice(JOYSTICK, [](SimUsbDevice &device) { device.neverLeaveBusy = true; });
    BusyWaitPolicy policy;
    // The first pause is none, so that a second poll comes even on a loaded machine; the second
    // outlasts the limit.
    policy.limitMs = 200;
    int pauses = 0;
    policy.sleep = [&pauses](unsigned long) {
        if (++pauses > 1)
            QThread::msleep(201);
    };
    worker->setBusyWaitPolicy(policy);

    // This policy keeps the default clock, so the wait measures real time. It ends with
    // BusyLimitReached after the second pause, having polled at least twice.
    QCOMPARE(worker->awaitDeviceNotBusy(handle), SettingsRequestResult::BusyLimitReached);

    QVERIFY(countTransfers(bus.transfers(), false, 0x24) > 1);
    QVERIFY(!worker->isBusyWaiting());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_SettingsUiBackgroundThread::busyWaitGivesUpAfterTenSeconds_data()
{
    QTest::addColumn<int>("pollMs");
    QTest::newRow("polls answered at once") << 0;
    QTest::newRow("polls of a slow device") << 70;
    QTest::newRow("polls that run into the transfer timeout") << 1000;
}

// The wait as the program configures it, on a clock that runs only as the wait polls and sleeps:
// a device that stays busy is given up at ten seconds, not before and not much later.
void tst_SettingsUiBackgroundThread::busyWaitGivesUpAfterTenSeconds()
{
    QFETCH(int, pollMs);
    // These are the program's own limit and pause; the policy here replaces only the sleep and the
    // clock.
    constexpr qint64 limitMs = 10000;
    constexpr qint64 pauseMs = 100;
    // Starting far from zero catches a wait that measured from zero rather than from its own
    // start: such a wait would give up after its first poll.
    const qint64 started = 5000000;
    qint64 now = started;
    qint64 lastPollAt = -1;
    BusyWaitPolicy policy;
    policy.sleep = [&now](unsigned long ms) { now += qint64(ms); };
    policy.clockMs = [&now] { return now; };
    worker->setBusyWaitPolicy(policy);
    bus.plugIn(JOYSTICK, 1);
    libusb_device_handle *handle = testHandle(JOYSTICK);
    bus.withDevice(JOYSTICK, [](SimUsbDevice &device) { device.neverLeaveBusy = true; });
    // Each poll records when it started on the test clock and then costs pollMs.
    bus.setTransferHook([&](const SimUsbTransfer &) {
        lastPollAt = now - started;
        now += pollMs;
    });

    QCOMPARE(worker->awaitDeviceNotBusy(handle), SettingsRequestResult::BusyLimitReached);

    const qint64 endedAt = now - started;
    QVERIFY2(endedAt >= limitMs, qPrintable(QString("given up after %1 ms").arg(endedAt)));
    // With pollMs 1000, polls start every 1100 ms and the last one starts at 9900, so the wait
    // must end at or after 10000 but before 11100. With pollMs 0 the last poll must start before
    // 10100.
    QVERIFY2(lastPollAt < limitMs + pauseMs,
             qPrintable(QString("polled still %1 ms after the start").arg(lastPollAt)));
    QVERIFY2(endedAt < limitMs + pollMs + pauseMs,
             qPrintable(QString("given up only after %1 ms").arg(endedAt)));
    QVERIFY(!worker->isBusyWaiting());
}

void tst_SettingsUiBackgroundThread::readEmitsTheWholeRecordOrNothing_data()
{
    QTest::addColumn<bool>("effect");
    QTest::addColumn<int>("failingTransfers");
    QTest::addColumn<int>("answerLength"); // -1: the whole record
    QTest::addColumn<bool>("emitted");

    QTest::newRow("effect record") << true << 0 << -1 << true;
    QTest::newRow("hardware record") << false << 0 << -1 << true;
    QTest::newRow("effect GET fails") << true << 1 << -1 << false;
    QTest::newRow("hardware GET fails") << false << 1 << -1 << false;
    // shortAnswers makes the device answer fewer bytes than the record holds. An answer one byte
    // short, 64 bytes or no bytes all count as a failed read.
    QTest::newRow("effect answer one byte short") << true << 0 << 383 << false;
    QTest::newRow("hardware answer 64 bytes") << false << 0 << 64 << false;
    QTest::newRow("empty effect answer") << true << 0 << 0 << false;
}

void tst_SettingsUiBackgroundThread::readEmitsTheWholeRecordOrNothing()
{
    QFETCH(bool, effect);
    QFETCH(int, failingTransfers);
    QFETCH(int, answerLength);
    QFETCH(bool, emitted);
    openJoystick();
    const auto effectBytes = someEffectSettings().encode();
    const auto hardwareBytes = someHardwareSettings().encode();
    // The device holds known records, and the short answer applies to the report the read uses:
    // 0x22 for effects, 0x21 for hardware.
    bus.withDevice(JOYSTICK, [&](SimUsbDevice &device) {
        device.workingEffect.assign(effectBytes.begin(), effectBytes.end());
        device.workingHardware.assign(hardwareBytes.begin(), hardwareBytes.end());
        device.failingTransfers = failingTransfers;
        if (answerLength >= 0)
            device.shortAnswers[effect ? 0x22 : 0x21] = answerLength;
    });
    QSignalSpy effects(worker, &SettingsUiBackgroundThread::effectSettingsObtained);
    QSignalSpy hardware(worker, &SettingsUiBackgroundThread::hardwareSettingsObtained);

    const SettingsRequestResult result =
        effect ? worker->readEffectSettings(JOYSTICK) : worker->readHardwareSettings(JOYSTICK);

    // A read is a single GET of its record's report, whatever the outcome.
    QCOMPARE(sequence(bus.transfers()), QStringList(effect ? "G22" : "G21"));
    QCOMPARE(effects.size(), effect && emitted ? 1 : 0);
    QCOMPARE(hardware.size(), !effect && emitted ? 1 : 0);
    if (effect && emitted)
        QVERIFY(effects[0][0].value<EffectSettingsTypeDef>() == someEffectSettings());
    if (!effect && emitted)
        QVERIFY(hardware[0][0].value<HardwareSettingsTypeDef>() == someHardwareSettings());
    // A read emits the decoded record only when the whole answer arrived. Otherwise nothing is
    // emitted and the result is TransferFailed.
    QCOMPARE(result, emitted ? SettingsRequestResult::Done : SettingsRequestResult::TransferFailed);
}

void tst_SettingsUiBackgroundThread::requestsForADeviceThatIsNotOpenDoNothing()
{
    bus.plugIn(JOYSTICK, 1); // plugged in, but no pass has opened it
    QSignalSpy effects(worker, &SettingsUiBackgroundThread::effectSettingsObtained);
    QSignalSpy hardware(worker, &SettingsUiBackgroundThread::hardwareSettingsObtained);
    // A product id of -1 matches no device.
    for (int pid : {int(JOYSTICK), -1}) {
        const QList<SettingsRequestResult> results = {
            worker->readEffectSettings(pid),
            worker->readHardwareSettings(pid),
            worker->applyEffectSettings(pid, someEffectSettings()),
            worker->saveEffectsSettings(pid, someEffectSettings()),
            worker->applyHardwareSettings(pid, someHardwareSettings()),
            worker->saveHardwareSettings(pid, someHardwareSettings()),
            worker->saveSettingsRequest(pid),
            worker->rebootControllerRequest(pid),
            worker->switchtoDfuRequest(pid),
        };
        // Each of the nine requests answers DeviceNotOpen.
        QCOMPARE(results, QList<SettingsRequestResult>(9, SettingsRequestResult::DeviceNotOpen));
    }
    QVERIFY(bus.transfers().isEmpty());
    // No event is logged either, because a request never opens a device itself.
    QVERIFY(bus.events().isEmpty());
    QCOMPARE(effects.size() + hardware.size(), 0);
    QVERIFY2(sleeps.isEmpty(), "no busy wait may run for a device that is not open");
}

void tst_SettingsUiBackgroundThread::requestsSendTheirSequences_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QStringList>("expected");
    const QStringList waitOnce = {"G24", "G24"}; // busy for one poll, then ready

    // An effect write is eight S12 packets (seven chunks plus the end) and a hardware write is ten
    // S11 packets. Each write and each save command is followed by a busy wait; reboot and DFU are
    // not.
    QTest::newRow("apply effects") << "apply effects" << repeated("S12", 8) + waitOnce;
    QTest::newRow("save effects") << "save effects"
                                  << repeated("S12", 8) + waitOnce + QStringList("S02") + waitOnce;
    QTest::newRow("apply hardware") << "apply hardware" << repeated("S11", 10) + waitOnce;
    QTest::newRow("save hardware")
        << "save hardware" << repeated("S11", 10) + waitOnce + QStringList("S02") + waitOnce;
    QTest::newRow("save request") << "save request" << QStringList("S02") + waitOnce;
    QTest::newRow("reboot") << "reboot" << QStringList("S01");
    QTest::newRow("DFU") << "dfu" << QStringList("S03");
}

void tst_SettingsUiBackgroundThread::requestsSendTheirSequences()
{
    QFETCH(QString, request);
    QFETCH(QStringList, expected);
    openJoystick();
    // Every busy wait sees one busy answer, then ready.
    bus.withDevice(JOYSTICK, [](SimUsbDevice &device) { device.busyPollsAfterCommand = 1; });

    QCOMPARE(runRequest(request), SettingsRequestResult::Done);

    QCOMPARE(sequence(bus.transfers()), expected);
    const SimUsbDevice device = bus.deviceSnapshot(JOYSTICK);
    QCOMPARE(device.reboots, request == QLatin1String("reboot") ? 1 : 0);
    QCOMPARE(device.dfuSwitches, request == QLatin1String("dfu") ? 1 : 0);
    const auto effect = someEffectSettings().encode();
    const auto hardware = someHardwareSettings().encode();
    const bool effectWritten = request.endsWith(QLatin1String("effects"));
    const bool hardwareWritten = request.endsWith(QLatin1String("hardware"));
    const bool saved =
        request.startsWith(QLatin1String("save")) && request != QLatin1String("save request");
    // A working record changes only when that record is written. Permanent memory equals working
    // memory except after an apply without a save. "save request" writes nothing, so both records
    // stay equal.
    QCOMPARE(device.workingEffect == std::vector<uint8_t>(effect.begin(), effect.end()),
             effectWritten);
    QCOMPARE(device.workingHardware == std::vector<uint8_t>(hardware.begin(), hardware.end()),
             hardwareWritten);
    QCOMPARE(device.permanentEffect == device.workingEffect, !effectWritten || saved);
    QCOMPARE(device.permanentHardware == device.workingHardware, !hardwareWritten || saved);
}

void tst_SettingsUiBackgroundThread::saveSkipsTheCommandWhenTheDeviceLeftDuringTheWrite()
{
    openJoystick();
    // The device vanishes after the write's last packet; the wait ends at its first poll.
    bus.withDevice(JOYSTICK, [](SimUsbDevice &device) { device.vanishAfterTransfers = 8; });
    QCOMPARE(worker->saveEffectsSettings(JOYSTICK, someEffectSettings()),
             SettingsRequestResult::TransferFailed);
    const QList<SimUsbTransfer> transfers = bus.transfers();
    const QStringList expected = repeated("S12", 8) + QStringList{"G24"};
    QCOMPARE(sequence(transfers), expected);
    // The poll fails with LIBUSB_ERROR_NO_DEVICE, so no save command follows and the device
    // records no save.
    QCOMPARE(transfers.last().result, int(LIBUSB_ERROR_NO_DEVICE));
    QCOMPARE(bus.deviceSnapshot(JOYSTICK).saves, 0);

    // The next pass forgets it; a save then does nothing at all.
    pass();
    bus.clearLog();
    worker->saveEffectsSettings(JOYSTICK, someEffectSettings());
    QVERIFY(bus.transfers().isEmpty());
}

void tst_SettingsUiBackgroundThread::failedStepsAreReportedWithoutChangingTheTraffic_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("failingTransfers"); // from the first transfer of the request on
    QTest::addColumn<int>("transfersBefore");  // transfers that succeed before those fail
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<SettingsRequestResult>("result");
    QTest::addColumn<int>("saves");
    // Without busyPollsAfterCommand, each busy wait is a single poll that answers ready.
    const QStringList ready = {"G24"};

    // transfersBefore counts the transfers that succeed. With 7, the effect write's eighth packet,
    // its end, fails. With 9, the hardware write's end packet fails; for "save effects" it covers
    // eight packets and a poll, so S02 fails. With 10, S02 gets through and the device saves, but
    // the three polls after it fail and end the wait. Reboot and DFU report Done even when their
    // only packet fails.
    QTest::newRow("apply: the end packet fails")
        << "apply effects" << 1 << 7 << repeated("S12", 8) + ready
        << SettingsRequestResult::TransferFailed << 0;
    QTest::newRow("save: the end packet fails, no save command")
        << "save hardware" << 1 << 9 << repeated("S11", 10) + ready
        << SettingsRequestResult::TransferFailed << 0;
    QTest::newRow("save: the save command fails")
        << "save effects" << 1 << 9 << repeated("S12", 8) + ready + QStringList("S02") + ready
        << SettingsRequestResult::TransferFailed << 0;
    QTest::newRow("save: the state polls after the save fail")
        << "save effects" << 3 << 10
        << repeated("S12", 8) + ready + QStringList("S02") + repeated("G24", 3)
        << SettingsRequestResult::TransferFailed << 1;
    QTest::newRow("reboot command fails, reported as sent")
        << "reboot" << 1 << 0 << QStringList("S01") << SettingsRequestResult::Done << 0;
    QTest::newRow("DFU command fails, reported as sent")
        << "dfu" << 1 << 0 << QStringList("S03") << SettingsRequestResult::Done << 0;
}

// Every packet of a write goes out whatever an earlier one returned, and so does the busy wait
// after it; the save command only follows a write that ended done. The result names the first
// step that failed.
void tst_SettingsUiBackgroundThread::failedStepsAreReportedWithoutChangingTheTraffic()
{
    QFETCH(QString, request);
    QFETCH(int, failingTransfers);
    QFETCH(int, transfersBefore);
    QFETCH(QStringList, expected);
    QFETCH(SettingsRequestResult, result);
    QFETCH(int, saves);
    openJoystick();
    int seen = 0;
    bus.setTransferHook([&](const SimUsbTransfer &) {
        // The hook runs as transfer number transfersBefore completes, so the failures start with
        // the next transfer. A transfersBefore of 0 arms them before the request instead.
        if (++seen == transfersBefore)
            bus.withDevice(JOYSTICK,
                           [&](SimUsbDevice &d) { d.failingTransfers = failingTransfers; });
    });
    if (transfersBefore == 0)
        bus.withDevice(JOYSTICK, [&](SimUsbDevice &d) { d.failingTransfers = failingTransfers; });

    QCOMPARE(runRequest(request), result);

    // Cleared before the locals it captures by reference go out of scope.
    bus.setTransferHook({});
    QCOMPARE(sequence(bus.transfers()), expected);
    QCOMPARE(bus.deviceSnapshot(JOYSTICK).saves, saves);
}

void tst_SettingsUiBackgroundThread::saveIsCommandedOnlyAfterItsWriteEndedDone_data()
{
    QTest::addColumn<bool>("hardware");
    QTest::addColumn<bool>("endPacketFails"); // else the device stays busy past the wait
    QTest::addColumn<SettingsRequestResult>("result");

    QTest::newRow("hardware: the write's end packet fails on the bus")
        << true << true << SettingsRequestResult::TransferFailed;
    QTest::newRow("hardware: busy past the wait")
        << true << false << SettingsRequestResult::BusyLimitReached;
    QTest::newRow("effects: the write's end packet fails on the bus")
        << false << true << SettingsRequestResult::TransferFailed;
    QTest::newRow("effects: busy past the wait")
        << false << false << SettingsRequestResult::BusyLimitReached;
}

// A trial value was applied but not saved (12, stored 75); the user then saves 30. Whatever the
// device holds after a write that did not end done must not reach its permanent memory.
void tst_SettingsUiBackgroundThread::saveIsCommandedOnlyAfterItsWriteEndedDone()
{
    QFETCH(bool, hardware);
    QFETCH(bool, endPacketFails);
    QFETCH(SettingsRequestResult, result);
    // The wait keeps its own limit; its clock runs only as the wait sleeps.
    qint64 now = 0;
    BusyWaitPolicy policy;
    policy.sleep = [&now](unsigned long ms) { now += qint64(ms); };
    policy.clockMs = [&now] { return now; };
    worker->setBusyWaitPolicy(policy);
    openJoystick();
    // Offset 48 is power_limit in the hardware layout, and offset 128 is the first byte of axis 0
    // in the effect layout.
    const std::size_t field = hardware ? 48 : 128; // power limit; total strength of axis 0
    bus.withDevice(JOYSTICK, [&](SimUsbDevice &device) {
        std::vector<uint8_t> &working = hardware ? device.workingHardware : device.workingEffect;
        std::vector<uint8_t> &permanent =
            hardware ? device.permanentHardware : device.permanentEffect;
        permanent[field] = 75;
        working[field] = 12;
        // The script answers 9 or 7 transfers and fails the next one, the write's end packet.
        // Otherwise the device stays busy past the wait.
        if (endPacketFails)
            device.transferScript = std::string(hardware ? 9 : 7, '.') + "x";
        else
            device.neverLeaveBusy = true;
    });

    SettingsRequestResult ended;
    if (hardware) {
        HardwareSettingsTypeDef record = someHardwareSettings();
        record.power_limit = 30;
        ended = worker->saveHardwareSettings(JOYSTICK, record);
    } else {
        EffectSettingsTypeDef record = someEffectSettings();
        record.axis[0].total_effect_scale = 30;
        ended = worker->saveEffectsSettings(JOYSTICK, record);
    }

    QCOMPARE(ended, result);
    // No S02 was sent, and permanent memory still holds 75 rather than 30.
    QCOMPARE(countTransfers(bus.transfers(), true, 0x02), 0);
    const SimUsbDevice device = bus.deviceSnapshot(JOYSTICK);
    QCOMPARE(device.saves, 0);
    QCOMPARE((hardware ? device.permanentHardware : device.permanentEffect)[field], uint8_t(75));
    // The virtual clock shows the wait ran to its full ten-second limit before giving up.
    if (!endPacketFails)
        QVERIFY2(now >= 10000, "the wait ended before its limit");
}

void tst_SettingsUiBackgroundThread::readModifyApplySaveEndsInPermanentMemory()
{
    bus.plugIn(JOYSTICK, 1);
    const auto original = someEffectSettings().encode();
    bus.withDevice(JOYSTICK, [&](SimUsbDevice &device) {
        device.workingEffect.assign(original.begin(), original.end());
        // Permanent memory starts equal to working memory, so an apply that touched permanent
        // memory would show.
        device.permanentEffect = device.workingEffect;
        device.busyPollsAfterCommand = 2;
    });
    pass();
    QSignalSpy effects(worker, &SettingsUiBackgroundThread::effectSettingsObtained);
    // The emission is synchronous, so the spy holds it when the read returns.
    worker->readEffectSettings(JOYSTICK);
    QCOMPARE(effects.size(), 1);
    EffectSettingsTypeDef settings = effects[0][0].value<EffectSettingsTypeDef>();
    settings.axis[0].motion_range = 540;
    settings.invert_constant_force = -1;

    worker->applyEffectSettings(JOYSTICK, settings);
    QVERIFY2(bus.deviceSnapshot(JOYSTICK).permanentEffect ==
                 std::vector<uint8_t>(original.begin(), original.end()),
             "apply alone must not reach permanent memory");
    worker->saveEffectsSettings(JOYSTICK, settings);

    const SimUsbDevice device = bus.deviceSnapshot(JOYSTICK);
    QCOMPARE(device.saves, 1);
    // Decoding the permanent bytes gives back the modified settings.
    const auto permanent = EffectSettingsTypeDef::decode(device.permanentEffect.data(), 384);
    QVERIFY(permanent == settings);

    // After a reboot the device comes back with what was saved.
    worker->rebootControllerRequest(JOYSTICK);
    // The rebooted device is absent for three passes, and the fourth pass reopens it.
    pass(4);
    worker->readEffectSettings(JOYSTICK);
    QCOMPARE(effects.size(), 2);
    QVERIFY(effects[1][0].value<EffectSettingsTypeDef>() == settings);
}

void tst_SettingsUiBackgroundThread::noConnectionPassWhileABusyWaitRunsInTheGuiThread()
{
    bus.plugIn(JOYSTICK, 1);
    bus.plugIn(RUDDER, 2);
    // Each transfer takes 1 ms on the simulated bus.
    bus.setTransferDelayMs(1);
    QThread thread;
    thread.start();
    worker->moveToThread(&thread);
    // On scope exit, stop runs in the worker's thread and the caller blocks until it finishes;
    // then the thread is quit and joined.
    const auto endThread = qScopeGuard([&] {
        QMetaObject::invokeMethod(worker, &SettingsUiBackgroundThread::stop,
                                  Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    });
    std::atomic<int> emissions{0};
    // The direct connection counts emissions in the worker's thread, hence the atomic counter.
    connect(
        worker, &SettingsUiBackgroundThread::connectedDevices, worker, [&] { ++emissions; },
        Qt::DirectConnection);
    // A blocking queued call runs one pass in the worker's thread and returns when it finishes.
    const auto passInWorkerThread = [&] {
        QMetaObject::invokeMethod(worker, &SettingsUiBackgroundThread::checkDeviceConnections,
                                  Qt::BlockingQueuedConnection);
    };
    passInWorkerThread();
    QCOMPARE(emissions.load(), 1);
    // Four busy answers then ready make five polls, and so five passes.
    bus.withDevice(JOYSTICK, [](SimUsbDevice &device) { device.busyPollsAfterCommand = 4; });
    bus.clearLog();

    // During each busy poll of the GUI thread's request, a pass runs in the worker thread.
    QSemaphore passesDone;
    int passesTried = 0;
    const Qt::HANDLE guiThread = QThread::currentThreadId();
    bus.setTransferHook([&](const SimUsbTransfer &transfer) {
        // Only the GUI thread's polls trigger a pass; the write packets are ignored.
        if (transfer.thread != guiThread || transfer.reportId() != 0x24)
            return;
        ++passesTried;
        // Queued to the worker's thread; the release comes when the pass returns.
        QMetaObject::invokeMethod(worker, [&] {
            worker->checkDeviceConnections();
            passesDone.release();
        });
        // A pass that waits for the request's mutex would not finish here.
        passesDone.tryAcquire(1, 2000);
    });
    worker->applyEffectSettings(JOYSTICK, someEffectSettings());
    bus.setTransferHook(nullptr);

    QCOMPARE(passesTried, 5);
    // Every release was taken within its two-second wait, so each pass finished during the busy
    // wait, yet none of them emitted or sent a transfer.
    QCOMPARE(passesDone.available(), 0);
    QCOMPARE(emissions.load(), 1);
    for (const SimUsbTransfer &transfer : bus.transfers())
        QVERIFY2(transfer.thread == guiThread, "the worker thread sent during the busy wait");

    passInWorkerThread();
    // Once the wait is over, a pass emits again.
    QCOMPARE(emissions.load(), 2);
}

void tst_SettingsUiBackgroundThread::stopClosesEveryHandleOnce()
{
    bus.plugIn(JOYSTICK, 1);
    bus.plugIn(RUDDER, 2);
    pass();
    QCOMPARE(bus.openHandleCount(), 2);
    // A second stop closes nothing more.
    worker->stop();
    worker->stop();
    QCOMPARE(bus.openHandleCount(), 0);
    QCOMPARE(bus.count(SimUsbEvent::Close, JOYSTICK), 1);
    QCOMPARE(bus.count(SimUsbEvent::Close, RUDDER), 1);
    QCOMPARE(bus.count(SimUsbEvent::Release, RUDDER), 1);
}

QTEST_MAIN(tst_SettingsUiBackgroundThread)
#include "tst_SettingsUiBackgroundThread.moc"
