#pragma once

#include <QMetaType>
#include <array>
#include <cstddef>
#include <cstdint>

// Payload of the control report's CONTROL_DIRECT_CONTROL command: six pairs of floats, element 0
// for device axis 0 and element 1 for device axis 1 (zero on one-axis devices). Offsets count
// from the start of the payload.
struct DirectControlTypeDef
{
    static constexpr std::size_t SIZE = 48;
    static constexpr std::size_t SPRING_GAIN_OFFSET = 0;
    static constexpr std::size_t AXIS_FORCE_OFFSET = 8;
    static constexpr std::size_t VIBRATION_OFFSET = 16;
    static constexpr std::size_t STATIC_DAMPER_GAIN_OFFSET = 24;
    static constexpr std::size_t DYNAMIC_DAMPER_GAIN_OFFSET = 32;
    static constexpr std::size_t POSITION_BIAS_OFFSET = 40;

    std::array<float, 2> spring_gain{};
    std::array<float, 2> axis_force{};
    std::array<float, 2> vibration{};
    std::array<float, 2> static_damper_gain{};
    std::array<float, 2> dynamic_damper_gain{};
    std::array<float, 2> position_bias{};

    // Reads a payload; bytes beyond `length` read as zero.
    static DirectControlTypeDef decode(const uint8_t *payload, std::size_t length);
    // Writes the SIZE payload bytes; writes nothing that would not fit in `length`.
    void encode(uint8_t *payload, std::size_t length) const;
};

bool operator==(const DirectControlTypeDef &a, const DirectControlTypeDef &b);
inline bool operator!=(const DirectControlTypeDef &a, const DirectControlTypeDef &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(DirectControlTypeDef)
