#pragma once

#include "BusyWaitPolicy.h"
#include "DeviceInfoTypeDef.h"
#include "EffectSettingsTypeDef.h"
#include "HardwareSettingsTypeDef.h"
#include "SettingsRequestResult.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <atomic>

class QTimer;
struct libusb_device_handle;

// The configuration program's USB worker. Lives in a thread of its own, where it looks for the
// devices every second; the settings requests are called directly from the GUI thread and block it
// until the device has finished. One mutex keeps the two threads off each other's handles.
class SettingsUiBackgroundThread : public QObject
{
    Q_OBJECT

public:
    SettingsUiBackgroundThread(QList<int> pids, int vid, QObject *parent = nullptr);
    ~SettingsUiBackgroundThread() override;

    // Set before the worker is started.
    void setBusyWaitPolicy(const BusyWaitPolicy &policy);
    bool isBusyWaiting() const { return busyWait; }

signals:
    void connectedDevices(QMap<int, DeviceInfoTypeDef> devices);
    void effectSettingsObtained(EffectSettingsTypeDef settings);
    void hardwareSettingsObtained(HardwareSettingsTypeDef settings);

public slots:
    void start();
    void checkDeviceConnections();
    // Each request tells how it ended. A save commands the device's permanent memory only after
    // its write ended done. A command sent to a device on its way out may fail legitimately, so
    // reboot and DFU report only a missing device.
    SettingsRequestResult rebootControllerRequest(int pid);
    SettingsRequestResult switchtoDfuRequest(int pid);
    SettingsRequestResult readEffectSettings(int pid);
    SettingsRequestResult applyEffectSettings(int pid, EffectSettingsTypeDef settings);
    SettingsRequestResult saveEffectsSettings(int pid, EffectSettingsTypeDef settings);
    SettingsRequestResult readHardwareSettings(int pid);
    SettingsRequestResult applyHardwareSettings(int pid, HardwareSettingsTypeDef settings);
    SettingsRequestResult saveHardwareSettings(int pid, HardwareSettingsTypeDef settings);
    SettingsRequestResult awaitDeviceNotBusy(libusb_device_handle *device);
    SettingsRequestResult saveSettingsRequest(int pid);
    // Stops the poll and closes every open handle. Runs in the worker's thread, before the
    // owner ends that thread and then the USB library.
    void stop();

private:
    libusb_device_handle *openHandle(int pid) const;
    void pollDevice(int pid, QMap<int, DeviceInfoTypeDef> &present);
    SettingsRequestResult sendPlainCommand(int pid, uint8_t command);
    int readRecord(int pid, uint8_t reportId, uint8_t *answer);
    SettingsRequestResult writeRecord(int pid, uint8_t command, const uint8_t *record,
                                      uint16_t length);
    SettingsRequestResult pollUntilNotBusy(libusb_device_handle *device);
    void closeAllDevices();

    QList<int> productIds;
    QMap<int, libusb_device_handle *> deviceHandles;
    QTimer *connectionTimer;
    int vendorId;
    std::atomic_bool busyWait;
    QMutex handleMutex;
    BusyWaitPolicy busyWaitPolicy;
};
