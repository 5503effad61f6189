#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The device's own force effect settings of one axis: a 128-byte block of the effect record.
struct EffectAxisSettingsTypeDef
{
    static constexpr std::size_t SIZE = 128;

    uint8_t total_effect_scale = 0;
    uint8_t soft_stop_strength = 0;
    uint8_t soft_stop_range = 0;
    uint16_t static_dampening = 0;
    uint16_t dynamic_dampening = 0;
    uint16_t motion_range = 0;
    float max_force = 0;
    uint16_t soft_stop_dampening = 0;

    // The block as the device stores it, reserved bytes zero.
    std::array<uint8_t, SIZE> encode() const;
    // Reads the named fields; bytes missing from a short block read as zero.
    static EffectAxisSettingsTypeDef decode(const uint8_t *data, std::size_t length);

    // Equal when both give the device the same bytes.
    bool operator==(const EffectAxisSettingsTypeDef &other) const;
    bool operator!=(const EffectAxisSettingsTypeDef &other) const { return !(*this == other); }
};
