/*
 * Fills one axis, and the whole four-axis settings, from Qt JSON objects. Each record or axis
 * whose key holds no object is reset rather than kept. That is how a record left out on save
 * because it was inactive returns to its defaults. AXIS_KEYS supplies the key for each index
 * passed to axis(i).
 */
#include "AxisEffectsSettings.h"
#include "EffectsSettings.h"

namespace {

// Reads the record stored under `key`, or resets it when the key holds no object: a record that
// was inactive when saved is not stored, so it comes back reset.
template <typename Record>
void readRecord(Record &record, const QJsonObject &json, QLatin1String key)
{
    const QJsonValue value = json.value(key);
    if (value.isObject())
        record.fromJson(value.toObject());
    else
        record.reset();
}

// Entry i is the key under which axis(i) is stored.
const QLatin1String AXIS_KEYS[EffectsSettings::axisCount] = {
    QLatin1String("ailerons"), QLatin1String("elevator"), QLatin1String("rudder"),
    QLatin1String("throttle_collective")};

} // namespace

void AxisEffectsSettings::fromJson(const QJsonObject &json)
{
    // Each record is looked up by name, so this member order need not match the order of keys in
    // the stored text.
    readRecord(airflowSpring, json, QLatin1String("airflow_spring"));
    readRecord(simpleSpring, json, QLatin1String("simple_spring"));
    readRecord(elevatorWeight, json, QLatin1String("elevator_weight"));
    readRecord(aoaShaker, json, QLatin1String("aoa_shaker"));
    readRecord(gearShaker, json, QLatin1String("gear_shaker"));
    readRecord(flapsShaker, json, QLatin1String("flaps_shaker"));
    readRecord(airbrakeShaker, json, QLatin1String("airbrake_shaker"));
    readRecord(onGroundShaker, json, QLatin1String("on_ground_shaker"));
    readRecord(landingJolt, json, QLatin1String("landing_jolt"));
    readRecord(il2Shaker, json, QLatin1String("il2_shaker"));
    readRecord(directX, json, QLatin1String("direct_x"));
    readRecord(condorShaker, json, QLatin1String("condor_shaker"));
    readRecord(smartDamper, json, QLatin1String("smart_damper"));
    readRecord(gForceSpring, json, QLatin1String("g_force_spring"));
    readRecord(aoaSpring, json, QLatin1String("aoa_spring"));
}

void EffectsSettings::fromJson(const QJsonObject &json)
{
    // Applies the same read-or-reset rule as readRecord to each axis, selected by index.
    for (int i = 0; i < axisCount; ++i) {
        const QJsonValue value = json.value(AXIS_KEYS[i]);
        if (value.isObject())
            axis(i).fromJson(value.toObject());
        else
            axis(i).reset();
    }
}
