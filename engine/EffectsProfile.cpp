/*
 * Returns a profile to its defaults by resetting its effect settings and its metadata.
 */
#include "EffectsProfile.h"

void EffectsProfile::reset()
{
    effects.reset();
    metadata.reset();
}
