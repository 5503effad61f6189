/*
 * Puts a record in its off state, inactive with zero strength, the same values its member
 * initialisers give.
 */
#include "SimpleEffectSettings.h"

void SimpleEffectSettings::reset()
{
    active = false;
    totalEffectStrength = 0;
}
