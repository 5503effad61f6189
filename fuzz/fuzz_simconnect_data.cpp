#include "MSFSAircraftData.h"
#include "SimConnectMessage.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

// Any dispatched message is decoded within its size, and a data message gives a record of
// finite numbers and a title of at most 256 bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SimConnectMessage message;
    if (!SimConnectMessage::decode(data, size, message) ||
        message.kind != SIMCONNECT_RECV_ID_SIMOBJECT_DATA_BYTYPE)
        return 0;
    MSFSAircraftData aircraft;
    if (!MSFSAircraftData::decode(message.data, message.dataSize, aircraft))
        return 0;
    if (aircraft.title.size() > qsizetype(MSFSAircraftData::TITLE_SIZE))
        std::abort();
    MSFSTelemetry t;
    aircraft.fill(t);
    const float fields[] = {t.verticalSpeed, t.aoa,        t.gForce, t.propAirflow, t.trimmerRoll,
                            t.trimmerPitch,  t.trimmerYaw, t.gear,   t.flaps,       t.airspeed()};
    for (float value : fields)
        if (!std::isfinite(value))
            std::abort();
    return 0;
}
