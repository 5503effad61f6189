/*
 * Feeds raw fuzz bytes to the state parser as an answer body, then aborts if the airspeed, G-force
 * or AoA it fills in is not finite.
 */
#include "WarthunderStateParser.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

// Any answer body gives a record of finite numbers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    WarthunderTelemetry telemetry;
    WarthunderStateParser::parse(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)), telemetry);
    if (!std::isfinite(telemetry.airspeed()) || !std::isfinite(telemetry.gForce) ||
        !std::isfinite(telemetry.aoa))
        std::abort();
    return 0;
}
