/*
 * Serialises a profile as an object with a "metadata" member and an "effects" member; reading
 * takes the effects first, then the metadata.
 */
#include "EffectsProfile.h"

#include "JsonFields.h"

void EffectsProfile::reset()
{
    effects.reset();
    metadata.reset();
}

QJsonObject EffectsProfile::toJson() const
{
    return {{QLatin1String("metadata"), metadata.toJson()},
            {QLatin1String("effects"), effects.toJson()}};
}

void EffectsProfile::fromJson(const QJsonObject &json)
{
    JsonFields::readRecord(effects, json, QLatin1String("effects"));
    JsonFields::readRecord(metadata, json, QLatin1String("metadata"));
}
