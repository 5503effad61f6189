/*
 * Resets the shaker settings, then restores the 250 ms effect time.
 */
#include "LandingJoltSettings.h"

void LandingJoltSettings::reset()
{
    GenericShakerSettings::reset();
    effectTime = 250;
}
