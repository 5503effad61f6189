#pragma once

#include <cmath>

// Numeric building blocks of the force computation. Angles are in degrees; the sine comes from
// a table so that the 10 ms tick does no library trigonometry. The small functions are inline:
// they run dozens of times per tick.

constexpr int sinTableSize = 37;
// sin(10 * i degrees) to four decimal places, i = 0..36.
extern const float sinTable[sinTableSize];

// A non-finite angle gives 0.
float sinDeg(float x);

inline float cosDeg(float x)
{
    return sinDeg(x + 90);
}

inline float lerp(float a, float b, float t)
{
    return (1 - t) * a + t * b;
}

// a for the first half of a period (phase 0..0.5), -a for the second.
inline float squareWave(float phase, float a)
{
    return phase <= 0.5f ? a : -a;
}

// Curvature over a position t in 0..1: k > 0 starts slowly, k < 0 quickly, k = 0 is linear.
inline float ease(float t, float k)
{
    const float rest = 1 - t;
    if (k > 1)
        return t * t * t;
    if (k < -1)
        return 1 - rest * rest * rest;
    if (k > 0)
        return k * t * t * t + (1 - k) * t;
    const float weight = std::fabs(k);
    return weight * (1 - rest * rest * rest) + (1 - weight) * t;
}

// value limited to [low, high]; NaN passes through.
inline float limited(float value, float low, float high)
{
    if (value > high)
        return high;
    if (value < low)
        return low;
    return value;
}

// value, or 0 when it is NaN or infinite.
inline float finiteOrZero(float value)
{
    return std::isfinite(value) ? value : 0;
}
