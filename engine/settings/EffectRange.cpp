/*
 * Resets, writes and reads an effect range as its min, max and exp numbers.
 */
#include "EffectRange.h"

#include "JsonFields.h"

// Assigning a fresh object restores the member initialisers 0, 100 and 0.
void EffectRange::reset()
{
    *this = EffectRange();
}

QJsonObject EffectRange::toJson() const
{
    return {{QLatin1String("min"), JsonFields::number(min)},
            {QLatin1String("max"), JsonFields::number(max)},
            {QLatin1String("exp"), JsonFields::number(exp)}};
}

void EffectRange::fromJson(const QJsonObject &json)
{
    // These fallbacks equal the member initialisers, so a missing field reads as reset() leaves
    // it.
    min = JsonFields::readFloat(json, QLatin1String("min"), 0);
    max = JsonFields::readFloat(json, QLatin1String("max"), 100);
    exp = JsonFields::readFloat(json, QLatin1String("exp"), 0);
}
