/*
 * Adds a frequency range in hertz to the base effect settings; it is reset with them and stored
 * after the base fields under the key "frequency".
 */
#include "CondorShakerSettings.h"

#include "JsonFields.h"

void CondorShakerSettings::reset()
{
    SimpleEffectSettings::reset();
    frequency.reset();
}

QJsonObject CondorShakerSettings::toJson() const
{
    QJsonObject json = SimpleEffectSettings::toJson();
    json.insert(QLatin1String("frequency"), frequency.toJson());
    return json;
}

void CondorShakerSettings::fromJson(const QJsonObject &json)
{
    SimpleEffectSettings::fromJson(json);
    JsonFields::readRecord(frequency, json, QLatin1String("frequency"));
}
