/*
 * Simulates the libusb calls the program makes against devices held on one process-wide bus, each
 * call under one mutex. The on* methods check every handle against those the bus gave out and
 * record a violation string whenever the program breaks the order libusb needs (init before open,
 * claim before transfer, release before close, every handle closed before the last exit) or sends
 * a control transfer other than the expected HID report requests. Opens, claims, releases and
 * closes are logged as events and every transfer that gets past the handle and buffer checks as a
 * transfer. A handle keeps its device's epoch from the open, and liveDevice treats it as gone once
 * the device is absent or its epoch differs. A control transfer drops the lock while it sleeps for
 * the configured delay, then runs against the device and calls the transfer hook outside the lock.
 */
#include "SimUsbBus.h"

#include <libusb.h>

#include <QMutexLocker>

// The bus defines libusb's opaque handle type itself; closed handles stay in the bus's list, so a
// later call on one is reported as a call on a closed handle.
struct libusb_device_handle
{
    uint16_t productId = 0;
    // The device's epoch when this handle was opened; liveDevice compares it.
    int epoch = 0;
    bool closed = false;
    bool autoDetach = false;
    bool claimed = false;
    Qt::HANDLE user = nullptr; // the thread inside a call on this handle, if any
};

namespace {

// The only control transfers checkParameters accepts: class requests to interface 0, SET_REPORT
// with a 65-byte command or GET_REPORT with 1024 bytes, each with a 1000 ms timeout.
constexpr uint8_t SET_TYPE = 0x21;
constexpr uint8_t GET_TYPE = 0xA1;
constexpr uint8_t SET_REPORT = 9;
constexpr uint8_t GET_REPORT = 1;
constexpr uint16_t COMMAND_VALUE = 0x0320;
constexpr uint16_t SET_LENGTH = 65;
constexpr uint16_t GET_LENGTH = 1024;
constexpr unsigned int TIMEOUT_MS = 1000;

// Lower-case hex without padding, e.g. 288 gives 0x120.
QString hex(int value)
{
    return QStringLiteral("0x%1").arg(value, 0, 16);
}

bool isReadableReport(uint16_t value)
{
    // Accepts only a high byte of 3 with one of four report ids in the low byte: 0x0321 passes,
    // while 0x0221 and 0x0323 fail.
    const uint8_t id = uint8_t(value);
    return (value >> 8) == 3 && (id == 0x21 || id == 0x22 || id == 0x24 || id == 0x25);
}

} // namespace

SimUsbBus::SimUsbBus() = default;
SimUsbBus::~SimUsbBus() = default;

SimUsbBus &SimUsbBus::instance()
{
    static SimUsbBus bus;
    return bus;
}

void SimUsbBus::reset()
{
    // Destroys every device and handle, so handles given out earlier must no longer be passed in
    // after a reset.
    QMutexLocker lock(&mutex);
    devices.clear();
    handles.clear();
    violationList.clear();
    transferLog.clear();
    eventLog.clear();
    transferHook = nullptr;
    initResult = 0;
    liveContexts = 0;
    inits = 0;
    exits = 0;
    transferDelayMs = 0;
}

SimUsbDevice &SimUsbBus::plugIn(uint16_t productId, uint8_t deviceKind, uint32_t firmwareVersion)
{
    QMutexLocker lock(&mutex);
    // operator[] makes an empty slot for a new product id; a known id reuses its device object, so
    // references returned earlier stay valid.
    auto &slot = devices[productId];
    if (slot)
        slot->plugIn();
    else
        slot = std::make_unique<SimUsbDevice>(productId, deviceKind, firmwareVersion);
    return *slot;
}

void SimUsbBus::unplug(uint16_t productId)
{
    // An unknown product id is ignored; a known device object stays in the map, so handles opened
    // on it can still be matched against it.
    QMutexLocker lock(&mutex);
    const auto found = devices.find(productId);
    if (found != devices.end())
        found->second->unplug();
}

void SimUsbBus::withDevice(uint16_t productId, const std::function<void(SimUsbDevice &)> &change)
{
    // Runs change under the bus lock so it cannot interleave with a transfer; devices.at throws
    // for an unknown product id.
    QMutexLocker lock(&mutex);
    change(*devices.at(productId));
}

SimUsbDevice SimUsbBus::deviceSnapshot(uint16_t productId) const
{
    QMutexLocker lock(&mutex);
    // A copy taken under the lock, so the test reads one consistent state.
    return *devices.at(productId);
}

