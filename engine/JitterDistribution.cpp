/*
 * Draws normally distributed jitter with the polar method. Each draw yields two values: one is
 * returned and one is kept for the next call, each scaled by standardDeviation as it is returned.
 */
#include "JitterDistribution.h"

#include "JitterGenerator.h"

#include <cmath>

JitterDistribution jitterDistribution;

float JitterDistribution::operator()(JitterGenerator &generator)
{
    if (hasKept) {
        hasKept = false;
        return kept * standardDeviation;
    }
    float x = 0;
    float y = 0;
    float s = 0;
    do {
        x = 2 * generator.nextUnit() - 1;
        y = 2 * generator.nextUnit() - 1;
        s = x * x + y * y;
    } while (s > 1 || s == 0);
    const float m = std::sqrt(-2 * std::log(s) / s);
    kept = x * m;
    hasKept = true;
    return y * m * standardDeviation;
}
