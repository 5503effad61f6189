/*
 * Writes a curve point as an object with "in" and "out" numbers, and reads it back with 0 as the
 * fallback for each.
 */
#include "CurvePoint.h"

#include "JsonFields.h"

QJsonObject CurvePoint::toJson() const
{
    return {{QLatin1String("in"), JsonFields::number(in)},
            {QLatin1String("out"), JsonFields::number(out)}};
}

void CurvePoint::fromJson(const QJsonObject &json)
{
    in = JsonFields::readFloat(json, QLatin1String("in"), 0);
    out = JsonFields::readFloat(json, QLatin1String("out"), 0);
}
