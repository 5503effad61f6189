/*
 * Evaluates and serializes a fixed array of curve points. Both loading paths set the initialized
 * flag, which decides whether a spring writes its curve.
 */
#include "PointCurve.h"

float PointCurve::valueAt(float x) const
{
    if (x <= points[0].in)
        return points[0].out;
    for (int i = 0; i < pointCount - 1; ++i) {
        const CurvePoint &a = points[i];
        const CurvePoint &b = points[i + 1];
        // Segments are open on the left, so an x equal to an inner point takes that point's
        // output. E.g. points (0,0) and (10,5) give x = 4 → 0 + 4·5/10 = 2. Equal inputs can never
        // pass this test, so the division never sees a zero width. A NaN x matches nothing and
        // falls through to the last output.
        if (a.in < x && x <= b.in)
            return a.out + (x - a.in) * (b.out - a.out) / (b.in - a.in);
    }
    return points[pointCount - 1].out;
}

void PointCurve::setPoints(const PointCurve &source)
{
    for (int i = 0; i < pointCount; ++i)
        points[i] = source.points[i];
    initialized = true;
}

QJsonArray PointCurve::toJson() const
{
    QJsonArray json;
    for (const CurvePoint &point : points)
        json.append(point.toJson());
    return json;
}

void PointCurve::fromJson(const QJsonArray &json)
{
    // A missing element or one that is not an object reads as an empty object.
    for (int i = 0; i < pointCount; ++i)
        points[i].fromJson(json.at(i).toObject());
    initialized = true;
}
