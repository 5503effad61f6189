/*
 * Adds a response curve to the base fields. The curve is written only once its initialized flag is
 * set.
 */
#include "SimpleSpringSettings.h"

void SimpleSpringSettings::reset()
{
    SimpleEffectSettings::reset();
}

QJsonObject SimpleSpringSettings::toJson() const
{
    QJsonObject json = SimpleEffectSettings::toJson();
    if (curve.initialized)
        json.insert(QLatin1String("curve"), curve.toJson());
    return json;
}

void SimpleSpringSettings::fromJson(const QJsonObject &json)
{
    SimpleEffectSettings::fromJson(json);
    const QJsonValue stored = json.value(QLatin1String("curve"));
    // With no array under "curve", the points and the flag are left as they were, unlike the
    // records that reset.
    if (stored.isArray())
        curve.fromJson(stored.toArray());
}
