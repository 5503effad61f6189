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
