#pragma once

#include "PointCurve.h"

// Eleven evenly spaced points from (xMin, -100) to (xMax, 100): the default spring curve.
PointCurve straightCurve(float xMin = -100, float xMax = 100);
bool samePoints(const PointCurve &a, const PointCurve &b);
bool inputsAscend(const PointCurve &curve);
