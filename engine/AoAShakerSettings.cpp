/*
 * Resets the inherited shaker settings, then puts the angle-of-attack range back to its defaults.
 */
#include "AoAShakerSettings.h"

void AoAShakerSettings::reset()
{
    GenericShakerSettings::reset();
    aoa.reset();
}
