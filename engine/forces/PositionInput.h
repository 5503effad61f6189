#pragma once

#include <QMetaType>

// The control positions of axes 0..3: each device axis position minus its offset.
struct PositionInput
{
    float roll = 0;
    float pitch = 0;
    float yaw = 0;
    float throttle = 0;

    // The position of axis 0..3 (roll, pitch, yaw, throttle).
    float at(int axis) const;
};

Q_DECLARE_METATYPE(PositionInput)
