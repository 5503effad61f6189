/*
 * Stands in for hidapi: the entry points used here all work on one process-wide Bus, as do the
 * SimulatedHid functions that tests use to plug devices in, set firmware values and read back the
 * call log, the writes and the misuses. Each of them holds the bus mutex while it works on the
 * bus. Handles are allocated on the bus and kept until reset, so a closed or unknown pointer is
 * recognised by its address alone. Each handle remembers the plug generation it was opened on, so
 * after an unplug and re-plug it no longer reaches the device, even though the device is back.
 */
#include "SimulatedHid.h"

#include "SimulatedHidDevice.h"

#include <hidapi.h>

#include <QMap>
#include <QString>
#include <memory>
#include <mutex>
#include <vector>

// Defines the structure that hidapi's hid_device names, so every handle handed out is one of the
// bus's own records.
struct hid_device_
{
    uint16_t productId = 0;
    int generation = 0; // the plug-in this handle was opened on
    bool open = true;
};

namespace {

// State kept per product id: the firmware model plus counters. generation rises each time the
// device is plugged in after being unplugged.
struct DeviceSlot
{
    SimulatedHidDevice firmware;
    bool plugged = false;
    int generation = 0;
    int openAttempts = 0;
    int writeCount = 0;
    std::array<uint8_t, SimulatedHid::BUFFER_SIZE> lastWrite{};
};

struct Bus
{
    std::mutex mutex;
    QMap<uint16_t, DeviceSlot> devices;
    std::vector<std::unique_ptr<hid_device_>> handles; // kept until reset: closed ones included
    bool recording = true;
    QStringList calls;
    QVector<SimulatedHidReport> writes;
    QStringList misuses;
    int initCount = 0;
    int exitCount = 0;
};

Bus &bus()
{
    // A function-local static, built on first use.
    static Bus instance;
    return instance;
}

// Four lowercase hex digits without a prefix, so 0x45 prints as 0045; hex2 below adds the 0x
// prefix, so 5 prints as 0x05.
QString hex4(uint16_t value)
{
    return QString::number(value, 16).rightJustified(4, u'0');
}
QString hex2(uint8_t value)
{
    return QStringLiteral("0x") + QString::number(value, 16).rightJustified(2, u'0');
}

DeviceSlot &slotOf(Bus &b, uint16_t productId)
{
    // QMap's operator[] creates a default, unplugged slot for an unseen id, so even a query such
    // as writeCount adds the device. The product id is written into the firmware model each time.
    DeviceSlot &slot = b.devices[productId];
    slot.firmware.productId = productId;
    return slot;
}

void logCall(Bus &b, const QString &call)
{
    // With recording off, calls are not logged, but misuses and counters still are.
    if (b.recording)
        b.calls.append(call);
}

// The handle as the bus knows it, or null after recording the misuse. Never dereferences a
// pointer the bus did not hand out.
hid_device_ *knownOpenHandle(Bus &b, hid_device *device, const char *function)
{
    // Handles are matched by address only, so a stale or foreign pointer is compared but never
    // read.
    for (const auto &handle : b.handles) {
        if (handle.get() != device)
            continue;
        if (handle->open)
            return handle.get();
        b.misuses.append(
            QStringLiteral("%1 on closed handle of %2").arg(function, hex4(handle->productId)));
        return nullptr;
    }
    b.misuses.append(QStringLiteral("%1 on unknown handle").arg(function));
    return nullptr;
}

// The device behind an open handle while it is still plugged in since that handle was opened.
DeviceSlot *reachableDevice(Bus &b, const hid_device_ &handle)
{
    auto it = b.devices.find(handle.productId);
    // A handle opened on generation 1 stops working once an unplug and a plug raise the slot to 2,
    // even though the device is plugged in again.
    if (it == b.devices.end() || !it->plugged || it->generation != handle.generation)
        return nullptr;
    return &*it;
}

bool checkLength(Bus &b, size_t length, const char *function, uint16_t productId)
{
    // Every read and write must use exactly BUFFER_SIZE bytes; any other length is a misuse, and
    // the call returns -1 without touching the device.
    if (length == size_t(SimulatedHid::BUFFER_SIZE))
        return true;
    b.misuses.append(
        QStringLiteral("%1 of %2 bytes to %3").arg(function).arg(length).arg(hex4(productId)));
    return false;
}

} // namespace

void SimulatedHid::reset()
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    b.devices.clear();
    // Clearing handles frees the handle records, so pointers handed out earlier are no longer
    // found and count as unknown handles. Generations start over with the cleared slots.
    b.handles.clear();
    b.recording = true;
    b.calls.clear();
    b.writes.clear();
    b.misuses.clear();
    b.initCount = 0;
    b.exitCount = 0;
}

void SimulatedHid::clearLogs()
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    // Only the call and write logs are cleared; misuses, counters, devices and handles stay.
    b.calls.clear();
    b.writes.clear();
}

void SimulatedHid::plug(uint16_t productId)
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    DeviceSlot &slot = slotOf(b, productId);
    // Plugging in a device that is already plugged keeps its generation, so handles opened on it
    // stay valid; the first plug of a new slot takes it from 0 to 1.
    if (!slot.plugged)
        ++slot.generation;
    slot.plugged = true;
}

void SimulatedHid::unplug(uint16_t productId)
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    // The generation is left alone here; the next plug raises it.
    slotOf(b, productId).plugged = false;
}

