/*
 * Clears the metadata to source 0 and an empty module and comment, the same values the member
 * initializers give.
 */
#include "EffectsProfileMetadata.h"

void EffectsProfileMetadata::reset()
{
    flightDataSource = 0;
    flightModule.clear();
    comment.clear();
}
