#pragma once

#include "Telemetry.h"

#include <QString>

// The profile editor's name of a telemetry source: simulator combo, profile entries, file names.
QString telemetrySourceName(Telemetry::Source source);
