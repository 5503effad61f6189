#pragma once

#include <QMetaType>

// The output of one axis.
struct AxisForces
{
    // Sum of the spring and weight terms.
    float force = 0;
    // Sum of the shaker square waves.
    float vibration = 0;
    // Magnitude of the last spring term computed for the axis.
    float springGain = 0;
};

Q_DECLARE_METATYPE(AxisForces)
