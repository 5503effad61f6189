// Arbitrary bytes as a profile file: reading never crashes, every number read back is finite,
// and a profile written after reading reads back to the same document.
#include "EffectsProfile.h"
#include "EffectsProfileDocument.h"

#include <QJsonArray>
#include <cmath>
#include <cstdlib>

namespace {

void requireFinite(const QJsonValue &value)
{
    if (value.isDouble() && !std::isfinite(value.toDouble()))
        std::abort();
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            requireFinite(it.value());
    }
    if (value.isArray()) {
        for (const QJsonValue &element : value.toArray())
            requireFinite(element);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    EffectsProfile profile;
    EffectsProfileDocument::read(bytes, profile);
    const int source = profile.metadata.flightDataSource;
    if (source < 0 || source > 5)
        std::abort();
    for (int axis = 0; axis < EffectsSettings::axisCount; ++axis) {
        if (profile.effects.axis(axis).landingJolt.effectTime < 0)
            std::abort();
    }
    requireFinite(profile.toJson());

    const QByteArray written = EffectsProfileDocument::write(profile);
    EffectsProfile again;
    EffectsProfileDocument::read(written, again);
    if (EffectsProfileDocument::write(again) != written)
        std::abort();
    return 0;
}
