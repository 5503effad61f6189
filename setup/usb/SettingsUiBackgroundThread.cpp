/*
 * Keeps one open libusb handle per product id in a map that the timer-driven connection poll fills
 * and the settings requests use; every access to the map holds handleMutex. The poll reads each
 * device's info report, which both lists the device and proves its handle still works. Reads fetch
 * a feature report and emit the decoded record only when it arrived in full. Writes send the
 * encoded record in chunks, then wait until the device's state report no longer shows busy, and
 * saves chain a write with the save command.
 */
#include "SettingsUiBackgroundThread.h"

#include "CommandReportTypeDef.h"
#include "DeviceProtocol.h"
#include "DeviceStateTypeDef.h"
#include "SettingsMetaTypes.h"

#include <libusb.h>

#include <QMutexLocker>
#include <QTimer>
#include <array>

namespace {

using Answer = std::array<uint8_t, FEATURE_REQUEST_LENGTH>;

// A missing handle maps to DeviceNotOpen. Any other error, or fewer bytes than the record size,
// maps to TransferFailed, so a 512-byte hardware record answered with 300 bytes fails.
SettingsRequestResult readResult(int received, std::size_t recordSize)
{
    if (received == LIBUSB_ERROR_NO_DEVICE)
        return SettingsRequestResult::DeviceNotOpen;
    return received >= int(recordSize) ? SettingsRequestResult::Done
                                       : SettingsRequestResult::TransferFailed;
}

} // namespace

// The timer is a child of this object, so it moves to the worker's thread along with it. It starts
// ticking only in start().
SettingsUiBackgroundThread::SettingsUiBackgroundThread(QList<int> pids, int vid, QObject *parent)
    : QObject(parent), productIds(std::move(pids)), connectionTimer(new QTimer(this)),
      vendorId(vid), busyWait(false)
{
    registerSettingsMetaTypes();
    connect(connectionTimer, &QTimer::timeout, this,
            &SettingsUiBackgroundThread::checkDeviceConnections);
}

SettingsUiBackgroundThread::~SettingsUiBackgroundThread()
{
    // Takes the lock so handles are not closed while a request is using them.
    QMutexLocker lock(&handleMutex);
    closeAllDevices();
}

void SettingsUiBackgroundThread::setBusyWaitPolicy(const BusyWaitPolicy &policy)
{
    busyWaitPolicy = policy;
}

void SettingsUiBackgroundThread::start()
{
    connectionTimer->start(CONNECTION_POLL_INTERVAL_MS);
}

// The timer stops before the handles close, so no later tick reopens them.
void SettingsUiBackgroundThread::stop()
{
    connectionTimer->stop();
    QMutexLocker lock(&handleMutex);
    closeAllDevices();
}

void SettingsUiBackgroundThread::checkDeviceConnections()
{
    // The device is not asked for its info while it works on a command.
    if (busyWait)
        return;
    QMap<int, DeviceInfoTypeDef> present;
    {
        QMutexLocker lock(&handleMutex);
        for (int pid : productIds)
            pollDevice(pid, present);
    }
    // The map is emitted even when empty, so listeners learn that every device is gone.
    emit connectedDevices(present);
}

void SettingsUiBackgroundThread::pollDevice(int pid, QMap<int, DeviceInfoTypeDef> &present)
{
    // An already open handle is reused; otherwise the device is opened now.
    libusb_device_handle *handle = openHandle(pid);
    if (!handle)
        handle = openSettingsDevice(uint16_t(vendorId), uint16_t(pid));
    if (!handle)
        return;
    Answer answer;
    // A failed info read closes the handle and drops it from the map, so the next tick tries to
    // open the device afresh.
    if (getFeatureReport(handle, REPORT_ID_DEVICE_INFO, answer.data(), FEATURE_REQUEST_LENGTH) <
        0) {
        closeSettingsDevice(handle);
        deviceHandles.remove(pid);
        return;
    }
    deviceHandles.insert(pid, handle);
    // The answer is decoded at full record size regardless of the count received, and the cleared
    // buffer supplies zeros for anything missing.
    present.insert(pid, DeviceInfoTypeDef::decode(answer.data(), DeviceInfoTypeDef::SIZE));
}

