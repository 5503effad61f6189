/*
 * Turns one axis's settings into a fixed block of little-endian bytes and back, with each field at
 * its own offset. encode writes into a zeroed array through LittleEndianWriter, so bytes that no
 * field covers stay zero. decode reads the same offsets through LittleEndianReader. Equality is
 * defined on the encoded bytes.
 */
#include "HardwareAxisSettingsTypeDef.h"

#include "LittleEndianReader.h"
#include "LittleEndianWriter.h"

namespace {

constexpr std::size_t ENCODER_DIRECTION = 0;
constexpr std::size_t FORCE_DIRECTION = 1;
constexpr std::size_t POLE_PAIR = 2;
constexpr std::size_t ENCODER_CPR = 3;
// The CPR value takes bytes 3 and 4. p_gain starts at 7 and i_gain at 11, so the last field ends
// at byte 15, well inside the 128-byte block.
constexpr std::size_t P_GAIN = 7;
constexpr std::size_t I_GAIN = 11;

static_assert(ENCODER_CPR + sizeof(uint16_t) < P_GAIN, "bytes 5 and 6 stay reserved");
static_assert(I_GAIN + sizeof(float) <= HardwareAxisSettingsTypeDef::SIZE);

} // namespace

std::array<uint8_t, HardwareAxisSettingsTypeDef::SIZE> HardwareAxisSettingsTypeDef::encode() const
{
    std::array<uint8_t, SIZE> block{};
    LittleEndianWriter out(block.data(), block.size());
    out.i8(ENCODER_DIRECTION, encoder_direction);
    out.i8(FORCE_DIRECTION, force_direction);
    out.u8(POLE_PAIR, pole_pair);
    out.u16(ENCODER_CPR, encoder_CPR);
    out.f32(P_GAIN, p_gain);
    out.f32(I_GAIN, i_gain);
    return block;
}

HardwareAxisSettingsTypeDef HardwareAxisSettingsTypeDef::decode(const uint8_t *data,
                                                                std::size_t length)
{
    const LittleEndianReader in(data, length);
    HardwareAxisSettingsTypeDef axis;
    axis.encoder_direction = in.i8(ENCODER_DIRECTION);
    axis.force_direction = in.i8(FORCE_DIRECTION);
    axis.pole_pair = in.u8(POLE_PAIR);
    axis.encoder_CPR = in.u16(ENCODER_CPR);
    axis.p_gain = in.f32(P_GAIN);
    axis.i_gain = in.f32(I_GAIN);
    return axis;
}

bool HardwareAxisSettingsTypeDef::operator==(const HardwareAxisSettingsTypeDef &other) const
{
    return encode() == other.encode();
}
