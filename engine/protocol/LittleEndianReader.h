#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Reads little-endian fields from a received byte buffer at given offsets. Bytes beyond the
// received length read as zero, so a short answer yields zero fields, never a read past its end.
class LittleEndianReader
{
public:
    LittleEndianReader(const uint8_t *data, std::size_t length) : data(data), length(length) {}

    uint8_t u8(std::size_t offset) const { return static_cast<uint8_t>(get(offset, 1)); }
    int8_t i8(std::size_t offset) const { return static_cast<int8_t>(u8(offset)); }
    uint16_t u16(std::size_t offset) const { return static_cast<uint16_t>(get(offset, 2)); }
    int16_t i16(std::size_t offset) const { return static_cast<int16_t>(u16(offset)); }
    uint32_t u32(std::size_t offset) const { return get(offset, 4); }
    float f32(std::size_t offset) const
    {
        const uint32_t bits = get(offset, 4);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    uint32_t get(std::size_t offset, std::size_t size) const
    {
        uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            if (data && offset < length && i < length - offset)
                value |= static_cast<uint32_t>(data[offset + i]) << (8 * i);
        }
        return value;
    }

    const uint8_t *data;
    std::size_t length;
};
