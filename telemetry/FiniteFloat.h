#pragma once

#include <cmath>

// A simulator's number as a record field: anything that is not a finite 32-bit float (NaN,
// infinity, or beyond the float range) is stored as 0, so no effect ever computes with it.
inline float toFiniteFloat(double value)
{
    // Halfway between the largest float and 2^128: everything below rounds to a finite float
    // (3.4028235e38, the largest float as it is usually printed, among them), everything from
    // here on to infinity.
    constexpr double overflowThreshold = 340282356779733661637539395458142568448.0;
    if (!std::isfinite(value) || std::fabs(value) >= overflowThreshold)
        return 0;
    return float(value);
}
