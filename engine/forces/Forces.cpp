/*
 * Registers Forces with Qt's meta-type system at startup and interpolates two Forces component by
 * component.
 */
#include "Forces.h"

#include "EffectMath.h"

namespace {

// Runs the registration during static initialization so Forces can pass through queued
// connections; the bool only anchors the call.
const bool metaTypeRegistered = [] {
    qRegisterMetaType<Forces>("Forces");
    return true;
}();

} // namespace

Forces blendForces(const Forces &a, const Forces &b, float t)
{
    Forces blended;
    for (int i = 0; i < Forces::axisCount; ++i) {
        blended.axis[i].force = lerp(a.axis[i].force, b.axis[i].force, t);
        blended.axis[i].vibration = lerp(a.axis[i].vibration, b.axis[i].vibration, t);
        blended.axis[i].springGain = lerp(a.axis[i].springGain, b.axis[i].springGain, t);
    }
    return blended;
}
