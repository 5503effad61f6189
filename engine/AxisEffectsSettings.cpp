/*
 * Puts one axis back to its defaults by calling reset on each of its effect records in turn.
 * Reading a profile resets any record whose key is absent, so a new record member needs a line
 * here too.
 */
#include "AxisEffectsSettings.h"

void AxisEffectsSettings::reset()
{
    airflowSpring.reset();
    simpleSpring.reset();
    elevatorWeight.reset();
    aoaShaker.reset();
    gearShaker.reset();
    flapsShaker.reset();
    airbrakeShaker.reset();
    onGroundShaker.reset();
    landingJolt.reset();
    il2Shaker.reset();
    directX.reset();
    condorShaker.reset();
    smartDamper.reset();
    aoaSpring.reset();
    gForceSpring.reset();
}
