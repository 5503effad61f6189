#pragma once

#include "EffectRange.h"
#include "SimpleEffectSettings.h"

// A shaker rising over an airspeed range: gear, flaps, airbrake and on-ground rolling.
struct GenericShakerSettings : SimpleEffectSettings
{
    // km/h.
    EffectRange speed;
    // Hz.
    EffectRange frequency;

    void reset();
};
