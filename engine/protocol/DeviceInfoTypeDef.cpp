/*
 * Reads and writes the device-info answer in little-endian order at fixed offsets, and compares
 * two answers field by field. The type is registered with Qt during static initialization.
 */
#include "DeviceInfoTypeDef.h"

#include "LittleEndianReader.h"
#include "LittleEndianWriter.h"

// The one-byte device kind must lie inside the 64-byte answer.
static_assert(DeviceInfoTypeDef::DEVICE_KIND_OFFSET + 1 <= DeviceInfoTypeDef::SIZE);

namespace {

// The configuration program hands device lists to its window through queued signals.
const bool metaTypeRegistered = [] {
    qRegisterMetaType<DeviceInfoTypeDef>("DeviceInfoTypeDef");
    return true;
}();

} // namespace

DeviceInfoTypeDef DeviceInfoTypeDef::decode(const uint8_t *data, std::size_t length)
{
    const LittleEndianReader reader(data, length);
    DeviceInfoTypeDef info;
    // The version is four little-endian bytes at offset 0, followed by the kind byte at offset 4.
    info.firmware_version = reader.u32(FIRMWARE_VERSION_OFFSET);
    info.device_kind = reader.u8(DEVICE_KIND_OFFSET);
    return info;
}

std::array<uint8_t, DeviceInfoTypeDef::SIZE> DeviceInfoTypeDef::encode() const
{
    // Zero-filled, so bytes 5..63 of the encoded answer are always zero.
    std::array<uint8_t, SIZE> bytes{};
    LittleEndianWriter writer(bytes.data(), bytes.size());
    writer.u32(FIRMWARE_VERSION_OFFSET, firmware_version);
    writer.u8(DEVICE_KIND_OFFSET, device_kind);
    return bytes;
}

bool operator==(const DeviceInfoTypeDef &a, const DeviceInfoTypeDef &b)
{
    return a.firmware_version == b.firmware_version && a.device_kind == b.device_kind;
}
