#pragma once

#include <QtGlobal>

#include "ShakerState.h"

// The running landing jolt of one axis.
struct LandingJoltState
{
    ShakerState shaker;
    // Effect time at which the running jolt began.
    qint64 startMs = 0;
    // Strength of the running jolt, 0..10.
    float amplitude = 0;
};
