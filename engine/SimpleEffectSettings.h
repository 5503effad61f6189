#pragma once

// The fields every effect record begins with; used alone by the elevator weight and IL-2 shaker.
struct SimpleEffectSettings
{
    bool active = false;
    // Percent, 0..100.
    float totalEffectStrength = 0;

    void reset();
};
