/*
 * Maps a telemetry source to the effect types it supports. A common set is built once, and each
 * source gets a copy with some effects removed; both are held in function-local statics indexed by
 * the source number. supportedEffectsForSource guards the index and returns a copy of the chosen
 * set.
 */
#include "SupportedEffects.h"

#include <initializer_list>

namespace {

using Effects = QSet<EffectsProfile::EffectType>;

// Must equal the number of entries in sets; any index at or past it falls back to the no-source
// entry.
constexpr int sourceCount = 6;

// Takes effects by value, so the shared set stays intact and each source gets its own copy;
// removing a type that is absent does nothing.
Effects without(Effects effects, std::initializer_list<EffectsProfile::EffectType> missing)
{
    for (EffectsProfile::EffectType type : missing)
        effects.remove(type);
    return effects;
}

// Built once and never changed, indexed by Telemetry::Source.
const Effects &supportedEffects(int source)
{
    using E = EffectsProfile;
    // Everything the calculators compute, with DirectX and the damper; not the IL-2 and Condor
    // shakers, which are stored but never computed.
    static const Effects all = {
        E::EFFECT_TYPE_NATURAL_AIRFLOW,
        E::EFFECT_TYPE_SIMPLE_SPRING,
        E::EFFECT_TYPE_ELEVATOR_WEIGHT,
        E::EFFECT_TYPE_DIRECT_X_FFB,
        E::EFFECT_TYPE_LANDING_JOLT,
        E::EFFECT_TYPE_AOA_SHAKER,
        E::EFFECT_TYPE_EXTENDED_GEAR_SHAKER,
        E::EFFECT_TYPE_EXTENDED_FLAPS_SHAKER,
        E::EFFECT_TYPE_EXTENDED_AIRBRAKES_SHAKER,
        E::EFFECT_TYPE_ON_GROUND_ROLLING_SHAKER,
        E::EFFECT_TYPE_SMART_DAMPER,
        E::EFFECT_TYPE_G_FORCE_SPRING,
        E::EFFECT_TYPE_AOA_SPRING,
    };
    // Built on the first call and never rebuilt; the entry order must follow the Telemetry::Source
    // numbering, because the source value indexes this array.
    static const Effects sets[sourceCount] = {
        all,
        without(all, {E::EFFECT_TYPE_DIRECT_X_FFB}),
        all,
        all,
        without(all, {E::EFFECT_TYPE_LANDING_JOLT, E::EFFECT_TYPE_ON_GROUND_ROLLING_SHAKER}),
        without(all, {E::EFFECT_TYPE_LANDING_JOLT, E::EFFECT_TYPE_EXTENDED_GEAR_SHAKER,
                      E::EFFECT_TYPE_EXTENDED_AIRBRAKES_SHAKER,
                      E::EFFECT_TYPE_ON_GROUND_ROLLING_SHAKER}),
    };
    return sets[source];
}

} // namespace

QSet<EffectsProfile::EffectType> supportedEffectsForSource(Telemetry::Source source)
{
    const int index = int(source);
    // A negative source, or one at or past sourceCount, is replaced with TELEMETRY_SOURCE_NONE
    // before indexing.
    return supportedEffects(index >= 0 && index < sourceCount ? index
                                                              : Telemetry::TELEMETRY_SOURCE_NONE);
}
