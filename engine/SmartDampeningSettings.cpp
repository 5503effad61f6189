/*
 * Clears the shared active flag and strength, then sets both damper gains to zero.
 */
#include "SmartDampeningSettings.h"

void SmartDampeningSettings::reset()
{
    SimpleEffectSettings::reset();
    staticDampening = 0;
    dynamicDampening = 0;
}
