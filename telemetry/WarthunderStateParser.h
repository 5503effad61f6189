#pragma once

#include "Telemetry.h"

#include <QByteArray>

// Reads the game's /state answer: a JSON object whose "IAS, km/h", "Ny" and "AoA, deg" members
// become airspeed, load factor and angle of attack. A body that is not a JSON object, or a
// member that is missing, not a number or not finite, gives 0.
class WarthunderStateParser
{
public:
    static void parse(const QByteArray &body, WarthunderTelemetry &telemetry);
};
