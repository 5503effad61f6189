/*
 * A per-simulator step after the common effects; calculateSpecificForces ignores all arguments and
 * changes nothing.
 */
#include "DCSTelemetryForceCalculator.h"

DCSTelemetryForceCalculator::DCSTelemetryForceCalculator(QObject *parent) : QObject(parent) {}

void DCSTelemetryForceCalculator::calculateSpecificForces(AxisForces &out, int axis, qint64 timeMs)
{
    Q_UNUSED(out)
    Q_UNUSED(axis)
    Q_UNUSED(timeMs)
}
