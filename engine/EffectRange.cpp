/*
 * Resets by assigning a default-constructed range, so the defaults are defined only by the member
 * initializers.
 */
#include "EffectRange.h"

void EffectRange::reset()
{
    *this = EffectRange();
}
