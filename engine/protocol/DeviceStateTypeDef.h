#pragma once

#include <QMetaType>
#include <array>
#include <cstddef>
#include <cstdint>

// The device's answer to REPORT_ID_DEVICE_STATE; the programs interpret its first 17 bytes.
struct DeviceStateTypeDef
{
    static constexpr std::size_t SIZE = 17;
    static constexpr std::size_t BUSY_OFFSET = 0;
    static constexpr std::size_t AXIS_POSITION_OFFSET = 1;
    static constexpr std::size_t AXIS_OFFSET_OFFSET = 9;

    uint8_t busy = 0;
    std::array<float, 2> axis_position{};
    std::array<float, 2> axis_offset{};

    // Reads the answer as received; bytes missing from a short answer read as zero.
    static DeviceStateTypeDef decode(const uint8_t *data, std::size_t length);
    std::array<uint8_t, SIZE> encode() const;
};

bool operator==(const DeviceStateTypeDef &a, const DeviceStateTypeDef &b);
inline bool operator!=(const DeviceStateTypeDef &a, const DeviceStateTypeDef &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(DeviceStateTypeDef)
