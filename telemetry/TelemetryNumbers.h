#pragma once

#include "FiniteFloat.h"

#include <QByteArrayView>

// Number reading shared by the text parsers, on top of the finite rule of toFiniteFloat.
namespace TelemetryNumbers {

// A C-locale number with optional surrounding white space, read as the float nearest to the text.
// Text that is not a number, and a number that is not a finite float (nan, inf, rounding to
// infinity), give 0.
float parseFloat(QByteArrayView text);

} // namespace TelemetryNumbers
