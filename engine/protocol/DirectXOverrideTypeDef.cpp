/*
 * Reads and writes the 24-byte DirectX override payload of three float pairs through one table of
 * member pointers and offsets, which decode, encode and operator== share. Loading the file also
 * registers the record with Qt's meta-type system so it can travel through queued signal
 * connections. A short buffer decodes its missing bytes as zero, and fields that would not fit are
 * left unwritten.
 */
#include "DirectXOverrideTypeDef.h"

#include "LittleEndianReader.h"
#include "LittleEndianWriter.h"

static_assert(DirectXOverrideTypeDef::PERIODIC_STRENGTH_OFFSET + 8 == DirectXOverrideTypeDef::SIZE);

namespace {

// The engine's per-device override slots receive this record through queued connections.
const bool metaTypeRegistered = [] {
    qRegisterMetaType<DirectXOverrideTypeDef>("DirectXOverrideTypeDef");
    return true;
}();

using Pair = std::array<float, 2>;
using Field = Pair DirectXOverrideTypeDef::*;

struct FieldAt
{
    Field field;
    std::size_t offset;
};

// Offsets step by 8, one float pair each; for example, spring_strength for axis 1 starts at byte
// 12.
constexpr FieldAt FIELDS[] = {
    {&DirectXOverrideTypeDef::trimmer_strength, DirectXOverrideTypeDef::TRIMMER_STRENGTH_OFFSET},
    {&DirectXOverrideTypeDef::spring_strength, DirectXOverrideTypeDef::SPRING_STRENGTH_OFFSET},
    {&DirectXOverrideTypeDef::periodic_strength, DirectXOverrideTypeDef::PERIODIC_STRENGTH_OFFSET},
};

} // namespace

DirectXOverrideTypeDef DirectXOverrideTypeDef::decode(const uint8_t *payload, std::size_t length)
{
    const LittleEndianReader reader(payload, length);
    DirectXOverrideTypeDef record;
    for (const FieldAt &at : FIELDS) {
        for (std::size_t i = 0; i < 2; ++i)
            (record.*at.field)[i] = reader.f32(at.offset + 4 * i);
    }
    return record;
}

void DirectXOverrideTypeDef::encode(uint8_t *payload, std::size_t length) const
{
    LittleEndianWriter writer(payload, length);
    for (const FieldAt &at : FIELDS) {
        for (std::size_t i = 0; i < 2; ++i)
            writer.f32(at.offset + 4 * i, (this->*at.field)[i]);
    }
}

bool operator==(const DirectXOverrideTypeDef &a, const DirectXOverrideTypeDef &b)
{
    for (const FieldAt &at : FIELDS) {
        if (a.*at.field != b.*at.field)
            return false;
    }
    return true;
}
