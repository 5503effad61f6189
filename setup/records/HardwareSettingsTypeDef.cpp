/*
 * Lays out the 512-byte hardware record: single bytes and small arrays at fixed offsets in the
 * first 256 bytes, then two 128-byte axis blocks from byte 256. encode fills a zeroed buffer
 * through LittleEndianWriter and places each axis block with RecordBlocks. decode reads the same
 * offsets back and hands each axis block to the axis decoder. The static_asserts tie each array's
 * end to the next field's start, so changing a count without moving the offsets after it stops the
 * build.
 */
#include "HardwareSettingsTypeDef.h"

#include "LittleEndianReader.h"
#include "LittleEndianWriter.h"
#include "RecordBlocks.h"

namespace {

constexpr std::size_t FORCE_ENABLE = 0;
constexpr std::size_t DEBUG_FORCES = 1;
constexpr std::size_t CALIBRATION_MODE = 3;
constexpr std::size_t AMPLIFIER_GAIN = 4;
constexpr std::size_t SPI_MODE = 5;
constexpr std::size_t GPIO_MODE = 6;
constexpr std::size_t BUTTON_MODE = 16;
constexpr std::size_t POWER_LIMIT = 48;
constexpr std::size_t BRAKING_LIMIT = 49;
constexpr std::size_t CALIBRATION_MAGNITUDE = 50;
constexpr std::size_t CALIBRATION_SPEED = 51;
constexpr std::size_t CALIBRATION_CURRENT = 52;
constexpr std::size_t ANALOG_BUTTON_LOW = 59;
constexpr std::size_t ANALOG_BUTTON_HIGH = 62;
constexpr std::size_t POSITION_SMOOTHING = 65;
constexpr std::size_t SPEED_SAMPLE_BUFFER_SIZE = 66;
constexpr std::size_t ANALOG_LOWER_DEAD_ZONE = 67;
constexpr std::size_t ANALOG_UPPER_DEAD_ZONE = 73;
constexpr std::size_t ANALOG_SMOOTHING = 79;
constexpr std::size_t ANALOG_INVERT = 82;
// Bytes 2, 53 to 58 and 85 to 255 belong to no field, so encode leaves them zero.
constexpr std::size_t FIRST_AXIS = 256;

using Record = HardwareSettingsTypeDef;
static_assert(GPIO_MODE + Record::GPIO_COUNT == BUTTON_MODE);
static_assert(BUTTON_MODE + Record::BUTTON_COUNT == POWER_LIMIT);
static_assert(CALIBRATION_CURRENT + 1 < ANALOG_BUTTON_LOW, "bytes 53 to 58 stay reserved");
static_assert(ANALOG_BUTTON_LOW + Record::ANALOG_AXIS_COUNT == ANALOG_BUTTON_HIGH);
static_assert(ANALOG_BUTTON_HIGH + Record::ANALOG_AXIS_COUNT == POSITION_SMOOTHING);
static_assert(ANALOG_LOWER_DEAD_ZONE + 2 * Record::ANALOG_AXIS_COUNT == ANALOG_UPPER_DEAD_ZONE);
static_assert(ANALOG_UPPER_DEAD_ZONE + 2 * Record::ANALOG_AXIS_COUNT == ANALOG_SMOOTHING);
static_assert(ANALOG_SMOOTHING + Record::ANALOG_AXIS_COUNT == ANALOG_INVERT);
static_assert(ANALOG_INVERT + Record::ANALOG_AXIS_COUNT <= FIRST_AXIS);
static_assert(FIRST_AXIS + Record::AXIS_COUNT * HardwareAxisSettingsTypeDef::SIZE == Record::SIZE);

// Index 0 gives byte 256 and index 1 gives 384, and the second block ends at 512, the record size.
// The index is not checked here; both callers loop below AXIS_COUNT.
constexpr std::size_t axisOffset(int index)
{
    return FIRST_AXIS + std::size_t(index) * HardwareAxisSettingsTypeDef::SIZE;
}

// One-byte elements go to consecutive bytes, and any wider element is written as a 16-bit value
// two bytes apart. For analog_lower_dead_zone at 67, the three values take bytes 67–68, 69–70 and
// 71–72.
template <typename T, std::size_t N>
void writeArray(LittleEndianWriter &out, std::size_t offset, const std::array<T, N> &values)
{
    for (std::size_t i = 0; i < N; ++i) {
        if constexpr (sizeof(T) == 1)
            out.u8(offset + i, values[i]);
        else
            out.u16(offset + 2 * i, values[i]);
    }
}

// Reads each element back from the position writeArray gives it.
template <typename T, std::size_t N>
void readArray(const LittleEndianReader &in, std::size_t offset, std::array<T, N> &values)
{
    for (std::size_t i = 0; i < N; ++i) {
        if constexpr (sizeof(T) == 1)
            values[i] = in.u8(offset + i);
        else
            values[i] = in.u16(offset + 2 * i);
    }
}

} // namespace

