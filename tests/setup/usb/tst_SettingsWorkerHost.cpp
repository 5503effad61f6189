/*
 * Tests that SettingsWorkerHost runs a SettingsUiBackgroundThread against a simulated USB bus in
 * the right start and stop order. Each test resets the shared SimUsbBus singleton first, and
 * cleanup fails the test if the bus recorded any violations. When the USB library fails to start,
 * the worker stays in the calling thread, its poll timer stays idle and the library is never
 * ended. When it starts, the worker polls in its own thread, and shutdown closes every open handle
 * before ending the library once.
 */
#include "SettingsUiBackgroundThread.h"
#include "SettingsWorkerHost.h"
#include "SimUsbBus.h"

#include <libusb.h>

#include <QtTest>

namespace {

constexpr uint16_t JOYSTICK = 0x58F9;
constexpr uint16_t RUDDER = 0x5968;
const QList<int> productIds = {0x55F0, 0x58F9, 0x5968, 0x59D7, 0x55F1};

bool pollTimerActive(SettingsUiBackgroundThread *worker)
{
    bool active = false;
    // The timer belongs to the worker's thread, so its state is read there; a blocking queued call
    // from that same thread would deadlock, hence the branch.
    const auto readInOwnThread = [&] { active = worker->findChild<QTimer *>()->isActive(); };
    if (worker->thread() == QThread::currentThread())
        readInOwnThread();
    else
        QMetaObject::invokeMethod(worker, readInOwnThread, Qt::BlockingQueuedConnection);
    return active;
}

} // namespace

class tst_SettingsWorkerHost : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void failedUsbStartNeverPollsAndNeverEndsTheLibrary();
    void shutdownStopsPollingAndClosesHandlesBeforeTheLibraryEnds();

private:
    SimUsbBus &bus = SimUsbBus::instance();
};

void tst_SettingsWorkerHost::init()
{
    bus.reset();
    // Any warning logged during a test makes that test fail.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_SettingsWorkerHost::cleanup()
{
    const QStringList violations = bus.violations();
    QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
}

void tst_SettingsWorkerHost::failedUsbStartNeverPollsAndNeverEndsTheLibrary()
{
    bus.plugIn(JOYSTICK, 1);
    // Makes the simulated library init fail, so the host reports USB as not started.
    bus.setInitResult(LIBUSB_ERROR_NO_MEM);
    auto worker = std::make_unique<SettingsUiBackgroundThread>(productIds, 0x045B);
    {
        SettingsWorkerHost host;
        QVERIFY(!host.usbStarted());
        host.run(worker.get());
        // Lets any queued events run before checking that polling stayed off.
        QCoreApplication::processEvents();
        QCOMPARE(worker->thread(), QThread::currentThread());
        QVERIFY2(!pollTimerActive(worker.get()), "the device poll started without a USB library");
    }
    // The host has been destroyed by here: init ran once, and no exit follows a failed init.
    QCOMPARE(bus.initCount(), 1);
    QCOMPARE(bus.exitCount(), 0);
    QVERIFY(bus.events().isEmpty());
}

void tst_SettingsWorkerHost::shutdownStopsPollingAndClosesHandlesBeforeTheLibraryEnds()
{
    bus.plugIn(JOYSTICK, 1);
    bus.plugIn(RUDDER, 2);
    auto worker = std::make_unique<SettingsUiBackgroundThread>(productIds, 0x045B);
    SettingsWorkerHost host;
    QVERIFY(host.usbStarted());
    host.run(worker.get());
    QVERIFY(worker->thread() != QThread::currentThread());
    QVERIFY2(pollTimerActive(worker.get()), "the device poll did not start in the worker thread");

    QSignalSpy devices(worker.get(), &SettingsUiBackgroundThread::connectedDevices);
    QMetaObject::invokeMethod(worker.get(), &SettingsUiBackgroundThread::checkDeviceConnections);
    // Waits up to 5000 ms for the worker thread to report devices.
    QVERIFY(devices.wait(5000));
    const auto present = devices.last().first().value<QMap<int, DeviceInfoTypeDef>>();
    // Map keys come out ascending, so 0x58F9 precedes 0x5968.
    QCOMPARE(present.keys(), QList<int>({JOYSTICK, RUDDER}));
    QCOMPARE(bus.openHandleCount(), 2);

    host.shutdown();
    QCOMPARE(bus.exitCount(), 1);
    QCOMPARE(bus.count(SimUsbEvent::Close, JOYSTICK), 1);
    QCOMPARE(bus.count(SimUsbEvent::Close, RUDDER), 1);
    QCOMPARE(bus.openHandleCount(), 0);
    QVERIFY(!worker->findChild<QTimer *>()->isActive());

    // A second shutdown must not end the library again.
    host.shutdown();
    QCOMPARE(bus.exitCount(), 1);
    // Destroying the worker afterwards must not close a handle a second time.
    worker.reset();
    QCOMPARE(bus.count(SimUsbEvent::Close, JOYSTICK), 1);
}

QTEST_MAIN(tst_SettingsWorkerHost)
#include "tst_SettingsWorkerHost.moc"
