/*
 * Extends the generic shaker with an angle-of-attack range, which is reset, written and read after
 * the base fields under the key "aoa".
 */
#include "AoAShakerSettings.h"

#include "JsonFields.h"

void AoAShakerSettings::reset()
{
    GenericShakerSettings::reset();
    aoa.reset();
}

QJsonObject AoAShakerSettings::toJson() const
{
    QJsonObject json = GenericShakerSettings::toJson();
    json.insert(QLatin1String("aoa"), aoa.toJson());
    return json;
}

void AoAShakerSettings::fromJson(const QJsonObject &json)
{
    GenericShakerSettings::fromJson(json);
    JsonFields::readRecord(aoa, json, QLatin1String("aoa"));
}
