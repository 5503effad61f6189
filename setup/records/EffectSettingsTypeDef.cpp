/*
 * Lays out the 384-byte device effect record. A 128-byte leading block holds four global bytes,
 * and two axis blocks follow, delegated to EffectAxisSettingsTypeDef through RecordBlocks. encode
 * and decode share the offsets, and equality compares the encoded bytes.
 */
#include "EffectSettingsTypeDef.h"

#include "LittleEndianReader.h"
#include "LittleEndianWriter.h"
#include "RecordBlocks.h"

namespace {

constexpr std::size_t INVERT_CONSTANT_FORCE = 0;
constexpr std::size_t DIRECT_X_SPRING_STRENGTH = 1;
constexpr std::size_t DIRECT_X_CONSTANT_STRENGTH = 2;
constexpr std::size_t DIRECT_X_PERIODIC_STRENGTH = 3;
// The leading block and the two axis blocks are all one axis block long.
constexpr std::size_t FIRST_AXIS = EffectAxisSettingsTypeDef::SIZE;

// The leading block plus the axis blocks fill the record exactly: 128 + 2·128 = 384, so the last
// axis ends at the record's end.
static_assert(FIRST_AXIS + EffectSettingsTypeDef::AXIS_COUNT * EffectAxisSettingsTypeDef::SIZE ==
              EffectSettingsTypeDef::SIZE);
// The global fields fit in the leading block, whose bytes 4..127 stay zero.
static_assert(DIRECT_X_PERIODIC_STRENGTH < FIRST_AXIS);

// E.g. axis 0 starts at 128 and axis 1 at 256.
constexpr std::size_t axisOffset(int index)
{
    return FIRST_AXIS + std::size_t(index) * EffectAxisSettingsTypeDef::SIZE;
}

} // namespace

std::array<uint8_t, EffectSettingsTypeDef::SIZE> EffectSettingsTypeDef::encode() const
{
    std::array<uint8_t, SIZE> bytes{};
    LittleEndianWriter out(bytes.data(), bytes.size());
    // The inversion flag is the one signed byte; it is written and read as i8.
    out.i8(INVERT_CONSTANT_FORCE, invert_constant_force);
    out.u8(DIRECT_X_SPRING_STRENGTH, direct_x_spring_strength);
    out.u8(DIRECT_X_CONSTANT_STRENGTH, direct_x_constant_strength);
    out.u8(DIRECT_X_PERIODIC_STRENGTH, direct_x_periodic_strength);
    for (int i = 0; i < AXIS_COUNT; ++i)
        RecordBlocks::place(bytes, axisOffset(i), axis[i]);
    return bytes;
}

EffectSettingsTypeDef EffectSettingsTypeDef::decode(const uint8_t *data, std::size_t length)
{
    const LittleEndianReader in(data, length);
    EffectSettingsTypeDef settings;
    settings.invert_constant_force = in.i8(INVERT_CONSTANT_FORCE);
    settings.direct_x_spring_strength = in.u8(DIRECT_X_SPRING_STRENGTH);
    settings.direct_x_constant_strength = in.u8(DIRECT_X_CONSTANT_STRENGTH);
    settings.direct_x_periodic_strength = in.u8(DIRECT_X_PERIODIC_STRENGTH);
    // Each axis block is read at its offset in the whole answer. An answer shorter than 384 bytes
    // leaves the later axes partly or wholly zero.
    for (int i = 0; i < AXIS_COUNT; ++i)
        settings.axis[i] =
            RecordBlocks::read<EffectAxisSettingsTypeDef>(data, length, axisOffset(i));
    return settings;
}

bool EffectSettingsTypeDef::operator==(const EffectSettingsTypeDef &other) const
{
    // Records are equal when they encode to the same 384 bytes. Reserved bytes of a received
    // answer are dropped by decode and never affect the comparison.
    return encode() == other.encode();
}
