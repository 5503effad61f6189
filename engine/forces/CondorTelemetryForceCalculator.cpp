/*
 * A simulator-specific step run after the common effects; calculateSpecificForces ignores its
 * arguments and leaves out unchanged.
 */
#include "CondorTelemetryForceCalculator.h"

CondorTelemetryForceCalculator::CondorTelemetryForceCalculator(QObject *parent) : QObject(parent) {}

void CondorTelemetryForceCalculator::calculateSpecificForces(AxisForces &out, int axis,
                                                             qint64 timeMs)
{
    Q_UNUSED(out)
    Q_UNUSED(axis)
    Q_UNUSED(timeMs)
}