void SimulatedHid::setPosition(uint16_t productId, int axis, float value)
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    slotOf(b, productId).firmware.positions.at(axis) = value;
}

void SimulatedHid::setOffset(uint16_t productId, int axis, float value)
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    slotOf(b, productId).firmware.offsets.at(axis) = value;
}

void SimulatedHid::setFirmwareVersion(uint16_t productId, uint32_t version)
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    slotOf(b, productId).firmware.firmwareVersion = version;
}

void SimulatedHid::failNextReads(uint16_t productId, int count)
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    slotOf(b, productId).firmware.failingReads = count;
}

void SimulatedHid::setRecording(bool on)
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    b.recording = on;
}

QStringList SimulatedHid::calls()
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    return b.calls;
}

QVector<SimulatedHidReport> SimulatedHid::writes()
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    return b.writes;
}

QVector<SimulatedHidReport> SimulatedHid::writesTo(uint16_t productId)
{
    QVector<SimulatedHidReport> result;
    // writes() takes a copy under the lock, and the filtering runs on that copy without it.
    for (const SimulatedHidReport &report : writes()) {
        if (report.productId == productId)
            result.append(report);
    }
    return result;
}

std::array<uint8_t, SimulatedHid::BUFFER_SIZE> SimulatedHid::lastWrite(uint16_t productId)
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    // All zeros until the first write that reaches the device.
    return slotOf(b, productId).lastWrite;
}

int SimulatedHid::writeCount(uint16_t productId)
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    return slotOf(b, productId).writeCount;
}

int SimulatedHid::openAttempts(uint16_t productId)
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    return slotOf(b, productId).openAttempts;
}

int SimulatedHid::openHandles(uint16_t productId)
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    int count = 0;
    // Counts handles not yet closed, including ones whose device has been unplugged since.
    for (const auto &handle : b.handles)
        count += handle->open && handle->productId == productId;
    return count;
}

int SimulatedHid::initCount()
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    return b.initCount;
}

int SimulatedHid::exitCount()
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    return b.exitCount;
}

QStringList SimulatedHid::misuses()
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    return b.misuses;
}

int hid_init(void)
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    ++b.initCount;
    logCall(b, QStringLiteral("init"));
    return 0;
}

int hid_exit(void)
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    ++b.exitCount;
    logCall(b, QStringLiteral("exit"));
    return 0;
}

hid_device *hid_open(unsigned short vendor_id, unsigned short product_id, const wchar_t *)
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    DeviceSlot &slot = slotOf(b, product_id);
    // Every call counts as an attempt, even a failed one or one with the wrong vendor id; the
    // serial-number argument is ignored.
    ++slot.openAttempts;
    const bool present = vendor_id == SimulatedHid::VENDOR_ID && slot.plugged;
    logCall(b, QStringLiteral("open %1 %2").arg(hex4(product_id), present ? "ok" : "failed"));
    if (!present)
        return nullptr;
    // The new handle records the current generation, which reachableDevice compares later.
    b.handles.push_back(
        std::make_unique<hid_device_>(hid_device_{product_id, slot.generation, true}));
    return b.handles.back().get();
}

int hid_get_feature_report(hid_device *device, unsigned char *data, size_t length)
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    hid_device_ *handle = knownOpenHandle(b, device, "hid_get_feature_report");
    if (!handle || !checkLength(b, length, "hid_get_feature_report", handle->productId))
        return -1;
    // Read before the buffer is handed to answerFeatureReport, so the log names the requested
    // report id even if the answer changes the buffer.
    const uint8_t reportId = data[0];
    DeviceSlot *slot = reachableDevice(b, *handle);
    // A device unplugged or re-plugged since the open answers -1, and the call is still logged.
    const int result = slot ? slot->firmware.answerFeatureReport(data, length) : -1;
    logCall(
        b, QStringLiteral("get %1 %2 %3").arg(hex4(handle->productId), hex2(reportId)).arg(result));
    return result;
}

int hid_write(hid_device *device, const unsigned char *data, size_t length)
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    hid_device_ *handle = knownOpenHandle(b, device, "hid_write");
    if (!handle || !checkLength(b, length, "hid_write", handle->productId))
        return -1;
    DeviceSlot *slot = reachableDevice(b, *handle);
    const int result = slot ? int(length) : -1;
    if (b.recording) {
        b.calls.append(QStringLiteral("write %1 %2 %3 %4")
                           .arg(hex4(handle->productId), hex2(data[0]), hex2(data[1]))
                           .arg(result));
    }
    // A write to an unreachable device is logged as -1, but it is not counted and not kept as
    // lastWrite.
    if (!slot)
        return result;
    // lastWrite and writeCount are updated even with recording off; only the writes list depends
    // on it.
    std::copy(data, data + length, slot->lastWrite.begin());
    ++slot->writeCount;
    if (b.recording)
        b.writes.append(
            {handle->productId, QByteArray(reinterpret_cast<const char *>(data), int(length))});
    return result;
}

void hid_close(hid_device *device)
{
    Bus &b = bus();
    std::lock_guard lock(b.mutex);
    hid_device_ *handle = knownOpenHandle(b, device, "hid_close");
    if (!handle)
        return;
    // The record is kept, so closing the same handle again is reported as a misuse on a closed
    // handle.
    handle->open = false;
    logCall(b, QStringLiteral("close %1").arg(hex4(handle->productId)));
}
