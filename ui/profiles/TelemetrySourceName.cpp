/*
 * Maps each telemetry source to the upper-case label the profile editor shows in its simulator
 * combo and uses in profile names and file names; any other number gives UNKNOWN.
 */
#include "TelemetrySourceName.h"

QString telemetrySourceName(Telemetry::Source source)
{
    switch (source) {
    case Telemetry::TELEMETRY_SOURCE_NONE:
        return "DISABLED";
    case Telemetry::TELEMETRY_SOURCE_MSFS:
        return "MSFS";
    case Telemetry::TELEMETRY_SOURCE_DCS:
        return "DCS";
    case Telemetry::TELEMETRY_SOURCE_IL2:
        return "IL2 SHTURMOVIK";
    case Telemetry::TELEMETRY_SOURCE_WARTHUNDER:
        return "WARTHUNDER";
    case Telemetry::TELEMETRY_SOURCE_CONDOR:
        return "CONDOR2";
    }
    // Only a hand-edited profile holds another number.
    return "UNKNOWN";
}
