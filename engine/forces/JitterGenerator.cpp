/*
 * Defines the shared generator, seeded with 1 by the default constructor.
 */
#include "JitterGenerator.h"

JitterGenerator jitterGenerator;
