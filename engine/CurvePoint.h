#pragma once

// One point of a curve.
struct CurvePoint
{
    float in = 0;
    float out = 0;
};
