#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Writes little-endian fields into a fixed byte buffer at given offsets. A field that would not
// fit is not written, so a wrong offset can never write past the buffer.
class LittleEndianWriter
{
public:
    LittleEndianWriter(uint8_t *data, std::size_t length) : data(data), length(length) {}

    void u8(std::size_t offset, uint8_t value) { put(offset, value, 1); }
    void i8(std::size_t offset, int8_t value) { put(offset, static_cast<uint8_t>(value), 1); }
    void u16(std::size_t offset, uint16_t value) { put(offset, value, 2); }
    void i16(std::size_t offset, int16_t value) { put(offset, static_cast<uint16_t>(value), 2); }
    void u32(std::size_t offset, uint32_t value) { put(offset, value, 4); }
    void f32(std::size_t offset, float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        put(offset, bits, 4);
    }

private:
    void put(std::size_t offset, uint32_t value, std::size_t size)
    {
        if (offset > length || size > length - offset)
            return;
        for (std::size_t i = 0; i < size; ++i)
            data[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }

    uint8_t *data;
    std::size_t length;
};