libusb_device_handle *SettingsUiBackgroundThread::openHandle(int pid) const
{
    // Returns null for a product id that has no open handle.
    return deviceHandles.value(pid, nullptr);
}

void SettingsUiBackgroundThread::closeAllDevices()
{
    for (libusb_device_handle *handle : std::as_const(deviceHandles)) {
        if (handle)
            closeSettingsDevice(handle);
    }
    deviceHandles.clear();
}

SettingsRequestResult SettingsUiBackgroundThread::rebootControllerRequest(int pid)
{
    return sendPlainCommand(pid, COMMAND_REBOOT);
}

SettingsRequestResult SettingsUiBackgroundThread::switchtoDfuRequest(int pid)
{
    return sendPlainCommand(pid, COMMAND_SWITCH_TO_DFU);
}

SettingsRequestResult SettingsUiBackgroundThread::sendPlainCommand(int pid, uint8_t command)
{
    QMutexLocker lock(&handleMutex);
    libusb_device_handle *handle = openHandle(pid);
    if (!handle)
        return SettingsRequestResult::DeviceNotOpen;
    // The transfer's result is ignored, and no busy wait follows.
    sendCommand(handle, command);
    return SettingsRequestResult::Done;
}

// Without an open handle the answer is LIBUSB_ERROR_NO_DEVICE, and nothing goes on the bus.
int SettingsUiBackgroundThread::readRecord(int pid, uint8_t reportId, uint8_t *answer)
{
    QMutexLocker lock(&handleMutex);
    libusb_device_handle *handle = openHandle(pid);
    if (!handle)
        return LIBUSB_ERROR_NO_DEVICE;
    const int received = getFeatureReport(handle, reportId, answer, FEATURE_REQUEST_LENGTH);
    // A device that went away during the transfer was open: its read failed.
    return received == LIBUSB_ERROR_NO_DEVICE ? LIBUSB_ERROR_IO : received;
}

// A failed or short read emits nothing: a zero-filled record shown on a page would be written
// into the device's permanent memory by the next save.
SettingsRequestResult SettingsUiBackgroundThread::readEffectSettings(int pid)
{
    Answer answer;
    const int received = readRecord(pid, REPORT_ID_EFFECT_SETTINGS, answer.data());
    const SettingsRequestResult result = readResult(received, EffectSettingsTypeDef::SIZE);
    if (result == SettingsRequestResult::Done)
        emit effectSettingsObtained(
            EffectSettingsTypeDef::decode(answer.data(), EffectSettingsTypeDef::SIZE));
    return result;
}

SettingsRequestResult SettingsUiBackgroundThread::readHardwareSettings(int pid)
{
    Answer answer;
    const int received = readRecord(pid, REPORT_ID_HARDWARE_SETTINGS, answer.data());
    const SettingsRequestResult result = readResult(received, HardwareSettingsTypeDef::SIZE);
    if (result == SettingsRequestResult::Done)
        emit hardwareSettingsObtained(
            HardwareSettingsTypeDef::decode(answer.data(), HardwareSettingsTypeDef::SIZE));
    return result;
}

SettingsRequestResult SettingsUiBackgroundThread::writeRecord(int pid, uint8_t command,
                                                              const uint8_t *record,
                                                              uint16_t length)
{
    QMutexLocker lock(&handleMutex);
    libusb_device_handle *handle = openHandle(pid);
    if (!handle)
        return SettingsRequestResult::DeviceNotOpen;
    // The busy wait runs even after a failed write, and a failed write reports TransferFailed
    // whatever the wait ended with. The mutex stays held through the wait, by default up to about
    // ten seconds. Meanwhile the connection poll either sees busyWait and returns, or blocks on
    // the mutex.
    const bool written = writeBlock(handle, command, record, length) == LIBUSB_SUCCESS;
    const SettingsRequestResult waited = awaitDeviceNotBusy(handle);
    return written ? waited : SettingsRequestResult::TransferFailed;
}

SettingsRequestResult
SettingsUiBackgroundThread::applyEffectSettings(int pid, EffectSettingsTypeDef settings)
{
    const auto record = settings.encode();
    return writeRecord(pid, COMMAND_WRITE_EFFECT_SETTINGS, record.data(), uint16_t(record.size()));
}