void SimUsbBus::setInitResult(int result)
{
    QMutexLocker lock(&mutex);
    initResult = result;
}

void SimUsbBus::setTransferDelayMs(int milliseconds)
{
    QMutexLocker lock(&mutex);
    transferDelayMs = milliseconds;
}

void SimUsbBus::setTransferHook(std::function<void(const SimUsbTransfer &)> hook)
{
    QMutexLocker lock(&mutex);
    transferHook = std::move(hook);
}

QStringList SimUsbBus::violations() const
{
    QMutexLocker lock(&mutex);
    return violationList;
}

QList<SimUsbTransfer> SimUsbBus::transfers() const
{
    QMutexLocker lock(&mutex);
    return transferLog;
}

QList<SimUsbEvent> SimUsbBus::events() const
{
    QMutexLocker lock(&mutex);
    return eventLog;
}

int SimUsbBus::count(SimUsbEvent::Kind kind, uint16_t productId) const
{
    // Counts the logged events of one kind for one product; clearLog starts the counts over.
    QMutexLocker lock(&mutex);
    return int(std::count_if(eventLog.begin(), eventLog.end(), [&](const SimUsbEvent &event) {
        return event.kind == kind && event.productId == productId;
    }));
}

int SimUsbBus::openHandleCount() const
{
    QMutexLocker lock(&mutex);
    return int(std::count_if(handles.begin(), handles.end(),
                             [](const auto &handle) { return !handle->closed; }));
}

int SimUsbBus::initCount() const
{
    QMutexLocker lock(&mutex);
    return inits;
}

int SimUsbBus::exitCount() const
{
    QMutexLocker lock(&mutex);
    return exits;
}

void SimUsbBus::clearLog()
{
    QMutexLocker lock(&mutex);
    transferLog.clear();
    eventLog.clear();
}

int SimUsbBus::onInit()
{
    QMutexLocker lock(&mutex);
    // Every init is counted, but only a successful one opens a context that a later exit has to
    // match.
    ++inits;
    if (initResult == 0)
        ++liveContexts;
    return initResult;
}

void SimUsbBus::onExit()
{
    QMutexLocker lock(&mutex);
    ++exits;
    // An exit with no live context is reported and changes nothing else; open handles are reported
    // only when the last context ends, e.g. two inits and one exit with a handle open record
    // nothing.
    if (liveContexts == 0) {
        violationList << QStringLiteral("libusb_exit without a successful libusb_init");
        return;
    }
    --liveContexts;
    const auto open = std::count_if(handles.begin(), handles.end(),
                                    [](const auto &handle) { return !handle->closed; });
    if (liveContexts == 0 && open > 0)
        violationList << QStringLiteral("%1 handle(s) still open at libusb_exit").arg(open);
}

libusb_device_handle *SimUsbBus::onOpen(uint16_t vendorId, uint16_t productId)
{
    QMutexLocker lock(&mutex);
    // An open before init is reported but still proceeds; a foreign vendor, an unknown product or
    // a device that refuses makes it fail, and each success adds a new handle, even for a device
    // that already has one.
    if (liveContexts == 0)
        violationList << QStringLiteral("libusb_open_device_with_vid_pid before libusb_init");
    if (vendorId != VENDOR_ID)
        violationList << QStringLiteral("open with vendor id %1").arg(hex(vendorId));
    const auto found = devices.find(productId);
    if (found == devices.end() || vendorId != VENDOR_ID || !found->second->acceptOpen())
        return nullptr;
    auto handle = std::make_unique<libusb_device_handle>();
    handle->productId = productId;
    handle->epoch = found->second->epoch();
    handles.push_back(std::move(handle));
    eventLog << SimUsbEvent{SimUsbEvent::Open, productId};
    return handles.back().get();
}

bool SimUsbBus::checkHandle(libusb_device_handle *handle, const char *call)
{
    // Caller holds the mutex. Unknown and closed handles are refused, while use from a second
    // thread during another thread's transfer is only reported and the call goes on.
    const bool known = std::any_of(handles.begin(), handles.end(),
                                   [handle](const auto &owned) { return owned.get() == handle; });
    if (!known) {
        violationList << QStringLiteral("%1 with a handle the bus never gave out").arg(call);
        return false;
    }
    if (handle->closed) {
        violationList
            << QStringLiteral("%1 on a closed handle of %2").arg(call, hex(handle->productId));
        return false;
    }
    if (handle->user && handle->user != QThread::currentThreadId()) {
        violationList << QStringLiteral("%1 on a handle of %2 while another thread uses it")
                             .arg(call, hex(handle->productId));
    }
    return true;
}

