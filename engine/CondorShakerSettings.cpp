/*
 * Resets the inherited base settings, then puts the frequency range back to its defaults.
 */
#include "CondorShakerSettings.h"

void CondorShakerSettings::reset()
{
    SimpleEffectSettings::reset();
    frequency.reset();
}
