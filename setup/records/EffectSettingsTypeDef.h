#pragma once

#include "EffectAxisSettingsTypeDef.h"

#include <QMetaType>
#include <array>
#include <cstddef>
#include <cstdint>

// The device's own force effect settings (feature report 0x22, write command 0x12).
struct EffectSettingsTypeDef
{
    static constexpr std::size_t SIZE = 384;
    static constexpr int AXIS_COUNT = 2;

    int8_t invert_constant_force = 0;
    uint8_t direct_x_spring_strength = 0;
    uint8_t direct_x_constant_strength = 0;
    uint8_t direct_x_periodic_strength = 0;
    std::array<EffectAxisSettingsTypeDef, AXIS_COUNT> axis{};

    // The record as the device stores it, reserved bytes zero.
    std::array<uint8_t, SIZE> encode() const;
    // Reads a record as received; bytes missing from a short answer read as zero.
    static EffectSettingsTypeDef decode(const uint8_t *data, std::size_t length);

    // Equal when both give the device the same bytes.
    bool operator==(const EffectSettingsTypeDef &other) const;
    bool operator!=(const EffectSettingsTypeDef &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(EffectSettingsTypeDef)
