#pragma once

#include "SimpleEffectSettings.h"

// Damper gains sent to the device, in percent (0..500 in the editor).
struct SmartDampeningSettings : SimpleEffectSettings
{
    float staticDampening = 0;
    float dynamicDampening = 0;

    void reset();
};
