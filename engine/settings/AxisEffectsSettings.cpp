/*
 * Gathers one axis's fifteen effect records and serialises them as one JSON object keyed by effect
 * name. Writing and reading both go through forEachRecord, so each key is defined once. Adding an
 * effect takes a member, a reset call and one visit line.
 */
#include "AxisEffectsSettings.h"

#include "JsonFields.h"

void AxisEffectsSettings::reset()
{
    airflowSpring.reset();
    simpleSpring.reset();
    elevatorWeight.reset();
    aoaShaker.reset();
    gearShaker.reset();
    flapsShaker.reset();
    airbrakeShaker.reset();
    onGroundShaker.reset();
    landingJolt.reset();
    il2Shaker.reset();
    directX.reset();
    condorShaker.reset();
    smartDamper.reset();
    aoaSpring.reset();
    gForceSpring.reset();
}

namespace {

// Every effect record of an axis with its key, in the order the reader takes them.
template <typename Axis, typename Visit> void forEachRecord(Axis &axis, Visit &&visit)
{
    visit(QLatin1String("airflow_spring"), axis.airflowSpring);
    visit(QLatin1String("simple_spring"), axis.simpleSpring);
    visit(QLatin1String("elevator_weight"), axis.elevatorWeight);
    visit(QLatin1String("aoa_shaker"), axis.aoaShaker);
    visit(QLatin1String("gear_shaker"), axis.gearShaker);
    visit(QLatin1String("flaps_shaker"), axis.flapsShaker);
    visit(QLatin1String("airbrake_shaker"), axis.airbrakeShaker);
    visit(QLatin1String("on_ground_shaker"), axis.onGroundShaker);
    visit(QLatin1String("landing_jolt"), axis.landingJolt);
    visit(QLatin1String("il2_shaker"), axis.il2Shaker);
    visit(QLatin1String("direct_x"), axis.directX);
    visit(QLatin1String("condor_shaker"), axis.condorShaker);
    visit(QLatin1String("smart_damper"), axis.smartDamper);
    visit(QLatin1String("g_force_spring"), axis.gForceSpring);
    visit(QLatin1String("aoa_spring"), axis.aoaSpring);
}

} // namespace

QJsonObject AxisEffectsSettings::toJson() const
{
    // An inactive record is left out of the document entirely.
    QJsonObject json;
    // Axis is deduced as const here, so each record is passed as a const reference, and the
    // generic lambda receives each concrete record type.
    forEachRecord(*this, [&](QLatin1String key, const auto &record) {
        if (record.active)
            json.insert(key, record.toJson());
    });
    return json;
}

void AxisEffectsSettings::fromJson(const QJsonObject &json)
{
    // Uses the same key list as toJson, so a written document reads back into the same members.
    forEachRecord(
        *this, [&](QLatin1String key, auto &record) { JsonFields::readRecord(record, json, key); });
}
