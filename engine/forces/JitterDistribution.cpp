#include "JitterDistribution.h"

#include "JitterGenerator.h"

#include <cmath>
#include <cstdint>
#include <cstring>

JitterDistribution jitterDistribution;

namespace {

constexpr double ln2 = 0.693147180559945309417;
constexpr double sqrt2 = 1.41421356237309504880;

// Natural logarithm of a positive normal float, computed in double and so exact to float
// precision. Written out rather than taken from the maths library: the result is then the same
// everywhere, and the tick avoids a library call that is slow next to the surrounding code on
// processors that switch instruction sets for it.
double naturalLog(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    int exponent = int((bits >> 23) & 0xff) - 127;
    bits = (bits & 0x007fffff) | 0x3f800000;
    float mantissa = 0;
    std::memcpy(&mantissa, &bits, sizeof mantissa);
    double m = mantissa;
    if (m > sqrt2) {
        m /= 2;
        ++exponent;
    }
    // ln m = 2 atanh z with |z| <= 0.172: five terms leave an error far below a float's.
    const double z = (m - 1) / (m + 1);
    const double z2 = z * z;
    const double series =
        z * (2 + z2 * (2.0 / 3 + z2 * (2.0 / 5 + z2 * (2.0 / 7 + z2 * (2.0 / 9)))));
    return exponent * ln2 + series;
}

} // namespace

float JitterDistribution::operator()(JitterGenerator &generator)
{
    if (hasKept) {
        hasKept = false;
        return kept * standardDeviation;
    }
    float x = 0;
    float y = 0;
    float s = 0;
    // s is a sum of squares of multiples of 2^-24, so an accepted s is a normal float in (0, 1].
    do {
        x = 2 * generator.nextUnit() - 1;
        y = 2 * generator.nextUnit() - 1;
        s = x * x + y * y;
    } while (s > 1 || s == 0);
    const float m = std::sqrt(-2 * float(naturalLog(s)) / s);
    kept = x * m;
    hasKept = true;
    return y * m * standardDeviation;
}
