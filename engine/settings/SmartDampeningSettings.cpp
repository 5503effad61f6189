/*
 * Stores static and dynamic damper gains after the base fields. reset sets both to 0, and so does
 * reading a missing, non-numeric or float-overflowing value.
 */
#include "SmartDampeningSettings.h"

#include "JsonFields.h"

void SmartDampeningSettings::reset()
{
    SimpleEffectSettings::reset();
    staticDampening = 0;
    dynamicDampening = 0;
}

QJsonObject SmartDampeningSettings::toJson() const
{
    QJsonObject json = SimpleEffectSettings::toJson();
    json.insert(QLatin1String("static_dampening"), JsonFields::number(staticDampening));
    json.insert(QLatin1String("dynamic_dampening"), JsonFields::number(dynamicDampening));
    return json;
}

void SmartDampeningSettings::fromJson(const QJsonObject &json)
{
    SimpleEffectSettings::fromJson(json);
    // readFloat narrows to float: e.g. 1e300 counts as missing and gives 0, while a value just
    // above FLT_MAX is clamped to FLT_MAX.
    staticDampening = JsonFields::readFloat(json, QLatin1String("static_dampening"), 0);
    dynamicDampening = JsonFields::readFloat(json, QLatin1String("dynamic_dampening"), 0);
}
