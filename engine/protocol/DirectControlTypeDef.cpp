/*
 * Reads and writes the 48-byte direct control payload of six float pairs through one table that
 * pairs each member pointer with its byte offset. decode, encode and operator== all walk that
 * table, so adding a pair takes one table row and its offset constant. A short buffer decodes its
 * missing bytes as zero, and on encode any field that would not fit is left unwritten.
 */
#include "DirectControlTypeDef.h"

#include "LittleEndianReader.h"
#include "LittleEndianWriter.h"

// Only the last pair is checked here: it must end exactly at SIZE.
static_assert(DirectControlTypeDef::POSITION_BIAS_OFFSET + 8 == DirectControlTypeDef::SIZE);

namespace {

using Pair = std::array<float, 2>;
using Field = Pair DirectControlTypeDef::*;

struct FieldAt
{
    Field field;
    std::size_t offset;
};

// Element i of each pair lies at offset + 4 * i; for example, axis_force for axis 1 starts at byte
// 12.
constexpr FieldAt FIELDS[] = {
    {&DirectControlTypeDef::spring_gain, DirectControlTypeDef::SPRING_GAIN_OFFSET},
    {&DirectControlTypeDef::axis_force, DirectControlTypeDef::AXIS_FORCE_OFFSET},
    {&DirectControlTypeDef::vibration, DirectControlTypeDef::VIBRATION_OFFSET},
    {&DirectControlTypeDef::static_damper_gain, DirectControlTypeDef::STATIC_DAMPER_GAIN_OFFSET},
    {&DirectControlTypeDef::dynamic_damper_gain, DirectControlTypeDef::DYNAMIC_DAMPER_GAIN_OFFSET},
    {&DirectControlTypeDef::position_bias, DirectControlTypeDef::POSITION_BIAS_OFFSET},
};

} // namespace

DirectControlTypeDef DirectControlTypeDef::decode(const uint8_t *payload, std::size_t length)
{
    const LittleEndianReader reader(payload, length);
    DirectControlTypeDef record;
    for (const FieldAt &at : FIELDS) {
        for (std::size_t i = 0; i < 2; ++i)
            (record.*at.field)[i] = reader.f32(at.offset + 4 * i);
    }
    return record;
}

void DirectControlTypeDef::encode(uint8_t *payload, std::size_t length) const
{
    LittleEndianWriter writer(payload, length);
    for (const FieldAt &at : FIELDS) {
        for (std::size_t i = 0; i < 2; ++i)
            writer.f32(at.offset + 4 * i, (this->*at.field)[i]);
    }
}

// Compares whole pairs as floats, so a pair that holds a NaN never equals anything, itself
// included.
bool operator==(const DirectControlTypeDef &a, const DirectControlTypeDef &b)
{
    for (const FieldAt &at : FIELDS) {
        if (a.*at.field != b.*at.field)
            return false;
    }
    return true;
}
