#pragma once

#include <QMetaType>

#include "AxisForces.h"

// The output of all four axes, in axis order 0..3.
struct Forces
{
    static constexpr int axisCount = 4;

    AxisForces axis[axisCount];
};

Q_DECLARE_METATYPE(Forces)

// Every component of every axis interpolated from a (t = 0) to b (t = 1).
Forces blendForces(const Forces &a, const Forces &b, float t);
