#pragma once

#include <QtGlobal>

// What one oscillator step is driven with.
struct ShakerDrive
{
    qint64 timeMs = 0;
    // Hz.
    float frequency = 0;
    float amplitude = 0;
};
