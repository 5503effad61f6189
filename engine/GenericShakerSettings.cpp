/*
 * Resets the inherited settings first, then the speed and frequency ranges.
 */
#include "GenericShakerSettings.h"

void GenericShakerSettings::reset()
{
    SimpleEffectSettings::reset();
    speed.reset();
    frequency.reset();
}
