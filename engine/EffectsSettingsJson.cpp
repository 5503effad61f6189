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

template <typename Record>
void writeRecord(QJsonObject &json, QLatin1String key, const Record &record)
{
    if (record.active)
        json.insert(key, record.toJson());
}

const QLatin1String AXIS_KEYS[EffectsSettings::axisCount] = {
    QLatin1String("ailerons"), QLatin1String("elevator"), QLatin1String("rudder"),
    QLatin1String("throttle_collective")};

// Every record of an axis with its key, in reading order, so that the writer and the reader
// cannot disagree on a key.
template <typename Axis, typename Visitor> void visitRecords(Axis &axis, Visitor &&visit)
{
    visit(axis.airflowSpring, QLatin1String("airflow_spring"));
    visit(axis.simpleSpring, QLatin1String("simple_spring"));
    visit(axis.elevatorWeight, QLatin1String("elevator_weight"));
    visit(axis.aoaShaker, QLatin1String("aoa_shaker"));
    visit(axis.gearShaker, QLatin1String("gear_shaker"));
    visit(axis.flapsShaker, QLatin1String("flaps_shaker"));
    visit(axis.airbrakeShaker, QLatin1String("airbrake_shaker"));
    visit(axis.onGroundShaker, QLatin1String("on_ground_shaker"));
    visit(axis.landingJolt, QLatin1String("landing_jolt"));
    visit(axis.il2Shaker, QLatin1String("il2_shaker"));
    visit(axis.directX, QLatin1String("direct_x"));
    visit(axis.condorShaker, QLatin1String("condor_shaker"));
    visit(axis.smartDamper, QLatin1String("smart_damper"));
    visit(axis.gForceSpring, QLatin1String("g_force_spring"));
    visit(axis.aoaSpring, QLatin1String("aoa_spring"));
}

} // namespace

QJsonObject AxisEffectsSettings::toJson() const
{
    QJsonObject json;
    visitRecords(*this,
                 [&](const auto &record, QLatin1String key) { writeRecord(json, key, record); });
    return json;
}

void AxisEffectsSettings::fromJson(const QJsonObject &json)
{
    visitRecords(*this, [&](auto &record, QLatin1String key) { readRecord(record, json, key); });
}

QJsonObject EffectsSettings::toJson() const
{
    QJsonObject json;
    for (int i = 0; i < axisCount; ++i)
        json.insert(AXIS_KEYS[i], axis(i).toJson());
    return json;
}

void EffectsSettings::fromJson(const QJsonObject &json)
{
    for (int i = 0; i < axisCount; ++i) {
        const QJsonValue value = json.value(AXIS_KEYS[i]);
        if (value.isObject())
            axis(i).fromJson(value.toObject());
        else
            axis(i).reset();
    }
}
