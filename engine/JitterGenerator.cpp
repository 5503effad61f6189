#include "JitterGenerator.h"

JitterGenerator jitterGenerator;

quint32 JitterGenerator::next()
{
    state = quint32(quint64(state) * multiplier % modulus);
    return state;
}

float JitterGenerator::nextUnit()
{
    const float unit = float(next() - 1) * 0x1p-31f;
    // Values near the top round up to 1 in float; the interval stays open there.
    return unit < 1 ? unit : 0x1.fffffep-1f;
}