SimUsbDevice *SimUsbBus::liveDevice(libusb_device_handle *handle)
{
    // Null when the product is gone, not present, or on a different epoch from the one this handle
    // was opened on.
    const auto found = devices.find(handle->productId);
    if (found == devices.end() || !found->second->present() ||
        found->second->epoch() != handle->epoch)
        return nullptr;
    return found->second.get();
}

void SimUsbBus::onClose(libusb_device_handle *handle)
{
    QMutexLocker lock(&mutex);
    if (!checkHandle(handle, "libusb_close"))
        return;
    // A close with the interface still claimed is reported, yet the handle closes anyway and keeps
    // its claimed flag.
    if (handle->claimed)
        violationList << QStringLiteral("handle of %1 closed with interface 0 still claimed")
                             .arg(hex(handle->productId));
    handle->closed = true;
    eventLog << SimUsbEvent{SimUsbEvent::Close, handle->productId};
}

int SimUsbBus::onSetAutoDetach(libusb_device_handle *handle, int enable)
{
    QMutexLocker lock(&mutex);
    if (!checkHandle(handle, "libusb_set_auto_detach_kernel_driver"))
        return LIBUSB_ERROR_INVALID_PARAM;
    // Only stored here; onClaim refuses the claim while it is off.
    handle->autoDetach = enable != 0;
    return LIBUSB_SUCCESS;
}

int SimUsbBus::onClaim(libusb_device_handle *handle, int interfaceNumber)
{
    QMutexLocker lock(&mutex);
    if (!checkHandle(handle, "libusb_claim_interface"))
        return LIBUSB_ERROR_INVALID_PARAM;
    // Interface 0 is the only one the devices have.
    if (interfaceNumber != 0) {
        violationList << QStringLiteral("claim of interface %1").arg(interfaceNumber);
        return LIBUSB_ERROR_NOT_FOUND;
    }
    SimUsbDevice *device = liveDevice(handle);
    if (!device)
        return LIBUSB_ERROR_NO_DEVICE;
    // The kernel's HID driver holds the interface unless it is detached on claim.
    if (!handle->autoDetach || !device->acceptClaim())
        return LIBUSB_ERROR_BUSY;
    handle->claimed = true;
    eventLog << SimUsbEvent{SimUsbEvent::Claim, handle->productId};
    return LIBUSB_SUCCESS;
}

int SimUsbBus::onRelease(libusb_device_handle *handle, int interfaceNumber)
{
    QMutexLocker lock(&mutex);
    if (!checkHandle(handle, "libusb_release_interface"))
        return LIBUSB_ERROR_INVALID_PARAM;
    // Releasing an interface that is not claimed is reported and changes nothing.
    if (interfaceNumber != 0 || !handle->claimed) {
        violationList
            << QStringLiteral("release of interface %1 that is not claimed").arg(interfaceNumber);
        return LIBUSB_ERROR_NOT_FOUND;
    }
    // The claim is dropped and the release logged even when the device is gone, which then returns
    // LIBUSB_ERROR_NO_DEVICE.
    handle->claimed = false;
    eventLog << SimUsbEvent{SimUsbEvent::Release, handle->productId};
    return liveDevice(handle) ? LIBUSB_SUCCESS : LIBUSB_ERROR_NO_DEVICE;
}

void SimUsbBus::checkParameters(const SimUsbTransfer &transfer, const unsigned char *data)
{
    // Gathers every wrong parameter into one violation per transfer; the check only reports, and
    // onControlTransfer stops only on a null buffer.
    QStringList wrong;
    if (transfer.requestType == SET_TYPE) {
        if (transfer.request != SET_REPORT)
            wrong << QStringLiteral("request %1").arg(transfer.request);
        if (transfer.value != COMMAND_VALUE)
            wrong << QStringLiteral("value %1").arg(hex(transfer.value));
        if (transfer.length != SET_LENGTH)
            wrong << QStringLiteral("length %1").arg(transfer.length);
    } else if (transfer.requestType == GET_TYPE) {
        if (transfer.request != GET_REPORT)
            wrong << QStringLiteral("request %1").arg(transfer.request);
        if (!isReadableReport(transfer.value))
            wrong << QStringLiteral("value %1").arg(hex(transfer.value));
        if (transfer.length != GET_LENGTH)
            wrong << QStringLiteral("length %1").arg(transfer.length);
    } else {
        wrong << QStringLiteral("request type %1").arg(hex(transfer.requestType));
    }
    if (transfer.index != 0)
        wrong << QStringLiteral("index %1").arg(transfer.index);
    if (transfer.timeout != TIMEOUT_MS)
        wrong << QStringLiteral("timeout %1").arg(transfer.timeout);
    if (!data)
        wrong << QStringLiteral("no data buffer");
    if (!wrong.isEmpty())
        violationList << QStringLiteral("transfer to %1 with %2")
                             .arg(hex(transfer.productId), wrong.join(QStringLiteral(", ")));
}

