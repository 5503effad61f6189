#pragma once

#include "BusyWaitPolicy.h"
#include "DeviceInfoTypeDef.h"
#include "EffectSettingsTypeDef.h"
#include "HardwareSettingsTypeDef.h"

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
    void rebootControllerRequest(int pid);
    void switchtoDfuRequest(int pid);
    void readEffectSettings(int pid);
    void applyEffectSettings(int pid, EffectSettingsTypeDef settings);
    void saveEffectsSettings(int pid, EffectSettingsTypeDef settings);
    void readHardwareSettings(int pid);
    void applyHardwareSettings(int pid, HardwareSettingsTypeDef settings);
    void saveHardwareSettings(int pid, HardwareSettingsTypeDef settings);
    void awaitDeviceNotBusy(libusb_device_handle *device);
    void saveSettingsRequest(int pid);
    // Stops the poll and closes every open handle. Runs in the worker's thread, before the
    // owner ends that thread and then the USB library.
    void stop();

private:
    libusb_device_handle *openHandle(int pid) const;
    void pollDevice(int pid, QMap<int, DeviceInfoTypeDef> &present);
    void sendPlainCommand(int pid, uint8_t command);
    int readRecord(int pid, uint8_t reportId, uint8_t *answer);
    void writeRecord(int pid, uint8_t command, const uint8_t *record, uint16_t length);
    void pollUntilNotBusy(libusb_device_handle *device);
    void closeAllDevices();

    QList<int> productIds;
    QMap<int, libusb_device_handle *> deviceHandles;
    QTimer *connectionTimer;
    int vendorId;
    std::atomic_bool busyWait;
    QMutex handleMutex;
    BusyWaitPolicy busyWaitPolicy;
};
