/*
 * Inherits the common effects and their per-axis state; the added calculateSpecificForces step
 * ignores its arguments, so out keeps what the common effects produced.
 */
#include "ShturmovikTelemetryForceCalculator.h"

ShturmovikTelemetryForceCalculator::ShturmovikTelemetryForceCalculator(QObject *parent)
    : CommonTelemetryForceCalculator(parent)
{
}

void ShturmovikTelemetryForceCalculator::calculateSpecificForces(AxisForces &out, int axis,
                                                                 qint64 timeMs)
{
    Q_UNUSED(out)
    Q_UNUSED(axis)
    Q_UNUSED(timeMs)
}
