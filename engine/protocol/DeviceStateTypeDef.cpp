/*
 * Converts the 17-byte device state answer to and from its fields: one busy byte, then two
 * little-endian float pairs, axis positions first and axis offsets after them, with element 0 of
 * each pair for axis 0. decode and encode walk the same offsets, and operator== compares the
 * decoded fields, not the bytes.
 */
#include "DeviceStateTypeDef.h"

#include "LittleEndianReader.h"
#include "LittleEndianWriter.h"

// The offsets must tile the answer with no gaps: one busy byte, then 8 bytes for each float pair,
// ending exactly at SIZE.
static_assert(DeviceStateTypeDef::AXIS_POSITION_OFFSET == DeviceStateTypeDef::BUSY_OFFSET + 1);
static_assert(DeviceStateTypeDef::AXIS_OFFSET_OFFSET ==
              DeviceStateTypeDef::AXIS_POSITION_OFFSET + 8);
static_assert(DeviceStateTypeDef::SIZE == DeviceStateTypeDef::AXIS_OFFSET_OFFSET + 8);

DeviceStateTypeDef DeviceStateTypeDef::decode(const uint8_t *data, std::size_t length)
{
    const LittleEndianReader reader(data, length);
    DeviceStateTypeDef state;
    state.busy = reader.u8(BUSY_OFFSET);
    for (std::size_t i = 0; i < 2; ++i) {
        state.axis_position[i] = reader.f32(AXIS_POSITION_OFFSET + 4 * i);
        state.axis_offset[i] = reader.f32(AXIS_OFFSET_OFFSET + 4 * i);
    }
    return state;
}

std::array<uint8_t, DeviceStateTypeDef::SIZE> DeviceStateTypeDef::encode() const
{
    std::array<uint8_t, SIZE> bytes{};
    LittleEndianWriter writer(bytes.data(), bytes.size());
    writer.u8(BUSY_OFFSET, busy);
    for (std::size_t i = 0; i < 2; ++i) {
        writer.f32(AXIS_POSITION_OFFSET + 4 * i, axis_position[i]);
        writer.f32(AXIS_OFFSET_OFFSET + 4 * i, axis_offset[i]);
    }
    return bytes;
}

bool operator==(const DeviceStateTypeDef &a, const DeviceStateTypeDef &b)
{
    return a.busy == b.busy && a.axis_position == b.axis_position && a.axis_offset == b.axis_offset;
}
