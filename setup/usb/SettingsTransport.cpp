/*
 * Sends and fetches HID feature reports as control transfers, and opens and closes the device's
 * settings interface. Record writes are split into command packets, each carrying an offset and a
 * remaining count, and closed by an end packet.
 */
#include "SettingsTransport.h"

#include "CommandReportTypeDef.h"

#include <libusb.h>

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>
#include <algorithm>

namespace {

constexpr uint8_t SET_REPORT_REQUEST_TYPE = 0x21; // host to device, class, interface
constexpr uint8_t GET_REPORT_REQUEST_TYPE = 0xA1; // device to host, class, interface
constexpr uint8_t HID_SET_REPORT = 9;
constexpr uint8_t HID_GET_REPORT = 1;
constexpr uint16_t FEATURE_REPORT_TYPE = 0x0300;
constexpr uint16_t SETTINGS_INTERFACE = 0;

// wValue carries the feature report type in its high byte and the command report id in its low
// byte.
int setReport(libusb_device_handle *handle, const CommandReportTypeDef &report)
{
    ReportBuffer buffer = report.encode();
    return libusb_control_transfer(handle, SET_REPORT_REQUEST_TYPE, HID_SET_REPORT,
                                   FEATURE_REPORT_TYPE | REPORT_ID_COMMAND, SETTINGS_INTERFACE,
                                   buffer.data(), uint16_t(buffer.size()), USB_CONTROL_TIMEOUT_MS);
}

// False when no application exists or when the application is a core application without a GUI.
bool inGuiThread()
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    return application && QThread::currentThread() == application->thread();
}

} // namespace

int sendCommand(libusb_device_handle *handle, uint8_t command)
{
    CommandReportTypeDef report;
    report.command = command;
    return setReport(handle, report);
}

int writeBlock(libusb_device_handle *handle, uint8_t command, const uint8_t *data, uint16_t length)
{
    int firstFailure = LIBUSB_SUCCESS;
    const auto send = [&](const CommandReportTypeDef &packet) {
        const int result = setReport(handle, packet);
        if (result < 0 && firstFailure == LIBUSB_SUCCESS)
            firstFailure = result;
    };
    CommandReportTypeDef report;
    report.command = command;
    // A 512-byte record gives 512 / 58 + 1 = 9 chunks at offsets 0 to 464, the last carrying 48
    // bytes. A length that is an exact multiple of 58 ends with a chunk whose remaining count is
    // zero and which copies no data.
    const int chunkCount = length / CHUNK_DATA_SIZE + 1;
    for (int chunk = 0; chunk < chunkCount; ++chunk) {
        report.data_offset = uint16_t(chunk * CHUNK_DATA_SIZE);
        report.data_remaining = uint16_t(length - report.data_offset);
        const std::size_t count = std::min<std::size_t>(report.data_remaining, CHUNK_DATA_SIZE);
        // Data bytes past `count` keep what the previous chunk left there; the device ignores them.
        std::copy_n(data + report.data_offset, count, report.data.begin());
        send(report);
    }
    // The end packet repeats the last chunk's offset and data; only the remaining count changes.
    report.data_remaining = CHUNK_END_MARKER;
    send(report);
    return firstFailure;
}

void setWaitCursor(bool on)
{
    if (!inGuiThread())
        return;
    if (on)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

int getFeatureReport(libusb_device_handle *handle, uint8_t reportId, uint8_t *buffer,
                     uint16_t length)
{
    // The buffer is cleared first, so anything a short answer does not cover reads as zero.
    std::fill_n(buffer, length, uint8_t(0));
    return libusb_control_transfer(handle, GET_REPORT_REQUEST_TYPE, HID_GET_REPORT,
                                   FEATURE_REPORT_TYPE | reportId, SETTINGS_INTERFACE, buffer,
                                   length, USB_CONTROL_TIMEOUT_MS);
}

libusb_device_handle *openSettingsDevice(uint16_t vendorId, uint16_t productId)
{
    // A null context selects libusb's default context.
    libusb_device_handle *handle = libusb_open_device_with_vid_pid(nullptr, vendorId, productId);
    if (!handle)
        return nullptr;
    // Where the platform cannot detach kernel drivers this fails harmlessly and the claim decides.
    libusb_set_auto_detach_kernel_driver(handle, 1);
    // On a failed claim the handle is closed here, so the caller has nothing to clean up.
    if (libusb_claim_interface(handle, SETTINGS_INTERFACE) != LIBUSB_SUCCESS) {
        libusb_close(handle);
        return nullptr;
    }
    return handle;
}

void closeSettingsDevice(libusb_device_handle *handle)
{
    libusb_release_interface(handle, SETTINGS_INTERFACE);
    libusb_close(handle);
}
