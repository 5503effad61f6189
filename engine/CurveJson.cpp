/*
 * Converts ranges, curve points and point curves to and from Qt JSON. Each toJson uses the same
 * keys as its fromJson, so a written value is found again on reading.
 */
#include "CurvePoint.h"
#include "EffectRange.h"
#include "JsonFields.h"
#include "PointCurve.h"

#include <QJsonArray>

using namespace JsonFields;

QJsonObject EffectRange::toJson() const
{
    // The defaults fromJson uses (0, 100, 0) equal the member initializers, so a range read from
    // an empty object equals a reset range.
    return {{QLatin1String("min"), number(min)},
            {QLatin1String("max"), number(max)},
            {QLatin1String("exp"), number(exp)}};
}

void EffectRange::fromJson(const QJsonObject &json)
{
    min = readFloat(json, QLatin1String("min"), 0);
    max = readFloat(json, QLatin1String("max"), 100);
    exp = readFloat(json, QLatin1String("exp"), 0);
}

QJsonObject CurvePoint::toJson() const
{
    return {{QLatin1String("in"), number(in)}, {QLatin1String("out"), number(out)}};
}

void CurvePoint::fromJson(const QJsonObject &json)
{
    in = readFloat(json, QLatin1String("in"), 0);
    out = readFloat(json, QLatin1String("out"), 0);
}

QJsonArray PointCurve::toJson() const
{
    QJsonArray json;
    // Writes every stored point, whether or not the curve was ever initialized. Callers decide
    // whether the curve is stored at all.
    for (const CurvePoint &point : points)
        json.append(point.toJson());
    return json;
}

void PointCurve::fromJson(const QJsonArray &json)
{
    // A shorter array leaves the remaining points at defaults, because they are read from an empty
    // object; entries beyond pointCount are dropped.
    for (int i = 0; i < pointCount; ++i)
        points[i].fromJson(i < json.size() ? json.at(i).toObject() : QJsonObject());
    initialized = true;
}
