#pragma once

#include <QJsonObject>

// One point of a curve.
struct CurvePoint
{
    float in = 0;
    float out = 0;

    // JSON form of the profile documents; the reader fills the record and never fails.
    QJsonObject toJson() const;
    void fromJson(const QJsonObject &json);
};
