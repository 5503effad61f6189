#pragma once

#include "SimUsbDevice.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <functional>
#include <map>
#include <memory>

struct libusb_device_handle;

// One control transfer as the program sent it, with the device's result.
struct SimUsbTransfer
{
    uint16_t productId = 0;
    Qt::HANDLE thread = nullptr;
    uint8_t requestType = 0;
    uint8_t request = 0;
    uint16_t value = 0;
    uint16_t index = 0;
    uint16_t length = 0;
    unsigned int timeout = 0;
    QByteArray sent; // the buffer of a SET
    int result = 0;

    bool isSet() const { return requestType == 0x21; }
    uint8_t reportId() const { return uint8_t(value); }
    uint8_t command() const { return sent.size() > 1 ? uint8_t(sent[1]) : 0; }
};

// Open, claim, release and close calls, in order, for the handle life-cycle checks.
struct SimUsbEvent
{
    enum Kind
    {
        Open,
        Claim,
        Release,
        Close
    };
    Kind kind;
    uint16_t productId;
};

// The simulated bus behind our libusb functions: the devices plugged in, the handles handed out,
// the log of every call and the list of protocol and life-cycle violations seen. Tests drive it
// through instance(); the libusb functions call the public "on..." operations.
class SimUsbBus
{
public:
    static constexpr uint16_t VENDOR_ID = 0x045B;

    static SimUsbBus &instance();

    // Forgets devices, handles, logs, violations and scripted results.
    void reset();

    // Plugs a device in (again, as after a power cycle) and returns its firmware model.
    SimUsbDevice &plugIn(uint16_t productId, uint8_t deviceKind, uint32_t firmwareVersion = 240719);
    void unplug(uint16_t productId);
    // Changes a device's model under the bus lock.
    void withDevice(uint16_t productId, const std::function<void(SimUsbDevice &)> &change);
    // A copy of a device's model, taken under the bus lock.
    SimUsbDevice deviceSnapshot(uint16_t productId) const;

    void setInitResult(int result);
    // Every transfer takes this long, so that overlapping use of a handle shows.
    void setTransferDelayMs(int milliseconds);
    // Runs in the calling thread after each transfer, outside the bus lock.
    void setTransferHook(std::function<void(const SimUsbTransfer &)> hook);

    QStringList violations() const;
    QList<SimUsbTransfer> transfers() const;
    QList<SimUsbEvent> events() const;
    int count(SimUsbEvent::Kind kind, uint16_t productId) const;
    int openHandleCount() const;
    int initCount() const;
    int exitCount() const;
    void clearLog();

    int onInit();
    void onExit();
    libusb_device_handle *onOpen(uint16_t vendorId, uint16_t productId);
    void onClose(libusb_device_handle *handle);
    int onSetAutoDetach(libusb_device_handle *handle, int enable);
    int onClaim(libusb_device_handle *handle, int interfaceNumber);
    int onRelease(libusb_device_handle *handle, int interfaceNumber);
    int onControlTransfer(libusb_device_handle *handle, uint8_t requestType, uint8_t request,
                          uint16_t value, uint16_t index, unsigned char *data, uint16_t length,
                          unsigned int timeout);

private:
    SimUsbBus();
    ~SimUsbBus();
    bool checkHandle(libusb_device_handle *handle, const char *call);
    SimUsbDevice *liveDevice(libusb_device_handle *handle);
    void checkParameters(const SimUsbTransfer &transfer, const unsigned char *data);
    int runTransfer(libusb_device_handle *handle, SimUsbTransfer &transfer, unsigned char *data);

    mutable QMutex mutex;
    std::map<uint16_t, std::unique_ptr<SimUsbDevice>> devices;
    // Handles stay allocated until reset, so that a closed handle is recognised if used again.
    std::vector<std::unique_ptr<libusb_device_handle>> handles;
    QStringList violationList;
    QList<SimUsbTransfer> transferLog;
    QList<SimUsbEvent> eventLog;
    std::function<void(const SimUsbTransfer &)> transferHook;
    int initResult = 0;
    int liveContexts = 0;
    int inits = 0;
    int exits = 0;
    int transferDelayMs = 0;
};
