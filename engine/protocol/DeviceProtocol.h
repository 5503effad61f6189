#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Identification, report ids and buffer conventions shared by the force program and the
// configuration program.

inline constexpr uint16_t DEVICE_VENDOR_ID = 0x045B;

enum DeviceKind : uint8_t
{
    DEVICE_KIND_GENERIC = 0,
    DEVICE_KIND_JOYSTICK = 1,
    DEVICE_KIND_RUDDER = 2,
    DEVICE_KIND_WHEEL = 3,
    DEVICE_KIND_COLLECTIVE = 4,
};

inline constexpr std::size_t DEVICE_KIND_COUNT = 5;

// USB product id of each device kind, indexed by DeviceKind.
inline constexpr std::array<uint16_t, DEVICE_KIND_COUNT> DEVICE_PRODUCT_IDS = {
    0x55F0, 0x58F9, 0x5968, 0x59D7, 0x55F1};

// The product id of a kind; 0 for a number that is no DeviceKind.
constexpr uint16_t productIdOf(int kind)
{
    return kind >= 0 && kind < int(DEVICE_KIND_COUNT) ? DEVICE_PRODUCT_IDS[kind] : 0;
}

inline constexpr uint8_t REPORT_ID_CONTROL = 0x02;
inline constexpr uint8_t REPORT_ID_COMMAND = 0x20;
inline constexpr uint8_t REPORT_ID_HARDWARE_SETTINGS = 0x21;
inline constexpr uint8_t REPORT_ID_EFFECT_SETTINGS = 0x22;
inline constexpr uint8_t REPORT_ID_DEVICE_STATE = 0x24;
inline constexpr uint8_t REPORT_ID_DEVICE_INFO = 0x25;

// Commands of the control output report.
inline constexpr uint8_t CONTROL_DIRECT_CONTROL = 0x20;
inline constexpr uint8_t CONTROL_DIRECTX_OVERRIDE = 0x21;

// Every report sent to a device is a 64-byte packet led by its report id, in a buffer of 65 bytes
// whose unused bytes, the last one included, are zero.
inline constexpr std::size_t REPORT_BUFFER_SIZE = 65;
inline constexpr std::size_t REPORT_PACKET_SIZE = 64;
using ReportBuffer = std::array<uint8_t, REPORT_BUFFER_SIZE>;

// A zero-filled buffer whose byte 0 names the report to request or to send.
inline ReportBuffer reportBuffer(uint8_t reportId)
{
    ReportBuffer buffer{};
    buffer[0] = reportId;
    return buffer;
}
