/*
 * Builds the reference straight curve and compares curves point by point or checks that their
 * inputs rise.
 */
#include "CurveSamples.h"

PointCurve straightCurve(float xMin, float xMax)
{
    PointCurve curve;
    for (int i = 0; i < PointCurve::pointCount; ++i)
        curve.points[i] = {xMin + (xMax - xMin) * i / 10, -100.0f + 20 * i};
    curve.initialized = true;
    return curve;
}

bool samePoints(const PointCurve &a, const PointCurve &b)
{
    for (int i = 0; i < PointCurve::pointCount; ++i)
        if (a.points[i].in != b.points[i].in || a.points[i].out != b.points[i].out)
            return false;
    return true;
}

bool inputsAscend(const PointCurve &curve)
{
    for (int i = 1; i < PointCurve::pointCount; ++i)
        if (!(curve.points[i - 1].in < curve.points[i].in))
            return false;
    return true;
}
