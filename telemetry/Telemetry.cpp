#include "Telemetry.h"

namespace {

// Every record crosses threads in queued connections, so each is known by name before any
// connection is made.
const bool metaTypesRegistered = [] {
    qRegisterMetaType<Telemetry>("Telemetry");
    qRegisterMetaType<MSFSTelemetry>("MSFSTelemetry");
    qRegisterMetaType<DCSTelemetry>("DCSTelemetry");
    qRegisterMetaType<ShturmovikTelemetry>("ShturmovikTelemetry");
    qRegisterMetaType<WarthunderTelemetry>("WarthunderTelemetry");
    qRegisterMetaType<Condor2Telemetry>("Condor2Telemetry");
    qRegisterMetaType<Telemetry::Source>("Telemetry::Source");
    return true;
}();

} // namespace

float Telemetry::airspeed() const
{
    if (airspeedValue > 1000)
        return 1000;
    if (airspeedValue < 0)
        return 0;
    return airspeedValue;
}

float Telemetry::localAoa(int axis) const
{
    switch (axis) {
    case 0:
        return aileronLocalAoa;
    case 1:
        return aoa;
    case 2:
        return sideslip;
    case 3:
        return rollRate;
    default:
        return 0;
    }
}
