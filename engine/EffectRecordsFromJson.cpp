/*
 * Implements each record's fromJson on Qt JSON objects. A derived record first calls its base
 * fromJson, then reads its own keys, with a default for any key that is absent. Nested ranges go
 * through readRange, which resets a range whose key holds no object. A spring's curve is read only
 * when an array is present. EffectsProfileDocument falls back to this path when its own tree
 * cannot parse the text. The keys and defaults here must therefore stay equal to
 * EffectRecordReader's.
 */
#include "AirflowSpringSettings.h"
#include "AoAShakerSettings.h"
#include "CondorShakerSettings.h"
#include "DirectXSettings.h"
#include "GenericShakerSettings.h"
#include "JsonFields.h"
#include "LandingJoltSettings.h"
#include "SimpleEffectSettings.h"
#include "SimpleSpringSettings.h"
#include "SmartDampeningSettings.h"

#include <QJsonArray>

using namespace JsonFields;

namespace {

// A range stored under `key`, or a reset range when the key holds no object.
void readRange(EffectRange &range, const QJsonObject &json, QLatin1String key)
{
    // Any value that is not an object counts as absent.
    const QJsonValue value = json.value(key);
    if (value.isObject())
        range.fromJson(value.toObject());
    else
        range.reset();
}

} // namespace

void SimpleEffectSettings::fromJson(const QJsonObject &json)
{
    // Missing keys give an inactive record with zero strength.
    active = readBool(json, QLatin1String("active"), false);
    totalEffectStrength = readFloat(json, QLatin1String("total_effect_strength"), 0);
}

void AirflowSpringSettings::fromJson(const QJsonObject &json)
{
    SimpleEffectSettings::fromJson(json);
    // Defaults are 500 and 1000. Both are read before setAttenuationAirspeeds receives them as a
    // pair.
    const float start = readFloat(json, QLatin1String("attenuation_start_airspeed"), 500);
    const float end = readFloat(json, QLatin1String("attenuation_end_airspeed"), 1000);
    setAttenuationAirspeeds(start, end);
    airspeedForce = readFloat(json, QLatin1String("airspeed_force"), 0);
    thrustForce = readFloat(json, QLatin1String("thrust_force"), 0);
    attenuationStrength = readFloat(json, QLatin1String("attenuation_strength"), 0);
    localAoaInfluenceStrength = readFloat(json, QLatin1String("local_aoa_influence_strength"), 0);
}

void SimpleSpringSettings::fromJson(const QJsonObject &json)
{
    SimpleEffectSettings::fromJson(json);
    // Without a curve array, the curve keeps its current points and its initialized flag.
    const QJsonValue value = json.value(QLatin1String("curve"));
    if (value.isArray())
        curve.fromJson(value.toArray());
}

void GenericShakerSettings::fromJson(const QJsonObject &json)
{
    SimpleEffectSettings::fromJson(json);
    // Both ranges are reset when their keys hold no object.
    readRange(speed, json, QLatin1String("speed"));
    readRange(frequency, json, QLatin1String("frequency"));
}

void AoAShakerSettings::fromJson(const QJsonObject &json)
{
    GenericShakerSettings::fromJson(json);
    // The angle-of-attack range is read after all the generic shaker fields.
    readRange(aoa, json, QLatin1String("aoa"));
}

void LandingJoltSettings::fromJson(const QJsonObject &json)
{
    GenericShakerSettings::fromJson(json);
    // A negative time would keep the jolt shaking without end.
    effectTime = qMax(0, readWholeNumber(json, QLatin1String("effect_time"), 250));
}

void DirectXSettings::fromJson(const QJsonObject &json)
{
    SimpleEffectSettings::fromJson(json);
    // All three default to zero.
    trimmer = readFloat(json, QLatin1String("trimmer"), 0);
    force = readFloat(json, QLatin1String("force"), 0);
    periodic = readFloat(json, QLatin1String("periodic"), 0);
}

void CondorShakerSettings::fromJson(const QJsonObject &json)
{
    SimpleEffectSettings::fromJson(json);
    readRange(frequency, json, QLatin1String("frequency"));
}

void SmartDampeningSettings::fromJson(const QJsonObject &json)
{
    SimpleEffectSettings::fromJson(json);
    // Both dampening values default to zero.
    staticDampening = readFloat(json, QLatin1String("static_dampening"), 0);
    dynamicDampening = readFloat(json, QLatin1String("dynamic_dampening"), 0);
}
