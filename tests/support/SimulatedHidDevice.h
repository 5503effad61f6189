#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The firmware of one simulated force-feedback device as the force program sees it: it answers
// the device state (0x24) and device info (0x25) feature reports with the record itself, starting
// at byte 0 of the caller's buffer, little-endian and packed.
struct SimulatedHidDevice
{
    static constexpr uint8_t REPORT_DEVICE_STATE = 0x24;
    static constexpr uint8_t REPORT_DEVICE_INFO = 0x25;
    static constexpr int RECORD_SIZE = 64;

    uint16_t productId = 0;
    uint32_t firmwareVersion = 240719;
    uint8_t busy = 0;
    std::array<float, 2> positions{};
    std::array<float, 2> offsets{};
    int failingReads = 0;

    // The device kind number the firmware reports for its product id (0 for an unknown id).
    uint8_t deviceKind() const;

    // Answers the feature report whose id is in buffer[0]; returns the number of bytes answered,
    // or -1 for a report the firmware does not know or a read made to fail.
    int answerFeatureReport(uint8_t *buffer, std::size_t length);

private:
    void writeDeviceState(uint8_t *buffer) const;
    void writeDeviceInfo(uint8_t *buffer) const;
};
