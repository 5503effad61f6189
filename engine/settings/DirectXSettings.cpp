/*
 * Adds three percentages, for the device's DirectX trimmer, force and periodic effects, to the
 * base settings. reset sets all three to 0, fromJson falls back to 0 for each, and the JSON keys
 * match the member names.
 */
#include "DirectXSettings.h"

#include "JsonFields.h"

void DirectXSettings::reset()
{
    SimpleEffectSettings::reset();
    trimmer = 0;
    force = 0;
    periodic = 0;
}

QJsonObject DirectXSettings::toJson() const
{
    QJsonObject json = SimpleEffectSettings::toJson();
    json.insert(QLatin1String("trimmer"), JsonFields::number(trimmer));
    json.insert(QLatin1String("force"), JsonFields::number(force));
    json.insert(QLatin1String("periodic"), JsonFields::number(periodic));
    return json;
}

void DirectXSettings::fromJson(const QJsonObject &json)
{
    SimpleEffectSettings::fromJson(json);
    trimmer = JsonFields::readFloat(json, QLatin1String("trimmer"), 0);
    force = JsonFields::readFloat(json, QLatin1String("force"), 0);
    periodic = JsonFields::readFloat(json, QLatin1String("periodic"), 0);
}
