/*
 * Resets the inherited base settings and zeroes the trimmer, force and periodic values.
 */
#include "DirectXSettings.h"

void DirectXSettings::reset()
{
    SimpleEffectSettings::reset();
    trimmer = 0;
    force = 0;
    periodic = 0;
}
