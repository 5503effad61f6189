/*
 * Fills a profile and its metadata from a Qt JSON object; EffectsProfileDocument takes this path
 * when its own parser rejects the text. Each part whose key holds no object is reset, so any input
 * leaves a fully defined profile.
 */
#include "EffectsProfile.h"
#include "EffectsProfileMetadata.h"
#include "JsonFields.h"

#include "Telemetry.h"

using namespace JsonFields;

void EffectsProfileMetadata::fromJson(const QJsonObject &json)
{
    // toString gives an empty string when the key is missing or holds a non-string value.
    flightModule = json.value(QLatin1String("flight_module")).toString();
    comment = json.value(QLatin1String("comment")).toString();
    // A missing key reads as 0 before the range test.
    const int source = readWholeNumber(json, QLatin1String("flight_data_source"), 0);
    // The user interface indexes its tables by the source, so an unknown one reads as none.
    const bool known =
        source >= Telemetry::TELEMETRY_SOURCE_NONE && source <= Telemetry::TELEMETRY_SOURCE_CONDOR;
    flightDataSource = known ? source : Telemetry::TELEMETRY_SOURCE_NONE;
}

void EffectsProfile::fromJson(const QJsonObject &json)
{
    // A missing or non-object effects value resets all four axes.
    const QJsonValue effectsValue = json.value(QLatin1String("effects"));
    if (effectsValue.isObject())
        effects.fromJson(effectsValue.toObject());
    else
        effects.reset();
    const QJsonValue metadataValue = json.value(QLatin1String("metadata"));
    if (metadataValue.isObject())
        metadata.fromJson(metadataValue.toObject());
    else
        metadata.reset();
}
