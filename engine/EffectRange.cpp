#include "EffectRange.h"

#include "EffectMath.h"

void EffectRange::reset()
{
    *this = EffectRange();
}

float EffectRange::valueAt(float t) const
{
    return min + (max - min) * ease(t, exp / 100);
}

float EffectRange::position(float value) const
{
    const float span = max - min;
    if (span == 0)
        return value > min ? 1 : 0;
    const float p = (value - min) / span;
    if (!(p > 0))
        return 0;
    return p > 1 ? 1 : p;
}
