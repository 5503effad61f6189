#include "PositionInput.h"

namespace {

// Positions cross from the engine thread to the user interface in queued connections.
const bool metaTypeRegistered = [] {
    qRegisterMetaType<PositionInput>("PositionInput");
    return true;
}();

} // namespace

float PositionInput::at(int axis) const
{
    switch (axis) {
    case 0:
        return roll;
    case 1:
        return pitch;
    case 2:
        return yaw;
    case 3:
        return throttle;
    default:
        return 0;
    }
}
