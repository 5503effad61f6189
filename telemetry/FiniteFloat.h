#pragma once

#include <cfloat>
#include <cmath>

// A simulator's number as a record field: anything that is not a finite 32-bit float (NaN,
// infinity, or too large for a float) is stored as 0, so no effect ever computes with it.
inline float toFiniteFloat(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX))
        return 0;
    return float(value);
}
