/*
 * Fills ranges, curve points and fixed-size point curves from Qt JSON objects. Any key the object
 * lacks takes the default passed to readFloat.
 */
#include "CurvePoint.h"
#include "EffectRange.h"
#include "JsonFields.h"
#include "PointCurve.h"

#include <QJsonArray>

using namespace JsonFields;

void EffectRange::fromJson(const QJsonObject &json)
{
    min = readFloat(json, QLatin1String("min"), 0);
    max = readFloat(json, QLatin1String("max"), 100);
    exp = readFloat(json, QLatin1String("exp"), 0);
}

void CurvePoint::fromJson(const QJsonObject &json)
{
    in = readFloat(json, QLatin1String("in"), 0);
    out = readFloat(json, QLatin1String("out"), 0);
}

void PointCurve::fromJson(const QJsonArray &json)
{
    // Every one of the pointCount points is set. Indexes past the array's end read an empty object
    // and get the defaults, and extra array entries are ignored.
    for (int i = 0; i < pointCount; ++i)
        points[i].fromJson(i < json.size() ? json.at(i).toObject() : QJsonObject());
    // Marks the curve as loaded even when the array was empty. The writer checks this flag before
    // it stores a curve.
    initialized = true;
}
