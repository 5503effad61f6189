#pragma once

// An input range over which an effect value rises, with a curvature.
struct EffectRange
{
    float min = 0;
    float max = 100;
    // Curvature in percent, -100..100.
    float exp = 0;

    void reset();
};
