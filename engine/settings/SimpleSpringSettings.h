#pragma once

#include "PointCurve.h"
#include "SimpleEffectSettings.h"

// A spring shaped by a curve: simple (input = deflection %), G-force (G) and AoA (degrees).
struct SimpleSpringSettings : SimpleEffectSettings
{
    // Output in kg.
    PointCurve curve;

    // Resets the base fields only: the curve stays as it is.
    void reset();

    // JSON form of the profile documents; the reader fills the record and never fails.
    QJsonObject toJson() const;
    void fromJson(const QJsonObject &json);
};
