#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Motor and encoder parameters of one axis: a 128-byte block of the hardware record.
struct HardwareAxisSettingsTypeDef
{
    static constexpr std::size_t SIZE = 128;

    int8_t encoder_direction = 0;
    int8_t force_direction = 0;
    uint8_t pole_pair = 0;
    uint16_t encoder_CPR = 0;
    float p_gain = 0;
    float i_gain = 0;

    // The block as the device stores it, reserved bytes zero.
    std::array<uint8_t, SIZE> encode() const;
    // Reads the named fields; bytes missing from a short block read as zero.
    static HardwareAxisSettingsTypeDef decode(const uint8_t *data, std::size_t length);

    // Equal when both give the device the same bytes.
    bool operator==(const HardwareAxisSettingsTypeDef &other) const;
    bool operator!=(const HardwareAxisSettingsTypeDef &other) const { return !(*this == other); }
};
