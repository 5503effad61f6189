/*
 * Describes each record's keys as calls on a generic Out that offers number, integer, boolean,
 * string, object and objectArray. One template therefore serves both output forms. Nested ranges,
 * curves, records and axes go through object or objectArray callbacks, which hand over a nested
 * writer. A derived record writes its base fields inline alongside its own. The profile descends
 * from effects to the four axes, then to each active record.
 */
#pragma once

#include "EffectsProfile.h"
#include "JsonFields.h"

// The stored fields of every settings record, written to a JsonObjectOut (the records' toJson)
// or an IndentedJsonOut (the profile text). Each list is in ascending key order, the order in
// which the profile text holds the keys.
namespace EffectRecordFields {

template <typename Out> void write(const EffectRange &range, Out &out)
{
    out.number(QLatin1String("exp"), range.exp);
    out.number(QLatin1String("max"), range.max);
    out.number(QLatin1String("min"), range.min);
}

template <typename Out> void write(const CurvePoint &point, Out &out)
{
    out.number(QLatin1String("in"), point.in);
    out.number(QLatin1String("out"), point.out);
}

// The lambda takes auto& because each Out type hands its own nested writer type to the callback.
template <typename Out> void writeRange(QLatin1String key, const EffectRange &range, Out &out)
{
    out.object(key, [&](auto &fields) { write(range, fields); });
}

// Always writes pointCount entries, one for each index 0..pointCount-1 of curve.points.
template <typename Out> void writeCurve(const PointCurve &curve, Out &out)
{
    out.objectArray(QLatin1String("curve"), PointCurve::pointCount,
                    [&](int i, auto &fields) { write(curve.points[i], fields); });
}

// active and total_effect_strength are split into two helpers so a derived record can place its
// own keys between them and keep the keys sorted.
template <typename Out> void writeActive(const SimpleEffectSettings &record, Out &out)
{
    out.boolean(QLatin1String("active"), record.active);
}

template <typename Out> void writeStrength(const SimpleEffectSettings &record, Out &out)
{
    out.number(QLatin1String("total_effect_strength"), record.totalEffectStrength);
}

template <typename Out> void write(const SimpleEffectSettings &record, Out &out)
{
    writeActive(record, out);
    writeStrength(record, out);
}

template <typename Out> void write(const AirflowSpringSettings &record, Out &out)
{
    writeActive(record, out);
    out.number(QLatin1String("airspeed_force"), record.airspeedForce);
    out.number(QLatin1String("attenuation_end_airspeed"), record.attenuationEndAirspeed);
    out.number(QLatin1String("attenuation_start_airspeed"), record.attenuationStartAirspeed);
    out.number(QLatin1String("attenuation_strength"), record.attenuationStrength);
    out.number(QLatin1String("local_aoa_influence_strength"), record.localAoaInfluenceStrength);
    out.number(QLatin1String("thrust_force"), record.thrustForce);
    writeStrength(record, out);
}

template <typename Out> void write(const SimpleSpringSettings &record, Out &out)
{
    writeActive(record, out);
    // A curve that was never loaded is left out. Reading the text back then leaves the record's
    // curve untouched, instead of filling it with default points.
    if (record.curve.initialized)
        writeCurve(record.curve, out);
    writeStrength(record, out);
}

template <typename Out> void write(const GenericShakerSettings &record, Out &out)
{
    writeActive(record, out);
    writeRange(QLatin1String("frequency"), record.frequency, out);
    writeRange(QLatin1String("speed"), record.speed, out);
    writeStrength(record, out);
}

// Repeats the generic shaker's keys instead of calling its writer, because aoa must come before
// frequency and speed.
template <typename Out> void write(const AoAShakerSettings &record, Out &out)
{
    writeActive(record, out);
    writeRange(QLatin1String("aoa"), record.aoa, out);
    writeRange(QLatin1String("frequency"), record.frequency, out);
    writeRange(QLatin1String("speed"), record.speed, out);
    writeStrength(record, out);
}

// Also writes its keys itself, so that effect_time can fall between active and frequency.
template <typename Out> void write(const LandingJoltSettings &record, Out &out)
{
    writeActive(record, out);
    out.integer(QLatin1String("effect_time"), JsonFields::lowWord(record.effectTime));
    writeRange(QLatin1String("frequency"), record.frequency, out);
    writeRange(QLatin1String("speed"), record.speed, out);
    writeStrength(record, out);
}

template <typename Out> void write(const DirectXSettings &record, Out &out)
{
    writeActive(record, out);
    out.number(QLatin1String("force"), record.force);
    out.number(QLatin1String("periodic"), record.periodic);
    writeStrength(record, out);
    // trimmer sorts after total_effect_strength, so it is written after writeStrength.
    out.number(QLatin1String("trimmer"), record.trimmer);
}

template <typename Out> void write(const CondorShakerSettings &record, Out &out)
{
    writeActive(record, out);
    writeRange(QLatin1String("frequency"), record.frequency, out);
    writeStrength(record, out);
}

template <typename Out> void write(const SmartDampeningSettings &record, Out &out)
{
    writeActive(record, out);
    out.number(QLatin1String("dynamic_dampening"), record.dynamicDampening);
    out.number(QLatin1String("static_dampening"), record.staticDampening);
    writeStrength(record, out);
}

// An inactive record is left out of the document entirely.
template <typename Out, typename Record>
void writeIfActive(QLatin1String key, const Record &record, Out &out)
{
    if (record.active)
        out.object(key, [&](auto &fields) { write(record, fields); });
}

// The order here is alphabetical, unlike the member order the reader uses. The reader looks each
// key up by name, so the two orders need not agree.
template <typename Out> void write(const AxisEffectsSettings &axis, Out &out)
{
    writeIfActive(QLatin1String("airbrake_shaker"), axis.airbrakeShaker, out);
    writeIfActive(QLatin1String("airflow_spring"), axis.airflowSpring, out);
    writeIfActive(QLatin1String("aoa_shaker"), axis.aoaShaker, out);
    writeIfActive(QLatin1String("aoa_spring"), axis.aoaSpring, out);
    writeIfActive(QLatin1String("condor_shaker"), axis.condorShaker, out);
    writeIfActive(QLatin1String("direct_x"), axis.directX, out);
    writeIfActive(QLatin1String("elevator_weight"), axis.elevatorWeight, out);
    writeIfActive(QLatin1String("flaps_shaker"), axis.flapsShaker, out);
    writeIfActive(QLatin1String("g_force_spring"), axis.gForceSpring, out);
    writeIfActive(QLatin1String("gear_shaker"), axis.gearShaker, out);
    writeIfActive(QLatin1String("il2_shaker"), axis.il2Shaker, out);
    writeIfActive(QLatin1String("landing_jolt"), axis.landingJolt, out);
    writeIfActive(QLatin1String("on_ground_shaker"), axis.onGroundShaker, out);
    writeIfActive(QLatin1String("simple_spring"), axis.simpleSpring, out);
    writeIfActive(QLatin1String("smart_damper"), axis.smartDamper, out);
}

template <typename Out> void write(const EffectsSettings &settings, Out &out)
{
    // Keeps the four axis keys in one place and in sorted order.
    const auto axis = [&](const char *key, const AxisEffectsSettings &block) {
        out.object(QLatin1String(key), [&](auto &fields) { write(block, fields); });
    };
    // Every axis is written, even one with no active record; such an axis becomes an empty object.
    axis("ailerons", settings.ailerons);
    axis("elevator", settings.elevator);
    axis("rudder", settings.rudder);
    axis("throttle_collective", settings.throttleCollective);
}

template <typename Out> void write(const EffectsProfileMetadata &metadata, Out &out)
{
    // flightDataSource is written as stored; on reading, a value outside the known sources becomes
    // none.
    out.string(QLatin1String("comment"), metadata.comment);
    out.integer(QLatin1String("flight_data_source"), metadata.flightDataSource);
    out.string(QLatin1String("flight_module"), metadata.flightModule);
}

template <typename Out> void write(const EffectsProfile &profile, Out &out)
{
    // effects comes before metadata, matching the alphabetical order of the keys.
    out.object(QLatin1String("effects"), [&](auto &fields) { write(profile.effects, fields); });
    out.object(QLatin1String("metadata"), [&](auto &fields) { write(profile.metadata, fields); });
}

} // namespace EffectRecordFields
