/*
 * Registers AxisForces with Qt's meta-type system once, at static initialization, so the type can
 * be carried by queued signals.
 */
#include "AxisForces.h"

namespace {

// The lambda runs while this constant is initialized; the bool exists only to give that call a
// place to run.
const bool metaTypeRegistered = [] {
    qRegisterMetaType<AxisForces>("AxisForces");
    return true;
}();

} // namespace
