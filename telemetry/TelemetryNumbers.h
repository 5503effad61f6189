#pragma once

#include <QByteArrayView>

// Number reading shared by the telemetry parsers. A value that is not finite (nan, inf, a
// number too large for a float) would reach the force calculation, so it is stored as 0.
namespace TelemetryNumbers {

float finiteOrZero(float value);

// A C-locale number with surrounding white space; anything that is not a finite number gives 0.
float toFiniteFloat(QByteArrayView text);

} // namespace TelemetryNumbers
