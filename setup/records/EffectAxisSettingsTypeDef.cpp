/*
 * Maps one axis block of the device's effect record to fixed little-endian byte offsets. encode
 * writes each field at its offset into a zeroed 128-byte array, and decode reads the same offsets
 * from a buffer that may be short. Equality compares the encoded bytes, so the two stay consistent
 * with what the device receives.
 */
#include "EffectAxisSettingsTypeDef.h"

#include "LittleEndianReader.h"
#include "LittleEndianWriter.h"

namespace {

// Byte offsets within the block. Each u16 takes two bytes, so 4, 6 and 8 are the high bytes of the
// fields before them, and max_force fills bytes 9..12.
constexpr std::size_t TOTAL_EFFECT_SCALE = 0;
constexpr std::size_t SOFT_STOP_STRENGTH = 1;
constexpr std::size_t SOFT_STOP_RANGE = 2;
constexpr std::size_t STATIC_DAMPENING = 3;
constexpr std::size_t DYNAMIC_DAMPENING = 5;
constexpr std::size_t MOTION_RANGE = 7;
constexpr std::size_t MAX_FORCE = 9;
constexpr std::size_t SOFT_STOP_DAMPENING = 14;

static_assert(MAX_FORCE + sizeof(float) < SOFT_STOP_DAMPENING, "byte 13 stays reserved");
// The last field ends at byte 15, so bytes 16..127 stay zero in every encoded block.
static_assert(SOFT_STOP_DAMPENING + sizeof(uint16_t) <= EffectAxisSettingsTypeDef::SIZE);

} // namespace

std::array<uint8_t, EffectAxisSettingsTypeDef::SIZE> EffectAxisSettingsTypeDef::encode() const
{
    std::array<uint8_t, SIZE> block{};
    LittleEndianWriter out(block.data(), block.size());
    out.u8(TOTAL_EFFECT_SCALE, total_effect_scale);
    out.u8(SOFT_STOP_STRENGTH, soft_stop_strength);
    out.u8(SOFT_STOP_RANGE, soft_stop_range);
    out.u16(STATIC_DAMPENING, static_dampening);
    out.u16(DYNAMIC_DAMPENING, dynamic_dampening);
    out.u16(MOTION_RANGE, motion_range);
    out.f32(MAX_FORCE, max_force);
    out.u16(SOFT_STOP_DAMPENING, soft_stop_dampening);
    return block;
}

EffectAxisSettingsTypeDef EffectAxisSettingsTypeDef::decode(const uint8_t *data, std::size_t length)
{
    const LittleEndianReader in(data, length);
    EffectAxisSettingsTypeDef axis;
    axis.total_effect_scale = in.u8(TOTAL_EFFECT_SCALE);
    axis.soft_stop_strength = in.u8(SOFT_STOP_STRENGTH);
    axis.soft_stop_range = in.u8(SOFT_STOP_RANGE);
    axis.static_dampening = in.u16(STATIC_DAMPENING);
    axis.dynamic_dampening = in.u16(DYNAMIC_DAMPENING);
    axis.motion_range = in.u16(MOTION_RANGE);
    axis.max_force = in.f32(MAX_FORCE);
    // The same offset table drives both directions, so changing an offset moves the field in
    // encode and decode alike.
    axis.soft_stop_dampening = in.u16(SOFT_STOP_DAMPENING);
    return axis;
}

bool EffectAxisSettingsTypeDef::operator==(const EffectAxisSettingsTypeDef &other) const
{
    // Comparing encoded bytes rather than fields means max_force is compared in its stored byte
    // form, not with float ==.
    return encode() == other.encode();
}
