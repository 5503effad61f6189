#pragma once

#include <QJsonArray>

#include "CurvePoint.h"

// An 11-point curve evaluated by linear interpolation, held constant beyond both ends.
struct PointCurve
{
    static constexpr int pointCount = 11;

    CurvePoint points[pointCount];
    // True once the points were loaded or copied in; only a set curve is stored.
    bool initialized = false;

    float valueAt(float x) const;
    // Copies the points of source, not its flag, and marks this curve as set.
    void setPoints(const PointCurve &source);

    // JSON form of the profile documents: an array of the 11 points; the reader never fails.
    QJsonArray toJson() const;
    void fromJson(const QJsonArray &json);
};
