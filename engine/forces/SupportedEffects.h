#pragma once

#include <QSet>

#include "EffectsProfile.h"
#include "Telemetry.h"

// The effect types the profile editor offers for a telemetry source. A value outside the six
// sources gets the set of "no source".
QSet<EffectsProfile::EffectType> supportedEffectsForSource(Telemetry::Source source);