// The save command stores whatever the device holds as its working record. After a write that
// failed, or that the device is still working on, that may be an earlier trial value, or the
// device may still be busy: the save is then not commanded, and the write's failure is reported.
SettingsRequestResult
SettingsUiBackgroundThread::saveEffectsSettings(int pid, EffectSettingsTypeDef settings)
{
    // The mutex is released between the write and the save command, and saveSettingsRequest takes
    // it again.
    const SettingsRequestResult applied = applyEffectSettings(pid, settings);
    return applied == SettingsRequestResult::Done ? saveSettingsRequest(pid) : applied;
}

SettingsRequestResult
SettingsUiBackgroundThread::applyHardwareSettings(int pid, HardwareSettingsTypeDef settings)
{
    const auto record = settings.encode();
    return writeRecord(pid, COMMAND_WRITE_HARDWARE_SETTINGS, record.data(),
                       uint16_t(record.size()));
}

SettingsRequestResult
SettingsUiBackgroundThread::saveHardwareSettings(int pid, HardwareSettingsTypeDef settings)
{
    const SettingsRequestResult applied = applyHardwareSettings(pid, settings);
    return applied == SettingsRequestResult::Done ? saveSettingsRequest(pid) : applied;
}

SettingsRequestResult SettingsUiBackgroundThread::saveSettingsRequest(int pid)
{
    QMutexLocker lock(&handleMutex);
    libusb_device_handle *handle = openHandle(pid);
    if (!handle)
        return SettingsRequestResult::DeviceNotOpen;
    // Any non-negative libusb result counts as sent.
    const bool sent = sendCommand(handle, COMMAND_SAVE_SETTINGS) >= 0;
    const SettingsRequestResult waited = awaitDeviceNotBusy(handle);
    return sent ? waited : SettingsRequestResult::TransferFailed;
}

SettingsRequestResult SettingsUiBackgroundThread::awaitDeviceNotBusy(libusb_device_handle *device)
{
    // busyWait is raised before the wait and lowered after it, whatever the result. The cursor is
    // pushed and popped as one pair, so override levels stay balanced. A null device ends at once
    // as DeviceNotOpen but still toggles the cursor.
    busyWait = true;
    setWaitCursor(true);
    const SettingsRequestResult result =
        device ? pollUntilNotBusy(device) : SettingsRequestResult::DeviceNotOpen;
    busyWait = false;
    setWaitCursor(false);
    return result;
}

// Ends when the device reports ready, when it is gone (no-device error or several failed polls in
// a row) or when the overall limit has passed. Never processes events: the caller holds the mutex.
SettingsRequestResult SettingsUiBackgroundThread::pollUntilNotBusy(libusb_device_handle *device)
{
    const qint64 started = busyWaitPolicy.clockMs();
    int failedPollsInRow = 0;
    Answer answer;
    for (;;) {
        // The interval sleep follows every poll, including the one that reports ready, so even an
        // idle device costs one interval (100 ms by default).
        const int received =
            getFeatureReport(device, REPORT_ID_DEVICE_STATE, answer.data(), FEATURE_REQUEST_LENGTH);
        busyWaitPolicy.sleep(busyWaitPolicy.pollIntervalMs);
        if (received > 0 &&
            DeviceStateTypeDef::decode(answer.data(), std::size_t(received)).busy == 0)
            return SettingsRequestResult::Done;
        if (received == LIBUSB_ERROR_NO_DEVICE)
            return SettingsRequestResult::TransferFailed;
        // Only negative results count as failures; an empty answer or a busy answer resets the
        // count. With the defaults, three errors in a row end the wait after about 300 ms of
        // sleeping.
        failedPollsInRow = received < 0 ? failedPollsInRow + 1 : 0;
        if (failedPollsInRow >= busyWaitPolicy.maxFailedPolls)
            return SettingsRequestResult::TransferFailed;
        // The limit is checked after each poll. With 100 ms sleeps and a 10000 ms limit, a busy
        // device is polled roughly 100 times, or fewer if the transfers themselves take time.
        if (busyWaitPolicy.clockMs() - started >= busyWaitPolicy.limitMs)
            return SettingsRequestResult::BusyLimitReached;
    }
}
