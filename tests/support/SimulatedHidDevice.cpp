/*
 * Packs the simulated firmware's answers to feature reports into the caller's buffer.
 * answerFeatureReport first uses up any reads set to fail, then checks the buffer length, then
 * dispatches on the report id in buffer[0]. Each writer zeroes the 64-byte record and packs the
 * device's fields little-endian.
 */
#include "SimulatedHidDevice.h"

#include <cstring>

namespace {

// Writes the lowest byte first whatever the host's byte order, so 0x01020304 goes out as 04 03 02
// 01.
void putU32(uint8_t *at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

void putF32(uint8_t *at, float value)
{
    // memcpy takes the float's bit pattern without breaking aliasing rules, so floats go out in
    // the same byte order as integers.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    putU32(at, bits);
}

} // namespace

uint8_t SimulatedHidDevice::deviceKind() const
{
    switch (productId) {
    case 0x58F9:
        return 1;
    case 0x5968:
        return 2;
    case 0x59D7:
        return 3;
    case 0x55F1:
        return 4;
    default:
        return 0;
    }
}

int SimulatedHidDevice::answerFeatureReport(uint8_t *buffer, std::size_t length)
{
    // A failing read is used up before the length and id are checked, so even a short buffer or an
    // unknown report consumes one.
    if (failingReads > 0) {
        --failingReads;
        return -1;
    }
    if (length < std::size_t(RECORD_SIZE))
        return -1;
    const uint8_t reportId = buffer[0];
    if (reportId == REPORT_DEVICE_STATE)
        writeDeviceState(buffer);
    else if (reportId == REPORT_DEVICE_INFO)
        writeDeviceInfo(buffer);
    else
        return -1;
    return RECORD_SIZE;
}

void SimulatedHidDevice::writeDeviceState(uint8_t *buffer) const
{
    // Zeroing first leaves bytes 17 to 63 at 0, after busy at byte 0 and the four floats at bytes
    // 1, 5, 9 and 13.
    std::memset(buffer, 0, RECORD_SIZE);
    buffer[0] = busy;
    putF32(buffer + 1, positions[0]);
    putF32(buffer + 5, positions[1]);
    putF32(buffer + 9, offsets[0]);
    putF32(buffer + 13, offsets[1]);
}

void SimulatedHidDevice::writeDeviceInfo(uint8_t *buffer) const
{
    std::memset(buffer, 0, RECORD_SIZE);
    putU32(buffer, firmwareVersion);
    buffer[4] = deviceKind();
}
