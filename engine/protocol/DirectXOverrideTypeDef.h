#pragma once

#include <QMetaType>
#include <array>
#include <cstddef>
#include <cstdint>

// Payload of the control report's CONTROL_DIRECTX_OVERRIDE command: three pairs of floats, element
// 0 for device axis 0 and element 1 for device axis 1. Offsets count from the start of the payload.
// A default record is all zero.
struct DirectXOverrideTypeDef
{
    static constexpr std::size_t SIZE = 24;
    static constexpr std::size_t TRIMMER_STRENGTH_OFFSET = 0;
    static constexpr std::size_t SPRING_STRENGTH_OFFSET = 8;
    static constexpr std::size_t PERIODIC_STRENGTH_OFFSET = 16;

    std::array<float, 2> trimmer_strength{};
    std::array<float, 2> spring_strength{};
    std::array<float, 2> periodic_strength{};

    // Reads a payload; bytes beyond `length` read as zero.
    static DirectXOverrideTypeDef decode(const uint8_t *payload, std::size_t length);
    // Writes the SIZE payload bytes; writes nothing that would not fit in `length`.
    void encode(uint8_t *payload, std::size_t length) const;
};

bool operator==(const DirectXOverrideTypeDef &a, const DirectXOverrideTypeDef &b);
inline bool operator!=(const DirectXOverrideTypeDef &a, const DirectXOverrideTypeDef &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(DirectXOverrideTypeDef)