std::array<uint8_t, HardwareSettingsTypeDef::SIZE> HardwareSettingsTypeDef::encode() const
{
    // The buffer is value-initialised, so reserved bytes go out as zero.
    std::array<uint8_t, SIZE> bytes{};
    LittleEndianWriter out(bytes.data(), bytes.size());
    out.u8(FORCE_ENABLE, force_enable);
    out.u8(DEBUG_FORCES, debug_forces);
    out.u8(CALIBRATION_MODE, calibration_mode);
    out.u8(AMPLIFIER_GAIN, amplifier_gain);
    out.u8(SPI_MODE, spi_mode);
    writeArray(out, GPIO_MODE, gpio_mode);
    writeArray(out, BUTTON_MODE, button_mode);
    out.u8(POWER_LIMIT, power_limit);
    out.u8(BRAKING_LIMIT, braking_limit);
    out.u8(CALIBRATION_MAGNITUDE, calibration_magnitude);
    out.u8(CALIBRATION_SPEED, calibration_speed);
    out.u8(CALIBRATION_CURRENT, calibration_current);
    writeArray(out, ANALOG_BUTTON_LOW, analog_button_low);
    writeArray(out, ANALOG_BUTTON_HIGH, analog_button_high);
    out.u8(POSITION_SMOOTHING, position_smoothing);
    out.u8(SPEED_SAMPLE_BUFFER_SIZE, speed_sample_buffer_size);
    writeArray(out, ANALOG_LOWER_DEAD_ZONE, analog_lower_dead_zone);
    writeArray(out, ANALOG_UPPER_DEAD_ZONE, analog_upper_dead_zone);
    writeArray(out, ANALOG_SMOOTHING, analog_smoothing);
    writeArray(out, ANALOG_INVERT, analog_invert);
    // Each axis block is encoded on its own and copied into place. Offsets 256 and 384 both fit,
    // so the clamp inside RecordBlocks::place leaves them as they are.
    for (int i = 0; i < AXIS_COUNT; ++i)
        RecordBlocks::place(bytes, axisOffset(i), axis[i]);
    return bytes;
}

HardwareSettingsTypeDef HardwareSettingsTypeDef::decode(const uint8_t *data, std::size_t length)
{
    const LittleEndianReader in(data, length);
    HardwareSettingsTypeDef s;
    s.force_enable = in.u8(FORCE_ENABLE);
    s.debug_forces = in.u8(DEBUG_FORCES);
    s.calibration_mode = in.u8(CALIBRATION_MODE);
    s.amplifier_gain = in.u8(AMPLIFIER_GAIN);
    s.spi_mode = in.u8(SPI_MODE);
    readArray(in, GPIO_MODE, s.gpio_mode);
    readArray(in, BUTTON_MODE, s.button_mode);
    s.power_limit = in.u8(POWER_LIMIT);
    s.braking_limit = in.u8(BRAKING_LIMIT);
    s.calibration_magnitude = in.u8(CALIBRATION_MAGNITUDE);
    s.calibration_speed = in.u8(CALIBRATION_SPEED);
    s.calibration_current = in.u8(CALIBRATION_CURRENT);
    readArray(in, ANALOG_BUTTON_LOW, s.analog_button_low);
    readArray(in, ANALOG_BUTTON_HIGH, s.analog_button_high);
    s.position_smoothing = in.u8(POSITION_SMOOTHING);
    s.speed_sample_buffer_size = in.u8(SPEED_SAMPLE_BUFFER_SIZE);
    readArray(in, ANALOG_LOWER_DEAD_ZONE, s.analog_lower_dead_zone);
    readArray(in, ANALOG_UPPER_DEAD_ZONE, s.analog_upper_dead_zone);
    readArray(in, ANALOG_SMOOTHING, s.analog_smoothing);
    readArray(in, ANALOG_INVERT, s.analog_invert);
    // Axis blocks are read from the raw buffer, not through the reader, so a short record gives
    // the first block only the bytes that reach it and the second block none. With 300 bytes, axis
    // 0 decodes from 44 bytes and axis 1 decodes as if empty.
    for (int i = 0; i < AXIS_COUNT; ++i)
        s.axis[i] = RecordBlocks::read<HardwareAxisSettingsTypeDef>(data, length, axisOffset(i));
    return s;
}

bool HardwareSettingsTypeDef::operator==(const HardwareSettingsTypeDef &other) const
{
    // Two records count as equal exactly when they encode to identical bytes.
    return encode() == other.encode();
}
