/*
 * Adds the jolt duration to the shaker fields. It defaults to 250 ms on reset and when the key is
 * missing.
 */
#include "LandingJoltSettings.h"

#include "JsonFields.h"

void LandingJoltSettings::reset()
{
    GenericShakerSettings::reset();
    effectTime = 250;
}

QJsonObject LandingJoltSettings::toJson() const
{
    QJsonObject json = GenericShakerSettings::toJson();
    // Only the low 32 bits are stored, as a signed value; e.g. 2^32 + 5 ms is written as 5.
    json.insert(QLatin1String("effect_time"), JsonFields::lowWord(effectTime));
    return json;
}

void LandingJoltSettings::fromJson(const QJsonObject &json)
{
    GenericShakerSettings::fromJson(json);
    // A negative time would keep the jolt shaking without end.
    effectTime = qMax(0, JsonFields::readWholeNumber(json, QLatin1String("effect_time"), 250));
}
