#pragma once

#include "HardwareAxisSettingsTypeDef.h"

#include <QMetaType>
#include <array>
#include <cstddef>
#include <cstdint>

// Motor, encoder, calibration, GPIO, button and analog-axis settings (feature report 0x21,
// write command 0x11).
struct HardwareSettingsTypeDef
{
    static constexpr std::size_t SIZE = 512;
    static constexpr int AXIS_COUNT = 2;
    static constexpr int GPIO_COUNT = 10;
    static constexpr int BUTTON_COUNT = 32;
    static constexpr int ANALOG_AXIS_COUNT = 3;

    uint8_t force_enable = 0;
    uint8_t debug_forces = 0;
    uint8_t calibration_mode = 0;
    uint8_t amplifier_gain = 0;
    uint8_t spi_mode = 0;
    std::array<uint8_t, GPIO_COUNT> gpio_mode{};
    std::array<uint8_t, BUTTON_COUNT> button_mode{};
    uint8_t power_limit = 0;
    uint8_t braking_limit = 0;
    uint8_t calibration_magnitude = 0;
    uint8_t calibration_speed = 0;
    uint8_t calibration_current = 0;
    std::array<uint8_t, ANALOG_AXIS_COUNT> analog_button_low{};
    std::array<uint8_t, ANALOG_AXIS_COUNT> analog_button_high{};
    uint8_t position_smoothing = 0;
    uint8_t speed_sample_buffer_size = 0;
    std::array<uint16_t, ANALOG_AXIS_COUNT> analog_lower_dead_zone{};
    std::array<uint16_t, ANALOG_AXIS_COUNT> analog_upper_dead_zone{};
    std::array<uint8_t, ANALOG_AXIS_COUNT> analog_smoothing{};
    std::array<uint8_t, ANALOG_AXIS_COUNT> analog_invert{};
    std::array<HardwareAxisSettingsTypeDef, AXIS_COUNT> axis{};

    // The record as the device stores it, reserved bytes zero.
    std::array<uint8_t, SIZE> encode() const;
    // Reads a record as received; bytes missing from a short answer read as zero.
    static HardwareSettingsTypeDef decode(const uint8_t *data, std::size_t length);

    // Equal when both give the device the same bytes.
    bool operator==(const HardwareSettingsTypeDef &other) const;
    bool operator!=(const HardwareSettingsTypeDef &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(HardwareSettingsTypeDef)
