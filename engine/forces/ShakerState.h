#pragma once

#include <QtGlobal>

// The oscillator of one shaker on one axis.
struct ShakerState
{
    // Effect time of the previous step.
    qint64 lastMs = 0;
    // 0 <= phase < 1.
    float phase = 0;
    float frequencyJitter = 0;
    float amplitudeJitter = 0;
};
