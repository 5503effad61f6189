#pragma once

#include <cstdint>

struct libusb_device_handle;

// Settings exchange with a device: HID class requests as control transfers on the default
// endpoint, addressed to interface 0.
constexpr unsigned int USB_CONTROL_TIMEOUT_MS = 1000;
constexpr int CONNECTION_POLL_INTERVAL_MS = 1000;
constexpr unsigned long BUSY_POLL_INTERVAL_MS = 100;
constexpr uint16_t FEATURE_REQUEST_LENGTH = 1024;

// Sends a plain command (every byte after the command zero) as SET_REPORT; returns libusb's result.
int sendCommand(libusb_device_handle *handle, uint8_t command);

// Writes a record to the device in 58-byte chunks followed by an end packet. Every packet is sent
// whatever the earlier ones returned; the result is the first failure, or LIBUSB_SUCCESS.
int writeBlock(libusb_device_handle *handle, uint8_t command, const uint8_t *data, uint16_t length);

// Shows or removes one level of the application's wait cursor. Only the GUI thread of a GUI
// application may change it; anywhere else this does nothing.
void setWaitCursor(bool on);

// Clears `length` bytes of `buffer` and fetches feature report `reportId` into it with GET_REPORT;
// returns the number of bytes received or a negative libusb error.
int getFeatureReport(libusb_device_handle *handle, uint8_t reportId, uint8_t *buffer,
                     uint16_t length);

// Opens a device, has the kernel's HID driver step aside and claims interface 0; null when the
// device cannot be opened or its interface cannot be claimed.
libusb_device_handle *openSettingsDevice(uint16_t vendorId, uint16_t productId);

// Releases interface 0 (the kernel driver returns) and closes the handle.
void closeSettingsDevice(libusb_device_handle *handle);
