/*
 * Extends the common calculator with a per-simulator step whose calculateSpecificForces ignores
 * its arguments and leaves out unchanged.
 */
#include "MSFSTelemetryForceCalculator.h"

MSFSTelemetryForceCalculator::MSFSTelemetryForceCalculator(QObject *parent)
    : CommonTelemetryForceCalculator(parent)
{
}

void MSFSTelemetryForceCalculator::calculateSpecificForces(AxisForces &out, int axis, qint64 timeMs)
{
    Q_UNUSED(out)
    Q_UNUSED(axis)
    Q_UNUSED(timeMs)
}
