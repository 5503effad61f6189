#pragma once

#include <QtGlobal>

// The input of a shaker effect.
struct ShakerInput
{
    qint64 timeMs = 0;
    // km/h.
    float airspeed = 0;
    // The telemetry channel driving the shaker: angle of attack, gear, flaps or airbrake
    // percentage, 100 / 0 on the ground / airborne, or the vertical speed of a touchdown.
    float value = 0;
};
