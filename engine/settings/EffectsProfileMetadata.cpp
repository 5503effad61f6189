/*
 * Stores which simulator a profile targets, the aircraft name it is matched with and a free
 * comment, as plain JSON fields. On reading, only a source inside the known Telemetry range is
 * kept.
 */
#include "EffectsProfileMetadata.h"

#include "JsonFields.h"
#include "Telemetry.h"

void EffectsProfileMetadata::reset()
{
    flightDataSource = 0;
    flightModule.clear();
    comment.clear();
}

QJsonObject EffectsProfileMetadata::toJson() const
{
    return {{QLatin1String("flight_data_source"), flightDataSource},
            {QLatin1String("flight_module"), flightModule},
            {QLatin1String("comment"), comment}};
}

void EffectsProfileMetadata::fromJson(const QJsonObject &json)
{
    // A missing or non-string value reads as an empty string.
    flightModule = json.value(QLatin1String("flight_module")).toString();
    comment = json.value(QLatin1String("comment")).toString();
    const int source = JsonFields::readWholeNumber(json, QLatin1String("flight_data_source"), 0);
    // The user interface indexes its tables by the source, so an unknown one reads as none.
    const bool known =
        source >= Telemetry::TELEMETRY_SOURCE_NONE && source <= Telemetry::TELEMETRY_SOURCE_CONDOR;
    flightDataSource = known ? source : Telemetry::TELEMETRY_SOURCE_NONE;
}
