/*
 * Adds speed and frequency ranges to the base effect fields. Each method runs the base step first,
 * so the inherited active flag and strength are covered too.
 */
#include "GenericShakerSettings.h"

#include "JsonFields.h"

void GenericShakerSettings::reset()
{
    SimpleEffectSettings::reset();
    speed.reset();
    frequency.reset();
}

QJsonObject GenericShakerSettings::toJson() const
{
    QJsonObject json = SimpleEffectSettings::toJson();
    json.insert(QLatin1String("speed"), speed.toJson());
    json.insert(QLatin1String("frequency"), frequency.toJson());
    return json;
}

void GenericShakerSettings::fromJson(const QJsonObject &json)
{
    SimpleEffectSettings::fromJson(json);
    // A speed or frequency key that holds no object resets that range rather than keeping its old
    // value.
    JsonFields::readRecord(speed, json, QLatin1String("speed"));
    JsonFields::readRecord(frequency, json, QLatin1String("frequency"));
}
