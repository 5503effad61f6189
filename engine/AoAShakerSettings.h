#pragma once

#include "GenericShakerSettings.h"

// A shaker that also rises over an angle-of-attack range.
struct AoAShakerSettings : GenericShakerSettings
{
    // Degrees.
    EffectRange aoa;

    void reset();
};
