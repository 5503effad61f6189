#pragma once

#include "EffectRange.h"
#include "SimpleEffectSettings.h"

// Stored and edited for Condor 2 profiles; no force is computed from it.
struct CondorShakerSettings : SimpleEffectSettings
{
    // Hz.
    EffectRange frequency;

    void reset();
};
