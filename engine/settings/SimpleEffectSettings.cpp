/*
 * Writes and reads the active flag and strength percent that every effect record begins with. On
 * read, a missing or mistyped key falls back to inactive and 0, the same values reset sets.
 */
#include "SimpleEffectSettings.h"

#include "JsonFields.h"

void SimpleEffectSettings::reset()
{
    active = false;
    totalEffectStrength = 0;
}

QJsonObject SimpleEffectSettings::toJson() const
{
    return {{QLatin1String("active"), active},
            {QLatin1String("total_effect_strength"), JsonFields::number(totalEffectStrength)}};
}

void SimpleEffectSettings::fromJson(const QJsonObject &json)
{
    active = JsonFields::readBool(json, QLatin1String("active"), false);
    totalEffectStrength = JsonFields::readFloat(json, QLatin1String("total_effect_strength"), 0);
}
