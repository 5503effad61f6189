#include "EffectMath.h"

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
    // Whole turns come off exactly either way: below 2^24 every whole number is exact in float,
    // so the fast int route equals fmod, which serves the larger angles.
    if (std::fabs(x) < 16777216.f) {
        const int whole = int(x);
        x -= float(whole / 360 * 360);
    } else {
        x = std::fmod(x, 360.f);
    }
    if (x < 0)
        x += 360;
    // A tiny negative angle rounds up to a whole turn; the table has no entry past 360.
    if (x >= 360)
        x = 0;
    const int i = int(x) / 10;
    const float f = (x - 10 * i) / 10;
    return sinTable[i] + f * (sinTable[i + 1] - sinTable[i]);
}
