/*
 * Turns each effect record into JSON by letting EffectRecordFields::write send the record's fields
 * to a JsonObjectOut and returning the object it built. The objectOf helper holds that pattern, so
 * every record serialised as an object shares one path, and the write overload for its type sets
 * which keys appear. PointCurve alone yields an array.
 */
#include "EffectRecordFields.h"
#include "JsonObjectOut.h"

namespace {

// Templated on the record, so the write overload is resolved at compile time from the caller's
// type; out.json is returned only after write has finished.
template <typename Record> QJsonObject objectOf(const Record &record)
{
    JsonObjectOut out;
    EffectRecordFields::write(record, out);
    return out.json;
}

} // namespace

QJsonObject EffectRange::toJson() const
{
    return objectOf(*this);
}
QJsonObject CurvePoint::toJson() const
{
    return objectOf(*this);
}

QJsonArray PointCurve::toJson() const
{
    // Only entries below pointCount are written, each through the same field writer objectOf uses,
    // into the JsonObjectOut that objectArray hands the lambda for index i.
    return JsonObjectOut::objectArray(pointCount, [&](int i, JsonObjectOut &point) {
        EffectRecordFields::write(points[i], point);
    });
}

QJsonObject SimpleEffectSettings::toJson() const
{
    return objectOf(*this);
}
QJsonObject AirflowSpringSettings::toJson() const
{
    return objectOf(*this);
}
QJsonObject SimpleSpringSettings::toJson() const
{
    return objectOf(*this);
}
QJsonObject GenericShakerSettings::toJson() const
{
    return objectOf(*this);
}
QJsonObject AoAShakerSettings::toJson() const
{
    return objectOf(*this);
}
QJsonObject LandingJoltSettings::toJson() const
{
    return objectOf(*this);
}
QJsonObject DirectXSettings::toJson() const
{
    return objectOf(*this);
}
QJsonObject CondorShakerSettings::toJson() const
{
    return objectOf(*this);
}
QJsonObject SmartDampeningSettings::toJson() const
{
    return objectOf(*this);
}
QJsonObject AxisEffectsSettings::toJson() const
{
    return objectOf(*this);
}
QJsonObject EffectsSettings::toJson() const
{
    return objectOf(*this);
}
QJsonObject EffectsProfileMetadata::toJson() const
{
    return objectOf(*this);
}
QJsonObject EffectsProfile::toJson() const
{
    return objectOf(*this);
}
