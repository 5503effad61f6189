#pragma once

#include <QMetaType>
#include <array>
#include <cstddef>
#include <cstdint>

// The device's answer to REPORT_ID_DEVICE_INFO: 64 bytes of which the programs read the first five.
struct DeviceInfoTypeDef
{
    static constexpr std::size_t SIZE = 64;
    static constexpr std::size_t FIRMWARE_VERSION_OFFSET = 0;
    static constexpr std::size_t DEVICE_KIND_OFFSET = 4;

    uint32_t firmware_version = 0;
    uint8_t device_kind = 0;

    // Reads the answer as received; bytes missing from a short answer read as zero.
    static DeviceInfoTypeDef decode(const uint8_t *data, std::size_t length);
    std::array<uint8_t, SIZE> encode() const;
};

bool operator==(const DeviceInfoTypeDef &a, const DeviceInfoTypeDef &b);
inline bool operator!=(const DeviceInfoTypeDef &a, const DeviceInfoTypeDef &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(DeviceInfoTypeDef)
