/*
 * Gives table-based trigonometry and small scalar helpers. sinDeg reduces any finite angle to
 * 0..360, then interpolates linearly between the ten-degree entries of the table. cosDeg reuses it
 * a quarter turn ahead. The rest are plain formulas for blending, square waves, easing and
 * clamping.
 */
#include "EffectMath.h"

#include <cmath>

const float sinTable[sinTableSize] = {
    0,        0.1736f,  0.3420f,  0.5f,     0.6428f,  0.7660f,  0.8660f,  0.9397f,
    0.9848f,  1,        0.9848f,  0.9397f,  0.8660f,  0.7660f,  0.6428f,  0.5f,
    0.3420f,  0.1736f,  0,        -0.1736f, -0.3420f, -0.5f,    -0.6428f, -0.7660f,
    -0.8660f, -0.9397f, -0.9848f, -1,       -0.9848f, -0.9397f, -0.8660f, -0.7660f,
    -0.6428f, -0.5f,    -0.3420f, -0.1736f, 0,
};

float sinDeg(float x)
{
    if (!std::isfinite(x))
        return 0;
    // fmod is exact, so this equals subtracting whole turns, also beyond the int range.
    x = std::fmod(x, 360.f);
    // fmod keeps the sign of x, so a negative remainder is moved up by one turn.
    if (x < 0)
        x += 360;
    // A tiny negative angle rounds up to a whole turn; the table has no entry past 360.
    if (x >= 360)
        x = 0;
    // Example: x = 25 gives i = 2 and f = 0.5, so the result lies halfway between sin 20 and sin
    // 30, about 0.4210. Because x is below 360, i is at most 35, so i + 1 stays within the 37
    // entries.
    const int i = int(x) / 10;
    const float f = (x - 10 * i) / 10;
    return sinTable[i] + f * (sinTable[i + 1] - sinTable[i]);
}

float cosDeg(float x)
{
    return sinDeg(x + 90);
}

float lerp(float a, float b, float t)
{
    // t is not limited, so a value outside 0..1 extrapolates past a or b.
    return (1 - t) * a + t * b;
}

float squareWave(float phase, float a)
{
    // Exactly 0.5 still counts as the positive half.
    return phase <= 0.5f ? a : -a;
}

float ease(float t, float k)
{
    const float rest = 1 - t;
    // Beyond plus or minus 1, k saturates: a pure cubic t³ above 1, and the mirrored cubic 1 -
    // (1-t)³ below -1.
    if (k > 1)
        return t * t * t;
    if (k < -1)
        return 1 - rest * rest * rest;
    // For 0 < k <= 1 this blends the cubic with the straight line by k. Example: k = 0.5 and t =
    // 0.5 give 0.5·0.125 + 0.5·0.5 = 0.3125.
    if (k > 0)
        return k * t * t * t + (1 - k) * t;
    // For k <= 0 this blends the mirrored cubic by |k|, so k = 0 leaves just t.
    const float weight = std::fabs(k);
    return weight * (1 - rest * rest * rest) + (1 - weight) * t;
}

float limited(float value, float low, float high)
{
    if (value > high)
        return high;
    if (value < low)
        return low;
    return value;
}

float finiteOrZero(float value)
{
    return std::isfinite(value) ? value : 0;
}