int SimUsbBus::runTransfer(libusb_device_handle *handle, SimUsbTransfer &transfer,
                           unsigned char *data)
{
    // Caller holds the mutex. Outcomes are tried in order: no live device, interface not claimed,
    // failingTransfers counting down, a scripted failure, then the report itself; every outcome
    // after the claim check is counted on the device.
    SimUsbDevice *device = liveDevice(handle);
    if (!device)
        return LIBUSB_ERROR_NO_DEVICE;
    if (!handle->claimed) {
        violationList << QStringLiteral("transfer to %1 without interface 0 claimed")
                             .arg(hex(transfer.productId));
        return LIBUSB_ERROR_IO;
    }
    // With failingTransfers at 2, the next two transfers return transferError before
    // takeScriptedFailure is asked.
    if (device->failingTransfers > 0) {
        --device->failingTransfers;
        device->countTransfer();
        return device->transferError;
    }
    if (device->takeScriptedFailure()) {
        device->countTransfer();
        return device->transferError;
    }
    // A SET shorter than SET_LENGTH or any other request type gets LIBUSB_ERROR_PIPE and still
    // counts as a transfer.
    int result = LIBUSB_ERROR_PIPE;
    if (transfer.requestType == SET_TYPE && transfer.length >= SET_LENGTH)
        result = device->setReport(data, transfer.length, violationList);
    else if (transfer.requestType == GET_TYPE)
        result = device->getReport(transfer.reportId(), data, transfer.length, violationList);
    device->countTransfer();
    return result;
}

int SimUsbBus::onControlTransfer(libusb_device_handle *handle, uint8_t requestType, uint8_t request,
                                 uint16_t value, uint16_t index, unsigned char *data,
                                 uint16_t length, unsigned int timeout)
{
    // productId is filled once the handle is checked, and the result starts as no device until the
    // transfer runs.
    SimUsbTransfer transfer{0,
                            QThread::currentThreadId(),
                            requestType,
                            request,
                            value,
                            index,
                            length,
                            timeout,
                            QByteArray(),
                            LIBUSB_ERROR_NO_DEVICE};
    int delayMs = 0;
    {
        QMutexLocker lock(&mutex);
        // A bad handle or a null buffer returns before anything is logged or delayed, though
        // checkParameters has already reported the null buffer.
        if (!checkHandle(handle, "libusb_control_transfer"))
            return LIBUSB_ERROR_INVALID_PARAM;
        transfer.productId = handle->productId;
        checkParameters(transfer, data);
        if (!data)
            return LIBUSB_ERROR_INVALID_PARAM;
        // Only SET transfers carry outgoing bytes; they are copied before the delay, so the log
        // holds what the program passed in.
        if (requestType == SET_TYPE)
            transfer.sent = QByteArray(reinterpret_cast<const char *>(data), length);
        // Marks the handle as in use during the delay, so a call on it from another thread then is
        // reported by checkHandle.
        handle->user = QThread::currentThreadId();
        delayMs = transferDelayMs;
    }
    // Sleeps without the lock, so other threads can reach the bus while this transfer waits.
    if (delayMs > 0)
        QThread::msleep(static_cast<unsigned long>(delayMs));
    std::function<void(const SimUsbTransfer &)> hook;
    {
        QMutexLocker lock(&mutex);
        // The handle is checked again since it may have been closed during the sleep; the transfer
        // runs whatever this returns, so such a close shows only as a violation.
        checkHandle(handle, "libusb_control_transfer");
        transfer.result = runTransfer(handle, transfer, data);
        handle->user = nullptr;
        transferLog << transfer;
        // The hook is copied and called after unlocking, so it may call back into the bus without
        // deadlocking.
        hook = transferHook;
    }
    if (hook)
        hook(transfer);
    return transfer.result;
}
