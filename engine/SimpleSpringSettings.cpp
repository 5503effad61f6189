/*
 * Resets only the shared active flag and strength; the spring's own fields, such as its curve,
 * keep their values.
 */
#include "SimpleSpringSettings.h"

void SimpleSpringSettings::reset()
{
    SimpleEffectSettings::reset();
}
