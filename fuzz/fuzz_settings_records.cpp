// Settings records read from a device: any answer, of any length, decodes without reading past it,
// and what it decodes to survives an encode and decode unchanged.
#include "EffectSettingsTypeDef.h"
#include "HardwareSettingsTypeDef.h"

#include <cstdlib>

template <typename Record>
static void roundTrip(const uint8_t *data, std::size_t size)
{
    const Record decoded = Record::decode(data, size);
    const auto bytes = decoded.encode();
    if (!(Record::decode(bytes.data(), bytes.size()) == decoded))
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    roundTrip<EffectSettingsTypeDef>(data, size);
    roundTrip<HardwareSettingsTypeDef>(data, size);
    return 0;
}
